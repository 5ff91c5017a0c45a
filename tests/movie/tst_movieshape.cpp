/*
 * Checks how vector shapes in a movie are rendered and how much drawing a movie may demand. One
 * test renders three placements of a box on a small stage, reads single pixels and counts how
 * often the shared art was really drawn. The other feeds generated documents to a loader and
 * expects a load error once segments times placements pass the bound.
 */
#include "MovieFixtures.h"
#include "MovieTestClock.h"
#include "TestRegistry.h"

#include "engine/display/Sprite.h"
#include "engine/movie/MovieFormat.h"
#include "engine/movie/MovieLoader.h"
#include "engine/movie/MovieShape.h"
#include "engine/movie/Timeline.h"
#include "support/StageFixture.h"

#include <QTest>

using namespace engine::movie;
using namespace fixtures;

namespace {

// A shape of `segments` line segments, placed `copies` times on a one-frame root.
MovieDocument manyPlacements(int segments, int copies)
{
    Builder b;
    const int shape = b.shape(QStringLiteral("zigzag"));
    // This reference points into the symbol list, so it is finished with before b.timeline() adds
    // a symbol and may move the storage.
    QPainterPath &path = std::get<ShapeSymbol>(b.doc.symbols[shape].content).paths[0].path;
    path = QPainterPath(QPointF(0, 0));
    // Starting at 1 makes the opening move count as one of the segments: 50 gives a move and 49
    // lines. Neighbouring points differ because i % 10 changes at each step, so QPainterPath drops
    // no line as a repeat.
    for (int i = 1; i < segments; ++i)
        path.lineTo(i % 10, (i * 3) % 7);
    QList<Builder::Child> kids;
    for (int i = 0; i < copies; ++i)
        kids.append(Builder::Child{shape, QStringLiteral("z%1").arg(i)});
    b.setRoot(b.timeline(QStringLiteral("root"), 1, kids));
    return b.doc;
}

} // namespace

class TestMovieShape : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_clock = std::make_unique<MovieTestClock>(); }
    void cleanup() { m_clock.reset(); }

    // The paths are drawn once per scale for every instance of the shape; moving them by whole
    // pixels only moves that picture.
    void drawnOncePerScale()
    {
        Builder b;
        ShapeSymbol s;
        ShapePath p;
        p.path.addRect(QRectF(0, 0, 20, 10));
        p.fill = 0xffff0000;
        p.stroke = 0xff0000ff;
        // The stroke is centred on the outline, so a width of 4 reaches 2 pixels to either side of
        // the edge.
        p.strokeWidth = 4;
        s.paths.append(p);
        // Being the first symbol of an empty document, the box has index 0, the number the three
        // children below refer to.
        b.doc.symbols.append(Symbol{QStringLiteral("box"), {}, {}, s});
        b.setRoot(b.timeline(QStringLiteral("root"), 1,
                             {{0, QStringLiteral("a"), 1, 0, 10, 10},
                              {0, QStringLiteral("b"), 1, 0, 50, 10},
                              {0, QStringLiteral("c"), 1, 0, 90, 30}}));
        qxtest::StageFixture f({200, 100});
        MovieLoader loader(m_clock->context());
        QVERIFY2(loader.loadBytes(bytesOf(b.doc)), qPrintable(loader.errorString()));
        f.overlay()->addChild(loader.content());
        auto *a = qobject_cast<MovieShape *>(loader.content()->getChildByName(QStringLiteral("a")));
        auto *c = qobject_cast<MovieShape *>(loader.content()->getChildByName(QStringLiteral("c")));
        QVERIFY(a && c);
        // Both instances must hold the very same art object; the picture counts below rely on that
        // sharing.
        QCOMPARE(a->art(), c->art());

        QImage image = f.render();
        QCOMPARE(a->art()->picturesDrawn(), 1);
        // Fill inside, the stroke over its edge, nothing outside.
        QCOMPARE(image.pixel(20, 15), qRgb(255, 0, 0));
        // Instance a starts at x = 10, so its left stroke covers 8 to 12. The point (100, 15) lies
        // above c, whose box begins at y = 30, and stays white.
        QCOMPARE(image.pixel(10, 15), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(100, 15), qRgb(255, 255, 255));

        // c goes from x = 90 to 97, which puts its left edge at 97 and its middle at 107, while
        // the picture count stays at 1.
        c->setX(c->x() + 7);
        image = f.render();
        QCOMPARE(a->art()->picturesDrawn(), 1);
        QCOMPARE(image.pixel(107, 35), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(97, 35), qRgb(0, 0, 255));

        // A new scale needs a second picture. At twice the size a spans 20 to 60 across and 20 to
        // 40 down, so (40, 30) is its middle.
        loader.content()->setScale(2);
        image = f.render();
        QCOMPARE(a->art()->picturesDrawn(), 2);
        QCOMPARE(image.pixel(40, 30), qRgb(255, 0, 0));
    }

    // What a movie may ask to draw is bounded: shape segments times placements.
    void tooMuchToDrawIsALoadError_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("bound");
        QTest::addColumn<bool>("loads");
        QTest::newRow("within the default") << bytesOf(manyPlacements(2000, 5)) << qint64(-1) << true;
        // 50 segments times 3 placements is exactly 150, and reaching the bound is still allowed;
        // a fourth placement makes 200 and is refused.
        QTest::newRow("at the bound") << bytesOf(manyPlacements(50, 3)) << qint64(150) << true;
        QTest::newRow("one placement too many") << bytesOf(manyPlacements(50, 4)) << qint64(150) << false;
        // 78125 placements of a 2000-segment shape: a small file, minutes to draw.
        Builder b;
        b.doc = manyPlacements(2000, 5);
        // The starting root already places the shape 5 times, and six more levels multiply that by
        // 5 each: 5^7 = 78125 placements, or 156,250,000 segments.
        int level = b.doc.root;
        for (int i = 0; i < 6; ++i) {
            QList<Builder::Child> kids;
            for (int k = 0; k < 5; ++k)
                kids.append(Builder::Child{level, QString::number(k)});
            level = b.timeline(QStringLiteral("level%1").arg(i), 1, kids);
        }
        b.setRoot(level);
        QTest::newRow("nested: 78125 placements") << bytesOf(b.doc) << qint64(-1) << false;
    }
    void tooMuchToDrawIsALoadError()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, bound);
        QFETCH(bool, loads);
        MovieLoader loader(m_clock->context());
        // A negative bound leaves the loader's own default in force.
        if (bound >= 0)
            loader.setMaxDrawnSegments(bound);
        QCOMPARE(loader.loadBytes(bytes), loads);
        // The message is checked too, so a document refused for some other reason does not pass as
        // this error.
        if (!loads)
            QVERIFY2(loader.errorString().contains(QLatin1String("shape segments")),
                     qPrintable(loader.errorString()));
    }

private:
    std::unique_ptr<MovieTestClock> m_clock;
};

MOVIE_TEST(TestMovieShape)

#include "tst_movieshape.moc"

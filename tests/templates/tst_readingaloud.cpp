#include "TemplateTests.h"

#include "support/FakeSoundSystem.h"
#include "support/app/TemplateFixture.h"

#include "templates/KWLDMB/KWLD_Main.h"
#include "templates/KWLDMB/PageBox.h"
#include "templates/LessonAddress.h"

#include "engine/display/MouseEvent.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/media/SoundSystem.h"
#include "engine/movie/Timeline.h"

#include <QTest>

using qxtest::TemplateFixture;

namespace {

const QString kLesson = QStringLiteral("英语/测试/第一课.swf");

QString companion(const QString &replacement)
{
    return LessonAddress::replaceFirstSwf(kLesson, replacement);
}

// A reading lesson of `pictures` pages (800 high), a label list with `frames` and a sound of `soundMs`.
void serveReading(TemplateFixture &f, int pictures, const QList<double> &frames, qint64 soundMs)
{
    for (int i = 1; i <= pictures; ++i)
        f.serve(companion(QStringLiteral("page%1.png").arg(i)), templatetest::png(482, 800, 0xff000000u + i));
    f.serve(companion(".txt"), templatetest::labelList(frames));
    f.serve(companion("sound1.mp3"), "narration");
    f.sound().setLength(QStringLiteral("sound1.mp3"), soundMs);
}

KWLD_Main *openReading(TemplateFixture &f)
{
    f.open(QStringLiteral("KWLDMB"), TemplateFixture::lessonData(kLesson));
    auto *t = f.as<KWLD_Main>();
    if (t)
        f.settle();
    return t;
}

// The standard lesson: frames 10, 250, 500 after the dropped entry, a 30 s sound, three pages.
KWLD_Main *openStandard(TemplateFixture &f)
{
    serveReading(f, 3, {10, 250, 500}, 30000);
    return openReading(f);
}

qint64 lastStart(TemplateFixture &f)
{
    return f.sound().played().isEmpty() ? -1 : f.sound().played().last().startMs;
}

// Drags the knob to x on its line and lets go at `releaseAt` (on the knob when not given).
void moveKnob(TemplateFixture &f, double x, std::optional<QPointF> releaseAt = {})
{
    engine::display::DisplayObject *line = f.find("showLine");
    engine::display::DisplayObject *knob = f.find("showLine.boll");
    const QPointF from = line->localToGlobal(QPointF(knob->x(), knob->y()));
    const QPointF to = line->localToGlobal(QPointF(x, knob->y()));
    f.stage().press(from);
    f.stage().move(to);
    if (releaseAt)
        f.stage().move(*releaseAt);
    f.stage().release(releaseAt.value_or(to));
}

} // namespace

class TestReadingAloud : public QObject
{
    Q_OBJECT
private slots:
    // Pictures one after another until the first that is missing, then the label list, then the
    // sound: each asked for once, in that order.
    void loadsInStrictOrder()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        serveReading(f, 5, {0, 100, 200, 300, 400}, 30000);
        f.hold(companion(".txt"));
        f.open(QStringLiteral("KWLDMB"), TemplateFixture::lessonData(kLesson));
        auto *t = f.as<KWLD_Main>();
        QVERIFY(t);
        QVERIFY(f.waitUntil([&] { return f.asked().contains(companion(".txt")); }));
        QCOMPARE(f.find("title")->property("text").toString(), KWLD_Main::LOADING);
        f.releaseHeld(companion(".txt"));
        QVERIFY(f.settle());
        QStringList expected;
        for (int i = 1; i <= 6; ++i)
            expected << companion(QStringLiteral("page%1.png").arg(i));
        expected << companion(".txt") << companion("sound1.mp3");
        QCOMPARE(f.asked(), expected);
        QCOMPARE(t->pictureCount(), 5);
        QCOMPARE(t->labelsArray().size(), 5); // the first entry describes no page
        QCOMPARE(f.find("title")->property("text").toString(), QString());
        QVERIFY(t->isPlaying());
        QVERIFY(f.find("stopBtn")->visible() && !f.find("playBtn")->visible());
    }

    // A server that answers every page number would never end the pictures: they stop at the cap.
    void picturesStopAtTheCap()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        serveReading(f, 12, {0, 100}, 30000);
        const int cap = KWLD_Main::maxPages();
        KWLD_Main::setMaxPages(4);
        auto *t = openReading(f);
        KWLD_Main::setMaxPages(cap);
        QCOMPARE(t->pictureCount(), 4);
        QCOMPARE(f.asked().at(4), companion(".txt"));
    }

    void timingTable()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = openStandard(f);
        QVERIFY(t && t->isPlaying());
        QCOMPARE(t->readingTime(0), 10.0);
        QCOMPARE(qRound(t->readingTime(1) * 100), 1042);
        QCOMPARE(qRound(t->readingTime(2) * 100), 917);
        QCOMPARE(t->turnTime(0), 10.0);
        QCOMPARE(qRound(t->turnTime(1) * 100), 2042);
        // turns only after the turn time: at exactly 10 s the page stands, a frame later it turns
        f.stage().advance(10.0);
        QCOMPARE(t->channel()->position(), qint64(10000));
        QCOMPARE(t->pngIndex(), 0);
        f.stage().advance(1.0 / 60);
        QCOMPARE(t->pngIndex(), 1);
        f.stage().advance(10.35);
        QCOMPARE(t->pngIndex(), 1);
        f.stage().advance(0.1);
        QCOMPARE(t->pngIndex(), 2);
        // the page view got each page with its reading time
        QCOMPARE(qRound(t->pageView()->page().time * 100), 917);
    }

    void knobSeeksAndPicksThePage_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("offTheKnob");
        QTest::newRow("250 of 500: 15 s, page 1") << 250.0 << qint64(15000) << 1 << false;
        QTest::newRow("let go off the knob: as on it") << 250.0 << qint64(15000) << 1 << true;
        QTest::newRow("at 0 no label qualifies") << 0.0 << qint64(0) << 2 << false;
        QTest::newRow("past the end of the line") << 700.0 << qint64(30000) << 2 << false;
    }
    void knobSeeksAndPicksThePage()
    {
        QFETCH(double, x);
        QFETCH(qint64, start);
        QFETCH(int, index);
        QFETCH(bool, offTheKnob);
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = openStandard(f);
        f.stage().advance(21); // on the last page
        QCOMPARE(t->pngIndex(), 2);
        // let go well below the knob: the drag holds it on its line
        const QPointF below = f.find("showLine")->localToGlobal(QPointF(x, 60));
        moveKnob(f, x, offTheKnob ? std::optional<QPointF>(below) : std::nullopt);
        QCOMPARE(lastStart(f), start);
        QCOMPARE(t->pngIndex(), index);
        QVERIFY(start == 30000 || t->isPlaying());
        QVERIFY(f.find("stopBtn")->visible());
        // the knob follows the narration again, not the pointer
        f.stage().hover(QPointF(900, 470));
        QCOMPARE(f.stage().stage()->dragTarget(), nullptr);
    }

    void playAfterTheEndStartsAgain()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = openStandard(f);
        f.stage().advance(5);
        f.tap("stopBtn");
        QVERIFY(!t->isPlaying());
        QVERIFY(f.find("playBtn")->visible() && !f.find("stopBtn")->visible());
        f.tap("playBtn");
        QCOMPARE(lastStart(f), qint64(5000)); // after stop: where it stopped
        f.stage().advance(26);
        QVERIFY(!t->isPlaying()); // the end: stopped, first page, knob at 0
        QCOMPARE(t->pngIndex(), 0);
        QCOMPARE(f.find("showLine.boll")->x(), 0.0);
        QVERIFY(f.find("playBtn")->visible());
        f.tap("playBtn");
        QCOMPARE(lastStart(f), qint64(0)); // after the end: from the start
    }

    void muteIsKept()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = openStandard(f);
        auto *mute = qobject_cast<engine::movie::Timeline *>(f.find("volumeBtn"));
        f.tap("volumeBtn");
        QCOMPARE(mute->currentFrame(), 2);
        QCOMPARE(t->channel()->volume(), 0.0);
        f.tap("stopBtn");
        f.tap("playBtn");
        QCOMPARE(f.sound().played().last().volume, 0.0);
        moveKnob(f, 100);
        QCOMPARE(f.sound().played().last().volume, 0.0);
        QCOMPARE(mute->currentFrame(), 2);
        f.tap("volumeBtn");
        QCOMPARE(t->channel()->volume(), 1.0);
        QCOMPARE(mute->currentFrame(), 1);
    }

    void previousAndNext()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = openStandard(f);
        f.tap("prevBtn"); // page 0: nothing
        QCOMPARE(t->pngIndex(), 0);
        f.stage().advance(12);
        QCOMPARE(t->pngIndex(), 1);
        // while playing past the turn time: back, and on again at the next frame
        f.tap("prevBtn");
        QCOMPARE(t->pngIndex(), 0);
        f.stage().advance(1.0 / 60);
        QCOMPARE(t->pngIndex(), 1);
        f.tap("stopBtn");
        f.tap("nextBtn");
        QCOMPARE(t->pngIndex(), 2);
        f.tap("nextBtn"); // the last picture: nothing
        QCOMPARE(t->pngIndex(), 2);
    }

    // More pictures than labels: next goes past the label list, and nothing breaks.
    void indexPastTheLabels()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        serveReading(f, 4, {0, 240}, 30000);
        auto *t = openReading(f);
        f.tap("stopBtn");
        for (int i = 0; i < 4; ++i)
            f.tap("nextBtn");
        QCOMPARE(t->pngIndex(), 3);
        f.tap("playBtn");
        f.stage().advance(2);
        QCOMPARE(t->pngIndex(), 3);
        f.tap("prevBtn");
        QCOMPARE(t->pngIndex(), 2);
    }

    // No audio output: the sound is "loaded" with no length and every playing ends at once.
    void noAudioOutputIsTheEnd()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        f.sound().setAvailable(false);
        serveReading(f, 3, {10, 250, 500}, 0);
        f.sound().setLength(QStringLiteral("sound1.mp3"), 0);
        auto *t = openReading(f);
        QVERIFY(f.waitUntil([&] { return !t->isPlaying(); }));
        f.advance(1);
        QCOMPARE(t->pngIndex(), 0);
        QVERIFY(f.find("playBtn")->visible());
        QCOMPARE(f.find("showLine.boll")->x(), 0.0);
        moveKnob(f, 250);
        f.tap("nextBtn");
        f.advance(1);
        QCOMPARE(t->readingTime(2), 0.0 - 500 / 24.0); // what the rule gives; the view scrolls for none
    }

    void loadingStateIsInert_data()
    {
        QTest::addColumn<QByteArray>("labels");
        QTest::newRow("not JSON") << QByteArray("page1 10");
        QTest::newRow("no label array") << QByteArray("{\"labels\": []}");
    }
    void loadingStateIsInert()
    {
        QFETCH(QByteArray, labels);
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        serveReading(f, 2, {0}, 30000);
        f.serve(companion(".txt"), labels);
        auto *t = openReading(f);
        QCOMPARE(f.find("title")->property("text").toString(), KWLD_Main::LOADING);
        f.tap("playBtn");
        f.tap("nextBtn");
        QVERIFY(f.sound().played().isEmpty());
        QCOMPARE(t->pngIndex(), 3); // still the next picture's number
    }

    // The page view: back to the top, the picture, and its scroll 0.5 s later, linear to the bottom.
    void pageViewScrollsAndDrags()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = openStandard(f);
        PageBox *view = t->pageView();
        f.stage().advance(1.0);
        const double bottom = PageBox::kBottom - 800 * PageBox::kPageWidth / 482;
        QVERIFY(view->isScrolling());
        f.stage().advance(5.0); // half of the page's 10 s
        QVERIFY(std::abs(view->box()->y() - bottom / 2) < 1);
        QCOMPARE(view->box()->x(), 50.0);
        // held under the cursor: the scroll stops, the page follows the pointer up and down only
        const QPointF at = f.pointOf("pageBox");
        f.stage().press(at);
        QCOMPARE(view->cursor()->currentFrame(), 2);
        f.stage().advance(0.2);
        QCOMPARE(view->cursor()->currentFrame(), 4); // rests while held
        const double before = view->box()->y();
        f.stage().move(at + QPointF(40, -1000));
        QCOMPARE(view->box()->y(), bottom);
        QCOMPARE(view->box()->x(), 50.0);
        f.stage().move(at + QPointF(0, 1000));
        QCOMPARE(view->box()->y(), 0.0);
        f.stage().move(at);
        QCOMPARE(view->box()->y(), before);
        f.stage().release(at);
        QCOMPARE(view->cursor()->currentFrame(), 5);
        QVERIFY(!view->isScrolling()); // until play or the next page
    }

    // A drag still held when a new page's scroll starts is ended by the view itself.
    void scrollStartEndsAHeldDrag()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = openStandard(f);
        PageBox *view = t->pageView();
        f.stage().advance(2);
        const QPointF at = f.pointOf("pageBox");
        f.stage().press(at);
        f.stage().advance(0.2);
        f.stage().release(QPointF(480, 520)); // let go outside the view: the drag goes on
        QVERIFY(f.stage().stage()->dragTarget() == view->box());
        f.tap("nextBtn");
        f.stage().advance(1.1);
        QVERIFY(!f.stage().stage()->dragTarget());
        QVERIFY(view->cursor()->currentFrame() >= 5 || view->cursor()->currentFrame() == 1);
    }

    void cursorOverTheView()
    {
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        auto *t = openStandard(f);
        PageBox *view = t->pageView();
        f.stage().advance(1.5);
        f.hover("pageBox");
        QCOMPARE(f.cursor().shape(), engine::display::CursorShape::Hidden);
        QCOMPARE(view->cursor()->parentSprite(), view->view());
        QCOMPARE(view->view()->getChildIndex(view->cursor()), view->view()->numChildren() - 1);
        const QPointF p = f.pointOf("pageBox") + QPointF(30, 20);
        f.stage().hover(p);
        QCOMPARE(view->cursor()->localToGlobal(QPointF()), p);
        f.stage().hover(QPointF(20, 20));
        QCOMPARE(f.cursor().shape(), engine::display::CursorShape::Arrow);
        QVERIFY(!view->cursor()->parentSprite());
    }

    // Released at any stage of its loading, the template asks for nothing more and plays nothing.
    void disMeDuringTheLoads_data()
    {
        QTest::addColumn<QString>("heldAt");
        QTest::newRow("a picture") << companion("page2.png");
        QTest::newRow("the label list") << companion(".txt");
        QTest::newRow("the sound") << companion("sound1.mp3");
    }
    void disMeDuringTheLoads()
    {
        QFETCH(QString, heldAt);
        TemplateFixture f(TemplateFixture::Lessons::Fake);
        serveReading(f, 3, {10, 250, 500}, 30000);
        f.hold(heldAt);
        f.open(QStringLiteral("KWLDMB"), TemplateFixture::lessonData(kLesson));
        auto *t = f.as<KWLD_Main>();
        QVERIFY(f.waitUntil([&] { return f.asked().contains(heldAt); }));
        const int asked = int(f.asked().size());
        t->disMe();
        f.releaseHeld(heldAt);
        f.advance(2);
        QCOMPARE(f.asked().size(), asked);
        QVERIFY(f.sound().played().isEmpty());
        QCOMPARE(f.playingSounds(), 0);
    }
};

TEMPLATE_TEST(TestReadingAloud)
#include "tst_readingaloud.moc"

/*
 * Loads a library of named movie symbols and checks what can be created from it: first the app's
 * own overlay movie, then generated fixture bytes. Before a test runs, init() builds a fresh clock
 * and an overlay library on that clock's context. The tests create objects by name, hold them in
 * unique_ptr and look up their children, moving time through the clock where frames matter.
 */
#include "MovieFixtures.h"
#include "MovieTestClock.h"
#include "TestRegistry.h"

#include "support/TestEnv.h"

#include "engine/display/TextField.h"
#include "engine/movie/MovieLibrary.h"
#include "engine/movie/MovieLoader.h"
#include "engine/movie/Timeline.h"

#include <QTest>

using namespace engine;
using namespace engine::movie;

class TestMovieLibrary : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_clock = std::make_unique<MovieTestClock>();
        m_overlay = std::make_unique<MovieLibrary>(m_clock->context(qxtest::appDir()));
        m_overlay->loadFile(MovieLibrary::kOverlayPath);
    }
    void cleanup()
    {
        // The library goes before the clock whose context it was built on; outlivesItsClock()
        // covers the opposite order.
        m_overlay.reset();
        m_clock.reset();
    }

    void overlayNoticeHasItsParts()
    {
        MovieLibrary *lib = m_overlay.get();
        QVERIFY2(lib->isLoaded(), qPrintable(lib->errorString()));
        QVERIFY(lib->contains(QStringLiteral("Notice")));
        std::unique_ptr<Timeline> notice(lib->createTimeline(QStringLiteral("Notice")));
        QVERIFY(notice);
        auto *txt = qobject_cast<display::TextField *>(notice->getChildByName(QStringLiteral("fl_txt")));
        QVERIFY(txt);
        auto *mask = notice->getChildByName(QStringLiteral("fl_txtMask"));
        QVERIFY(mask);
        QCOMPARE(txt->boxWidth(), mask->width());
        // the buttons are two-frame clips resting on frame 1
        for (const char *name : {"fl_sureBtn", "fl_closeBtn"}) {
            auto *button = qobject_cast<Timeline *>(notice->getChildByName(QString::fromLatin1(name)));
            QVERIFY2(button, name);
            QCOMPARE(button->totalFrames(), 2);
            m_clock->advance(0.5);
            QCOMPARE(button->currentFrame(), 1);
        }
    }

    void overlayLoadingHasItsPartsAndAnimates()
    {
        std::unique_ptr<Timeline> loading(m_overlay->createTimeline(QStringLiteral("Loading")));
        QVERIFY(loading);
        auto *prog = qobject_cast<display::Sprite *>(loading->getChildByName(QStringLiteral("fl_prog")));
        QVERIFY(prog);
        auto *bar = prog->getChildByName(QStringLiteral("fl_proBar"));
        QVERIFY(bar);
        // The position that stands for no progress depends on the bar's width: x plus width must
        // be 17.8, so a bar 100 wide would sit at -82.2.
        QCOMPARE(bar->x(), 17.8 - bar->width()); // empty
        QVERIFY(loading->getChildByName(QStringLiteral("fl_bg")));
        QVERIFY(loading->getChildByName(QStringLiteral("fl_mask")));
        auto *glass = qobject_cast<Timeline *>(loading->getChildByName(QStringLiteral("mc")));
        QVERIFY(glass);
        QVERIFY(glass->totalFrames() > 1);
        m_clock->frames(5, m_overlay->frameRate());
        // Five steps from frame 1 end on 6, which also means the clip has at least six frames, or
        // it would have wrapped.
        QCOMPARE(glass->currentFrame(), 6);
    }

    void unknownNamesAndBadLibraries()
    {
        MovieLibrary lib(m_clock->context(qxtest::appDir()));
        QVERIFY(!lib.create(QStringLiteral("Notice")));
        QVERIFY(!lib.loadBytes("nonsense"));
        QVERIFY(!lib.errorString().isEmpty());
        QVERIFY(!lib.loadFile(QStringLiteral("../outside.swf")));
        // The same object takes good bytes after two refused loads, so a failure must not leave it
        // unusable.
        QVERIFY(lib.loadBytes(fixtures::bytesOf(fixtures::everything())));
        QVERIFY(!lib.create(QStringLiteral("NoSuchSymbol")));
        // The comparison includes the order of the names, not just which ones are present.
        QCOMPARE(lib.linkageNames(), (QStringList{"Btn", "Inner"}));
        std::unique_ptr<display::DisplayObject> inner(lib.create(QStringLiteral("Inner")));
        QVERIFY(qobject_cast<Timeline *>(inner.get()));
    }

    // The overlay library lives to the end of the run, when the app's clock may be gone first.
    void outlivesItsClock()
    {
        auto lib = std::make_unique<MovieLibrary>(m_clock->context());
        QVERIFY(lib->loadBytes(fixtures::bytesOf(fixtures::everything())));
        std::unique_ptr<Timeline> inner(lib->createTimeline(QStringLiteral("Inner")));
        QVERIFY(inner);
        // From here on the object and then its library are destroyed without a clock; the test
        // passes if both destructors cope with that.
        m_clock.reset();
        inner.reset();
        lib.reset();
    }

private:
    std::unique_ptr<MovieTestClock> m_clock;
    std::unique_ptr<MovieLibrary> m_overlay; // the app's overlay library
};

MOVIE_TEST(TestMovieLibrary)
#include "tst_movielibrary.moc"

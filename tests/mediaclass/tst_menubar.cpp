/*
 * Checks how a MenuBar controls a Timeline: which clip it takes, what times it shows, how a drag
 * becomes a frame, and what it does when the app is deactivated or activated. A Bar only puts the
 * two side by side; the binding is made by initMenu, which all tests but the last one call. Time
 * passes only through stage->advance, so expected frames follow from seconds times 24. Releasing
 * takes two calls, removeListener and then setMovie(nullptr).
 */
#include "tst_menubar.h"

#include "ClassroomFixture.h"

#include "overlay/MenuBar.h"

#include "engine/device/Device.h"
#include "engine/device/Lifecycle.h"
#include "engine/display/Sprite.h"
#include "engine/movie/MovieLoader.h"
#include "engine/services/Services.h"

#include <QTest>

using engine::movie::Timeline;

namespace {

// A bar on the overlay beside a loaded movie, still unbound, so a test has to call
// initMenu(b.root()) itself. The fixture is the first member and therefore exists before the bar
// is created. The default movie has 3000 frames at 24 a second, which is 125 seconds.
struct Bar
{
    ClassroomFixture f;
    MenuBar *bar = new MenuBar;
    engine::movie::MovieLoader *loader = nullptr;

    explicit Bar(const MovieSpec &spec = {960, 480, 24, true, {}, 3000, {}})
    {
        bar->setPosition(100, 100);
        f.stage->overlay()->addChild(bar);
        loader = f.loaderWith(movieBytes(spec));
    }
    Timeline *root() const { return loader->content(); }
    engine::display::DisplayObject *handle() const { return bar->getChildByName("skin.fl_drapBtn"); }
    // Raises the event on the device's lifecycle object and never calls the bar, so a reaction
    // shows that the bar is subscribed.
    void lifecycle(bool active)
    {
        auto *life = engine::services::Services::device().lifecycle();
        active ? life->raiseActivate() : life->raiseDeactivate();
    }
};

} // namespace

void TestMenuBar::binding_data()
{
    // The rows sit on both sides of two limits: a root is taken with 11 frames but not with 10, a
    // child with 101 but not with 100. The child rows keep the root at 10 so that it cannot be
    // taken itself. An empty `controlled` means that nothing is bound.
    QTest::addColumn<int>("rootFrames");
    QTest::addColumn<int>("childFrames");
    QTest::addColumn<QString>("controlled"); // "root", "child" or ""
    QTest::newRow("root of 11") << 11 << 0 << "root";
    QTest::newRow("root of 10 alone") << 10 << 0 << "";
    QTest::newRow("child of 101") << 10 << 101 << "child";
    QTest::newRow("child of 100") << 10 << 100 << "";
}

void TestMenuBar::binding()
{
    QFETCH(int, rootFrames);
    QFETCH(int, childFrames);
    QFETCH(QString, controlled);
    MovieSpec spec{960, 480, 24, true, {}, rootFrames, {}};
    // A count of 0 means no child at all, not a child without frames.
    if (childFrames)
        spec.children = {{"lesson", childFrames}};
    Bar b(spec);
    b.bar->initMenu(b.root());
    QCOMPARE(b.bar->isWired(), !controlled.isEmpty());
    if (controlled == "root")
        QCOMPARE(b.bar->movie(), b.root());
    else if (controlled == "child")
        QCOMPARE(b.bar->movie()->name(), QStringLiteral("lesson"));
    if (!controlled.isEmpty())
        QVERIFY(b.bar->movie()->isPlaying());
}

void TestMenuBar::timesAndTheLastFrame()
{
    Bar b;
    b.bar->initMenu(b.root());
    // 3000 frames / 24 = 125 s, shown as 00:02:05.
    QCOMPARE(b.bar->totalTimeText(), QStringLiteral("00:02:05"));
    // 60 s * 24 = 1440 frames, which leads from frame 1 to frame 1441. The tolerance of 0.002 on
    // the portion allows about six frames.
    b.f.stage->advance(60);
    QCOMPARE(b.bar->currentTimeText(), QStringLiteral("00:01:00"));
    QVERIFY(qAbs(b.bar->linePortion() - 1441.0 / 3000) < 0.002);

    // At the last frame the lesson goes back to frame 1 and rests there.
    b.root()->gotoAndPlay(2990);
    // One second is 24 frames and the last frame is only 10 away, so the end is reached within
    // this step.
    b.f.stage->advance(1);
    QCOMPARE(b.root()->currentFrame(), 1);
    QVERIFY(!b.root()->isPlaying());
    QCOMPARE(b.bar->currentTimeText(), QStringLiteral("00:00:00"));
    QCOMPARE(b.bar->linePortion(), 0.0);
    QVERIFY(!b.bar->isUpdating());
    // Two more seconds tell a clip at rest from one that is merely passing frame 1.
    b.f.stage->advance(2);
    QCOMPARE(b.root()->currentFrame(), 1);
}

void TestMenuBar::seekingToTheEnds()
{
    Bar b;
    b.bar->initMenu(b.root());
    b.f.stage->advance(5);
    const QPointF at = b.f.stage->centreOf(b.handle());
    b.f.stage->press(at);
    // 2000 px is more than twice the 960 px width of the movie, so the handle runs into the end of
    // its track and the frame stops at 3000. The move the other way stops at 1.
    b.f.stage->move(at + QPointF(2000, 0));
    QCOMPARE(b.root()->currentFrame(), 3000);
    b.f.stage->move(at - QPointF(2000, 0));
    QCOMPARE(b.root()->currentFrame(), 1);
    QVERIFY(b.root()->isPlaying()); // a playing lesson plays on
    b.f.stage->release(at - QPointF(2000, 0));
    QVERIFY(!b.bar->isDragging());

    // A stopped lesson stays stopped where the handle leaves it; the release makes no jump.
    b.bar->pause();
    const QPointF left = b.f.stage->centreOf(b.handle());
    b.f.stage->press(left);
    // The handle starts at the left end, where the drag before left it. 160.5 px takes it to about
    // half of its track, so to about frame 1500 of 3000.
    b.f.stage->move(left + QPointF(160.5, 0));
    const int frame = b.root()->currentFrame();
    QVERIFY(frame > 1400 && frame < 1600);
    QVERIFY(!b.root()->isPlaying());
    b.f.stage->release(left + QPointF(160.5, 0));
    QCOMPARE(b.root()->currentFrame(), frame);
    QVERIFY(qAbs(b.bar->linePortion() - 0.5) < 0.01);
}

void TestMenuBar::backgroundPausesWhileBound()
{
    Bar b;
    b.bar->initMenu(b.root());
    b.bar->pause();
    b.lifecycle(false);
    QVERIFY(!b.root()->isPlaying());
    b.lifecycle(true); // plays again, also after the pupil's own pause
    QVERIFY(b.root()->isPlaying());
    // The clip is playing this time, so the frame has to stand still for a second in which 24
    // frames would otherwise pass.
    b.lifecycle(false);
    const int frame = b.root()->currentFrame();
    b.f.stage->advance(1);
    QCOMPARE(b.root()->currentFrame(), frame);
}

void TestMenuBar::releasedBarHearsNothing()
{
    Bar b;
    b.bar->initMenu(b.root());
    b.f.stage->advance(1);
    const QPointF at = b.f.stage->centreOf(b.handle());
    b.f.stage->press(at);
    QVERIFY(b.bar->isDragging());
    // Released mid-drag while playing: no frame update, no drag, no lifecycle, progress 0.
    b.bar->removeListener();
    b.bar->setMovie(nullptr);
    QVERIFY(!b.bar->isUpdating());
    QVERIFY(!b.bar->isDragging());
    QCOMPARE(b.bar->linePortion(), 0.0);
    b.f.stage->move(at + QPointF(100, 0));
    b.f.stage->release(at + QPointF(100, 0));
    // The release left the clip alone, so the test stops it by hand. A bar that still heard the
    // activation below would start it again.
    b.root()->stop();
    b.lifecycle(false);
    b.lifecycle(true);
    QVERIFY(!b.root()->isPlaying());
    b.f.stage->advance(1);
    QCOMPARE(b.bar->linePortion(), 0.0);
}

void TestMenuBar::unboundBarStillRaisesItsEvents()
{
    Bar b;
    QStringList raised;
    for (const QString &type : {MenuBar::NEXTMOVIE, MenuBar::PREVMOVIE, MenuBar::SHOWLIST, MenuBar::SHOWHELP})
        b.bar->addEventListener(type, [&raised, type](engine::display::Event &) { raised << type; });
    // Play and stop are tapped too but add nothing to `raised`: right gives NEXTMOVIE, left
    // PREVMOVIE, then the list and the help.
    for (const char *name : {"skin.fl_playBtn", "skin.fl_stopBtn", "skin.fl_rightBtn", "skin.fl_leftBtn",
                             "skin.fl_listBtn", "skin.fl_helpBtn"}) {
        b.f.stage->tap(b.bar->getChildByName(name));
        b.f.stage->advance(0.3);
    }
    QCOMPARE(raised,
             (QStringList{MenuBar::NEXTMOVIE, MenuBar::PREVMOVIE, MenuBar::SHOWLIST, MenuBar::SHOWHELP}));
    QVERIFY(!b.root()->isPlaying() || b.bar->movie() == nullptr);
    QCOMPARE(b.bar->movie(), nullptr);
    // The handle does nothing without a clip.
    b.f.stage->press(b.handle());
    QVERIFY(!b.bar->isDragging());
}

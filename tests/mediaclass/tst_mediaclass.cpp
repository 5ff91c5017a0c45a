/*
 * Tests the classroom player on a fixture stage: where it puts itself and its movies on different
 * screens, and how it opens, drives and clears them. The tests build a player, advance the clock
 * until its entry has settled, then show movies made up in memory. Such a movie is either a
 * template, which is told of its start and end by calls, or a lesson, which is handed to the
 * playback bar. FakeModule logs the calls it gets, so their order can be compared with the unload.
 */
#include "tst_mediaclass.h"

#include "ClassroomFixture.h"

#include "Global.h"
#include "MEvent/ModeChangeRequest.h"
#include "overlay/Button.h"
#include "overlay/MediaClass.h"

#include "support/FakeSoundSystem.h"
#include "support/Fakes.h"

#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/movie/MovieLoader.h"

#include <QPointer>
#include <QTest>

using engine::movie::Timeline;

// The player is 960x480 units, scaled to the screen's height and centred across. For 1280x720 the
// scale is 720 / 480 = 1.5 and x is (1280 - 1440) / 2 = -80, so the screen's left edge lies at 80
// / 1.5 = 53.333 in player units and its right edge at 1360 / 1.5 = 906.667. On the wider
// 2340x1080 the edges fall outside the 960 units, at -40 and 1000.
void TestMediaClass::layout_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("exitX");
    QTest::addColumn<double>("showRight");
    QTest::newRow("1280x720") << QSize(1280, 720) << 1.5 << -80.0 << 53.333 << 906.667;
    QTest::newRow("2340x1080") << QSize(2340, 1080) << 2.25 << 90.0 << -40.0 << 1000.0;
}

void TestMediaClass::layout()
{
    QFETCH(QSize, screen);
    QFETCH(double, scale);
    QFETCH(double, x);
    QFETCH(double, exitX);
    QFETCH(double, showRight);
    ClassroomFixture f(screen);
    MediaClass *player = f.makePlayer();
    f.stage->advance(1.2); // the entry tween has settled
    QCOMPARE(player->scale(), scale);
    QCOMPARE(player->x(), x);
    QCOMPARE(player->y(), 0.0);
    QVERIFY(qAbs(player->exitButton()->x() - exitX) < 0.01);
    QVERIFY(qAbs(player->showButton()->x() + player->showButton()->width() - showRight) < 0.01);
    // The buttons' edges are the screen's.
    QVERIFY(qAbs(player->exitButton()->assets()->bounds(nullptr).left()) < 0.5);
    QVERIFY(qAbs(player->showButton()->assets()->bounds(nullptr).right() - screen.width()) < 0.5);
    QCOMPARE(player->menu()->x(), 158.0);
    QCOMPARE(player->menu()->y(), 393.0);
    // The catalogue came 1 s after the start, over the dim layer.
    QCOMPARE(player->catalog()->parentSprite(), player);
    QCOMPARE(player->getChildIndex(player->catalog()), player->numChildren() - 1);
    QCOMPARE(player->getChildIndex(player->black()), player->numChildren() - 2);
}

// The factor `k` is the smaller of visible width over movie width and 480 over movie height, and
// the movie is centred in what remains. On 1280x720 the visible width is 853.33 units, so 1400x480
// gets 853.33 / 1400 = 0.6095 and y = (480 - 292.57) / 2 = 93.71. For 550x400 the height decides:
// 480 / 400 = 1.2 and x = (960 - 660) / 2 = 150.
void TestMediaClass::placement_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSizeF>("movie");
    QTest::addColumn<bool>("scriptable");
    QTest::addColumn<double>("k");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::newRow("old 550x400") << QSize(1280, 720) << QSizeF(550, 400) << false << 1.2 << 150.0 << 0.0;
    // Fitted by the screen's width over the player's scale: it spans the screen.
    QTest::newRow("old 1400x480 on 1280")
        << QSize(1280, 720) << QSizeF(1400, 480) << false << 0.6095 << 53.33 << 93.71;
    QTest::newRow("old 1400x480 on 2340")
        << QSize(2340, 1080) << QSizeF(1400, 480) << false << 0.7429 << -40.0 << 61.71;
    QTest::newRow("960x480 on 1280") << QSize(1280, 720) << QSizeF(960, 480) << true << 0.8889 << 53.33
                                     << 26.67;
    QTest::newRow("960x480 on 2340") << QSize(2340, 1080) << QSizeF(960, 480) << true << 1.0 << 0.0 << 0.0;
}

void TestMediaClass::placement()
{
    QFETCH(QSize, screen);
    QFETCH(QSizeF, movie);
    QFETCH(bool, scriptable);
    QFETCH(double, k);
    QFETCH(double, x);
    QFETCH(double, y);
    ClassroomFixture f(screen);
    MediaClass *player = f.makePlayer();
    f.stage->advance(1.2);
    auto *loader = f.loaderWith(movieBytes({movie.width(), movie.height(), 24, scriptable, {}, 20, {}}));
    player->showMovie(loader);
    Timeline *root = loader->content();
    QCOMPARE(root->parentSprite(), player->movieBox());
    QVERIFY2(qAbs(root->scale() - k) < 0.001, qPrintable(QString::number(root->scale())));
    QVERIFY2(qAbs(root->x() - x) < 0.01, qPrintable(QString::number(root->x())));
    QVERIFY2(qAbs(root->y() - y) < 0.01, qPrintable(QString::number(root->y())));
    // Nothing spills past the screen's edges.
    const QRectF shown = root->bounds(nullptr);
    QVERIFY(shown.left() > -0.5 && shown.right() < screen.width() + 0.5);
    // An older movie is shown, not driven.
    QCOMPARE(player->menu()->isWired(), scriptable);
}

// A wide movie is set down from the top to centre it. That offset must not carry over to the next
// movie, which fills the height and belongs at y 0.
void TestMediaClass::placementBackAtTopAfterAWideOne()
{
    ClassroomFixture f;
    MediaClass *player = f.makePlayer();
    f.stage->advance(1.2);
    player->showMovie(f.loaderWith(movieBytes({1400, 480, 24, false, {}, 20, {}})));
    player->clearMovie();
    engine::movie::MovieLoader *loader = f.loaderWith(movieBytes({550, 400, 24, false, {}, 20, {}}));
    player->showMovie(loader);
    QCOMPARE(loader->content()->y(), 0.0);
    QCOMPARE(loader->content()->x(), 150.0);
}

// A template gets the catalogue's xmlData through initFlash when shown and disMe when cleared,
// while its root still exists.
void TestMediaClass::templateGetsInitFlashOnceAndDisMeBeforeUnload()
{
    ClassroomFixture f;
    MediaClass *player = f.makePlayer();
    f.stage->advance(1.2);
    player->catalog()->xmlData = R"({"title":"t","url":"u"})";
    auto *loader = f.loaderWith(movieBytes({960, 480, 24, true, "FakeModule", 1, {}}), "swf/temp/KWXSYI.swf");
    QVERIFY(loader->templateRoot());
    QPointer<Timeline> root = loader->content();
    // Logs the root's destruction into the same list as the module's calls, so one comparison
    // proves that disMe came first.
    QObject::connect(root, &QObject::destroyed, [] { FakeModule::calls() << "unloaded"; });
    player->showMovie(loader);
    QCOMPARE(FakeModule::calls(), QStringList{R"(initFlash:{"title":"t","url":"u"})"});
    QCOMPARE(root->parentSprite(), player->movieBox());
    QVERIFY(!player->menu()->isWired()); // the bar gets nothing of a template
    QVERIFY(!player->isOpen());          // a new movie hides the bar

    player->clearMovie();
    QCOMPARE(FakeModule::calls().value(1), QStringLiteral("disMe"));
    QVERIFY(!loader->isLoaded());
    QCOMPARE(player->movieBox()->numChildren(), 0);
    // The root is deleted through the event queue, so "unloaded" is logged at the latest by this
    // flush.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(FakeModule::calls(), (QStringList{R"(initFlash:{"title":"t","url":"u"})", "disMe", "unloaded"}));
    QCOMPARE(player->movie(), nullptr);
}

// A template may lack disMe. Clearing must then still unload it, with no further call logged.
void TestMediaClass::rootWithoutDisMeIsJustUnloaded()
{
    ClassroomFixture f;
    MediaClass *player = f.makePlayer();
    f.stage->advance(1.2);
    auto *loader = f.loaderWith(movieBytes({960, 480, 24, true, "FakeModuleWithoutDisMe", 1, {}}),
                                "swf/temp/KWXSYI.swf");
    player->showMovie(loader);
    player->clearMovie();
    QCOMPARE(FakeModule::calls().size(), 1);
    QVERIFY(!loader->isLoaded());
}

// Names the same class as the template tests, but the loader gets no template name. The movie must
// then be treated as a lesson: no initFlash, and the bar is wired to its root.
void TestMediaClass::downloadNamingAClassStaysALesson()
{
    ClassroomFixture f;
    MediaClass *player = f.makePlayer();
    f.stage->advance(1.2);
    auto *loader = f.loaderWith(movieBytes({960, 480, 24, true, "FakeModule", 40, {}}));
    player->showMovie(loader);
    QVERIFY(FakeModule::calls().isEmpty());
    QCOMPARE(player->menu()->movie(), loader->content());
    QVERIFY(player->menu()->isWired());
}

// When the lesson's root holds a clip named "mc", the bar drives that clip and not the root.
void TestMediaClass::lessonClipGoesToTheBar()
{
    ClassroomFixture f;
    MediaClass *player = f.makePlayer();
    f.stage->advance(1.2);
    auto *loader = f.loaderWith(movieBytes({960, 480, 24, true, {}, 1, {{"mc", 240}}}));
    player->showMovie(loader);
    player->closePanel(player->catalog()); // a pick closes the catalogue
    QCOMPARE(player->menu()->movie()->name(), QStringLiteral("mc"));
    QVERIFY(player->menu()->movie()->isPlaying());
    // The first movie hides the bar; the show button brings it back.
    f.stage->advance(0.5);
    // At y 480 the bar lies just below the player's 480 units, out of sight.
    QCOMPARE(player->menu()->y(), 480.0);
    f.stage->tap(player->showButton()->assets());
    f.stage->advance(0.8);
    QCOMPARE(player->menu()->y(), 393.25);
    QVERIFY(player->isOpen());

    // Cleared while it plays: the bar lets go before the unload and runs nothing more.
    player->clearMovie();
    QCOMPARE(player->menu()->movie(), nullptr);
    QVERIFY(!player->menu()->isUpdating());
    // Gives a bar still holding on to the unloaded clip time to touch it.
    f.stage->advance(1);
}

// With no movie shown, clearing must neither move the bar nor reach the overlay.
void TestMediaClass::clearingWithNothingShownChangesNothing()
{
    ClassroomFixture f;
    MediaClass *player = f.makePlayer();
    f.stage->advance(1.2);
    const bool open = player->isOpen();
    player->clearMovie();
    QCOMPARE(player->isOpen(), open);
    QCOMPARE(player->loader(), nullptr);
    QVERIFY(f.overlay.log.isEmpty());
}

// The exit button only asks for the "menu" mode. Nothing here acts on that request, so the test
// destroys the player itself and then checks that the template got its disMe, the movie was
// unloaded and the stage is empty.
void TestMediaClass::exitGoesToTheMenuWithNothingLeft()
{
    ClassroomFixture f;
    QStringList modes;
    QObject owner;
    Global::addEventListener("changeMode", &owner, [&modes](const ObjEvent &e) {
        modes << e.obj.value<ModeChangeRequest>().model;
    });
    QPointer<MediaClass> player = f.makePlayer();
    f.stage->advance(1.2);
    auto *loader = f.loaderWith(movieBytes({960, 480, 24, true, "FakeModule", 1, {}}), "swf/temp/KWXSYI.swf");
    player->showMovie(loader);
    player->closePanel(player->catalog());
    f.stage->tap(player->exitButton()->assets());
    f.stage->advance(0.3);
    QCOMPARE(modes, QStringList{"menu"});
    player->destroy();
    QCOMPARE(FakeModule::calls().last(), QStringLiteral("disMe"));
    QVERIFY(!loader->isLoaded());
    QCOMPARE(f.stage->overlay()->numChildren(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!player);
    f.stage->advance(3);
    // A played sound may have no channel; one that has must have stopped by now.
    for (const auto &p : qxtest::fakeSound().played())
        QVERIFY(!p.channel || !p.channel->isPlaying());
}

// Help has two pages, and the arrow that would lead past either end is disabled. The panel is
// centred in the 960x480 units but 20 lower, above everything else on the player.
void TestMediaClass::helpPages()
{
    ClassroomFixture f;
    MediaClass *player = f.makePlayer();
    f.stage->advance(2);
    player->menu()->dispatchEventWith(MenuBar::SHOWHELP);
    Help *help = player->help();
    QVERIFY(help);
    f.stage->advance(1.2);
    QCOMPARE(help->x(), (960 - help->width()) / 2);
    QCOMPARE(help->y(), (480 - help->height()) / 2 + 20);
    QCOMPARE(player->getChildIndex(help), player->numChildren() - 1);
    QCOMPARE(help->page(), 0);
    QVERIFY(!help->leftButton()->enabled());
    f.stage->tap(help->rightButton()->assets());
    f.stage->advance(0.3);
    QCOMPARE(help->page(), 1);
    QVERIFY(help->leftButton()->enabled());
    QVERIFY(!help->rightButton()->enabled());
    f.stage->tap(help->leftButton()->assets());
    f.stage->advance(0.3);
    QCOMPARE(help->page(), 0);
    QVERIFY(!help->leftButton()->enabled());
    f.stage->tap(help->closeButton()->assets());
    f.stage->advance(0.3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!player->help());
    // The dim layer has to leave with the help panel, or it would stay over the classroom.
    QVERIFY(player->black()->parentSprite() != player);
}

#include "FrameFixture.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "QXMain.h"
#include "TextInputRequest.h"
#include "overlay/Loading.h"

#include "engine/assets/AssetBuilder.h"
#include "engine/display/Stage.h"
#include "engine/display/TextInput.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using engine::display::Stage;

namespace {

bool loadingUp()
{
    auto *loading = qobject_cast<Loading *>(Global::loading.data());
    return loading && loading->isUp();
}

} // namespace

// The mode switch: the first load, the switch of every mode, the screens' lifecycle.
class TestAppLoading : public QObject
{
    Q_OBJECT
private slots:
    // The first load: the bar grows with the UI pack; 0.2 s after it is in, the switch to
    // "login" starts before "init" is raised, so the loading overlay is up when the splash goes.
    void firstLoad()
    {
        FrameFixture f;
        QString modeAtInit;
        bool overlayUpAtInit = false, splashUpAtInit = false;
        // Heard before the frame's own listener, which takes the splash down.
        f.stage.overlay()->addEventListener(Mode::INIT, [&](engine::display::Event &) {
            modeAtInit = Global::currModel;
            overlayUpAtInit = loadingUp();
            splashUpAtInit = f.main->splash() && !f.main->splash()->isDisposed();
        });
        f.make();
        AppLoading *l = f.loading();
        QVERIFY(l->firstLoadBar());
        QCOMPARE(l->firstLoadBar()->width(), 0.0);
        QVERIFY(!loadingUp());
        f.waitForSplash();
        engine::assets::AssetManager *ui = l->uiManager();
        if (!ui->hasData("UI")) {
            QSignalSpy done(ui, &engine::assets::AssetManager::completed);
            QVERIFY(done.wait(10000));
        }
        QCOMPARE(l->firstLoadBar()->width(), l->firstLoadBarWidth());
        QVERIFY(!Global::UI_SWF);
        f.advance(AppLoading::BUILD_DELAY);
        QCOMPARE(modeAtInit, Mode::LOGIN);
        QVERIFY(overlayUpAtInit);
        QVERIFY(splashUpAtInit);
        QVERIFY(!f.main->splash());
        QVERIFY(!l->firstLoadBar() && !l->firstLoadPlaque());
        QVERIFY(Global::UI_SWF);
        QVERIFY(Global::UI_SWF->hasSymbol("spr_uiSampleSheet"));
        QCOMPARE(Global::stage.data(), f.stage.stage());
        QVERIFY(l->assetManager() != ui); // a fresh one for "login"; the UI pack's stays
        f.waitForPacks();
        f.advance(AppLoading::BUILD_DELAY);
        QCOMPARE(f.log, QStringList{"built login"});
        QVERIFY(f.screen()->hasSkin);
        QCOMPARE(f.screen()->parentSprite(), l);
        QVERIFY(Global::LOGIN_SWF);
        QVERIFY(!loadingUp());
        QVERIFY(f.stage.stage()->inputEnabled(Stage::Layer::Gpu));
    }

    // The bar: scaled by stage height / 960, its plaque centred 30 units above the bottom, the bar
    // 36 and 33 units into it; its full width is the picture's at that scale.
    void firstLoadBarGeometry()
    {
        FrameFixture f;
        f.make();
        const double s = 768.0 / 960;
        engine::display::Image *plaque = f.loading()->firstLoadPlaque();
        engine::display::Scale9Image *bar = f.loading()->firstLoadBar();
        QCOMPARE(plaque->scaleX(), s);
        QCOMPARE(plaque->x(), (1024 - 404 * s) / 2);
        QCOMPARE(plaque->y() + plaque->height(), 768 - 30 * s);
        QCOMPARE(bar->x(), plaque->x() + 36 * s);
        QCOMPARE(bar->y(), plaque->y() + 33 * s);
        QCOMPARE(f.loading()->firstLoadBarWidth(), 332 * s);
        QCOMPARE(bar->parentSprite(), f.stage.overlay());
    }

    // Every mode: its packs into the hub's holders, its screen around its skin, on its layer.
    void everyMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("holders");
        QTest::addColumn<bool>("skin");
        QTest::addColumn<bool>("onOverlay");
        QTest::newRow("menu") << Mode::MENU << QStringList{"menu", "set"} << true << false;
        QTest::newRow("studyCircle") << Mode::STUDYCIRCLE << QStringList{"friend"} << true << false;
        QTest::newRow("intellTutoring") << Mode::INTELLTUTORING << QStringList{"coach"} << true << false;
        QTest::newRow("pratice") << Mode::PRATICE << QStringList{"practice"} << true << false;
        QTest::newRow("studyAnalysis")
            << Mode::STUDYANALYSIS << QStringList{"studyAnalysis"} << true << false;
        QTest::newRow("farm") << Mode::FARM << QStringList{"farm"} << false << false;
        QTest::newRow("mediaClass") << Mode::MEDIACLASS << QStringList{} << false << true;
    }
    void everyMode()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, holders);
        QFETCH(bool, skin);
        QFETCH(bool, onOverlay);
        FrameFixture f;
        f.start();
        f.switchTo(mode);
        QCOMPARE(Global::currModel, mode);
        QCOMPARE(f.log, (QStringList{"built login", "destroyed login", "built " + mode}));
        FakeScreen *screen = f.screen();
        QVERIFY(screen);
        QCOMPARE(f.loading()->screenMode(), mode);
        QCOMPARE(screen->hasSkin, skin);
        QCOMPARE(screen->parentSprite(),
                 onOverlay ? f.stage.overlay() : static_cast<engine::display::Sprite *>(f.loading()));
        const QHash<QString, QPointer<engine::assets::AssetBuilder> *> holderOf = {
            {"menu", &Global::MENU_SWF},         {"set", &Global::SET_SWF},
            {"friend", &Global::FRIEND_SWF},     {"coach", &Global::COACH_SWF},
            {"practice", &Global::PRACTICE_SWF}, {"studyAnalysis", &Global::STUDYANALYSIS_SWF},
            {"farm", &Global::FARM_SWF},
        };
        for (const QString &pack : holders) {
            QVERIFY2(*holderOf.value(pack), qPrintable(pack));
            QCOMPARE((*holderOf.value(pack))->packName(), pack);
        }
        QVERIFY(!Global::LOGIN_SWF); // disposed by the login screen
        QVERIFY(!loadingUp());
    }

    // While the packs load: the old screen is gone, the overlay is up in its progress form and
    // follows the load, and the GPU layer takes no touches.
    void whileSwitching()
    {
        FrameFixture f;
        f.start();
        ModeChangeRequest::send(Mode::PRATICE);
        QCOMPARE(Global::currModel, Mode::PRATICE);
        QVERIFY(!f.loading()->screen());
        QCOMPARE(f.log.last(), QStringLiteral("destroyed login"));
        QVERIFY(loadingUp());
        auto *loading = qobject_cast<Loading *>(Global::loading.data());
        QVERIFY(loading->isProg);
        QVERIFY(!f.stage.stage()->inputEnabled(Stage::Layer::Gpu));
        f.waitForPacks();
        QCOMPARE(loading->value(), 1.0);
        f.advance(AppLoading::BUILD_DELAY - 0.01);
        QVERIFY(!f.loading()->screen());
        f.advance(0.02);
        QCOMPARE(f.loading()->screenMode(), Mode::PRATICE);
        QVERIFY(f.stage.stage()->inputEnabled(Stage::Layer::Gpu));
    }

    // Menu to media classroom and back: the classroom keeps the menu's asset manager, loads no
    // pack, comes 0.5 s after the request and takes the GPU layer's touches; back in the menu a
    // fresh manager loads its packs and the GPU layer takes touches again.
    void menuToMediaClassAndBack()
    {
        FrameFixture f;
        f.start();
        f.switchTo(Mode::MENU);
        engine::assets::AssetManager *menuManager = f.loading()->assetManager();
        engine::display::Sprite *gpuRoot = f.stage.gpu();
        QVERIFY(gpuRoot->touchable());

        ModeChangeRequest::send(Mode::MEDIACLASS);
        QCOMPARE(f.loading()->assetManager(), menuManager);
        QVERIFY(!menuManager->isLoading());
        f.advance(AppLoading::MEDIACLASS_LOAD + AppLoading::BUILD_DELAY - 0.01);
        QVERIFY(!f.loading()->screen());
        f.advance(0.02);
        QCOMPARE(f.loading()->screenMode(), Mode::MEDIACLASS);
        QCOMPARE(f.screen()->parentSprite(), f.stage.overlay());
        QVERIFY(!gpuRoot->touchable());

        f.switchTo(Mode::MENU);
        QVERIFY(f.loading()->assetManager() != menuManager);
        QCOMPARE(f.loading()->screenMode(), Mode::MENU);
        QVERIFY(f.screen()->hasSkin);
        QVERIFY(gpuRoot->touchable());
        QCOMPARE(f.log.mid(2), (QStringList{"built menu", "destroyed menu", "built mediaClass",
                                            "destroyed mediaClass", "built menu"}));
    }

    // The chapter that intelligent tutoring is asked for is its obj before it is added.
    void intellTutoringGetsItsObjBeforeItIsAdded()
    {
        FrameFixture f;
        f.start();
        const QVariantMap chapter{{"subject", "math"}, {"chapterID", "7"}};
        f.switchTo(Mode::INTELLTUTORING, chapter);
        QCOMPARE(f.screen()->obj.toMap(), chapter);
        QVERIFY(f.screen()->objSetBeforeAdded);
    }

    // A switch to the mode already shown destroys the live screen and builds it anew: never two.
    void theModeAlreadyShownIsBuiltAnew()
    {
        FrameFixture f;
        f.start();
        f.switchTo(Mode::MENU);
        QPointer<FakeScreen> first = f.screen();
        f.switchTo(Mode::MENU);
        QVERIFY(!first || first->isDisposed());
        QVERIFY(f.screen() != first);
        QCOMPARE(f.log.mid(2), (QStringList{"built menu", "destroyed menu", "built menu"}));
        int screens = 0;
        for (engine::display::DisplayObject *child : f.loading()->children())
            screens += qobject_cast<FakeScreen *>(child) && !child->isDisposed() ? 1 : 0;
        QCOMPARE(screens, 1);
    }

    // The text field a screen opened goes with that screen: left open, it would lie over the next
    // screen and take its taps.
    void theOpenTextFieldGoesWithItsScreen()
    {
        FrameFixture f;
        f.start();
        f.switchTo(Mode::LOGIN);
        TextInputRequest request;
        request.width = 300;
        request.height = 40;
        Global::dispatchEvent(Mode::SHOWTEXT, QVariant::fromValue(request));
        QVERIFY(f.main->textInput()->isOpen());
        f.switchTo(Mode::MENU);
        QVERIFY(!f.main->textInput()->isOpen());
        QVERIFY(!f.main->textInput()->widget()->isVisible());
    }

    // A second request while the first still loads or waits its 0.2 s: only the last is built.
    void aLaterRequestWins_data()
    {
        QTest::addColumn<bool>("duringTheWait");
        QTest::newRow("while the packs load") << false;
        QTest::newRow("in the 0.2 s wait") << true;
    }
    void aLaterRequestWins()
    {
        QFETCH(bool, duringTheWait);
        FrameFixture f;
        f.start();
        ModeChangeRequest::send(Mode::PRATICE);
        if (duringTheWait) {
            f.waitForPacks();
            f.advance(0.1);
        }
        f.switchTo(Mode::STUDYANALYSIS);
        f.advance(1);
        QCOMPARE(f.log.mid(2), QStringList{"built studyAnalysis"});
        QCOMPARE(f.loading()->screenMode(), Mode::STUDYANALYSIS);
    }

    // A mode whose screen is not there yet shows none (the switch says so); a name that is no
    // mode changes nothing.
    void modeWithoutScreenAndUnknownMode()
    {
        FrameFixture f({Mode::FARM});
        f.start();
        QSignalSpy switched(f.loading(), &AppLoading::switched);
        f.switchTo(Mode::FARM);
        QCOMPARE(switched.count(), 1);
        QCOMPARE(switched.first().first().toString(), Mode::FARM);
        QVERIFY(!f.loading()->screen());
        QVERIFY(!loadingUp());
        QVERIFY(Global::FARM_SWF);

        f.switchTo(Mode::MENU);
        QTest::ignoreMessage(QtWarningMsg, "no such mode: garden");
        ModeChangeRequest::send(QStringLiteral("garden"));
        f.advance(1);
        QCOMPARE(Global::currModel, Mode::MENU);
        QCOMPARE(f.loading()->screenMode(), Mode::MENU);
    }

    // "initSocket" is heard once per showing of the menu: the chat connection is made at the first
    // one and connected when it is not; entering "login" closes it only when it is connected.
    void initSocketOncePerShowingOfTheMenu()
    {
        FrameFixture f;
        f.start();
        Global::dispatchEvent(Mode::INIT_SOCKET); // no menu yet: nobody listens
        QVERIFY(!f.chat);
        f.switchTo(Mode::MENU);
        Global::dispatchEvent(Mode::INIT_SOCKET);
        QVERIFY(f.chat);
        FakeChat *chat = f.chat;
        QCOMPARE(chat->inits, 1);
        Global::dispatchEvent(Mode::INIT_SOCKET); // the record loaded again: nothing
        QCOMPARE(chat->inits, 1);

        f.switchTo(Mode::PRATICE);
        Global::dispatchEvent(Mode::INIT_SOCKET);
        QCOMPARE(chat->inits, 1);
        f.switchTo(Mode::MENU);
        chat->up = true;
        Global::dispatchEvent(Mode::INIT_SOCKET); // connected already: left as it is
        QCOMPARE(chat->inits, 1);
        QCOMPARE(f.chat, chat);

        f.switchTo(Mode::LOGIN);
        QCOMPARE(chat->closes, 1);
        f.switchTo(Mode::MENU);
        Global::dispatchEvent(Mode::INIT_SOCKET);
        QCOMPARE(chat->inits, 2);
        f.switchTo(Mode::LOGIN); // not connected: untouched
        QCOMPARE(chat->closes, 1);
        QCOMPARE(f.chat, chat);
    }

    // The clean-up runs 2 s after every switch and every 60 s from the end of the first load.
    void cleanUp()
    {
        FrameFixture f;
        f.make();
        QSignalSpy cleaned(f.loading(), &AppLoading::cleanedUp);
        f.finishFirstLoad(); // the switch to "login" starts here
        f.advance(AppLoading::CLEAN_UP_AFTER_SWITCH - 0.01);
        QCOMPARE(cleaned.count(), 0);
        f.advance(0.02);
        QCOMPARE(cleaned.count(), 1);
        f.advance(AppLoading::CLEAN_UP_EVERY - AppLoading::CLEAN_UP_AFTER_SWITCH);
        QCOMPARE(cleaned.count(), 2);
        f.waitForPacks();
        f.switchTo(Mode::MENU);
        f.advance(AppLoading::CLEAN_UP_AFTER_SWITCH);
        QCOMPARE(cleaned.count(), 3);
        f.advance(AppLoading::CLEAN_UP_EVERY * 2);
        QCOMPARE(cleaned.count(), 5);
    }

    // What the switch scheduled is its own: gone with it, nothing runs later.
    void nothingOutlivesTheSwitch()
    {
        FrameFixture f;
        f.start();
        ModeChangeRequest::send(Mode::MEDIACLASS);
        f.advance(0.1);
        delete f.main.data();
        f.advance(AppLoading::CLEAN_UP_EVERY * 3);
        QCOMPARE(f.log, (QStringList{"built login", "destroyed login"}));
    }
};

std::unique_ptr<QObject> makeTestAppLoading()
{
    return std::make_unique<TestAppLoading>();
}

#include "tst_apploading.moc"

/*
 * Brings up the app frame for tests, with small generated packs and screens that log their making
 * and their end. Two kinds of waiting are kept apart: files load on worker threads and are awaited
 * with signal spies, while the frame's own delays pass only when advance() moves the stage's
 * clock. A full start is therefore make(), the splash and UI pack, a delay, the packs of "login",
 * and a second delay.
 */
#include "FrameFixture.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "overlay/OverlayLibrary.h"
#include "tool/MusicBox.h"

#include "PackWriter.h"

#include "support/FakeSoundSystem.h"
#include "support/Fakes.h"
#include "support/TestEnv.h"

#include "engine/assets/AssetBuilder.h"
#include "engine/device/Device.h"
#include "engine/device/Storage.h"
#include "engine/display/Stage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using engine::services::Services;

namespace {

// Every pack of the mode table with the skin sprite its screen is made around.
const QList<std::pair<QString, QString>> kPacks = {
    {"login", "spr_login"},
    {"menu", "spr_menu"},
    {"set", "spr_setting"},
    {"friend", "spr_studyCircle"},
    {"coach", "spr_coach"},
    {"practice", "spr_pratice"},
    {"studyAnalysis", "spr_studyAnalysis"},
    {"farm", "farm_scene"},
};

// An installation folder: the build's own start-up pictures, overlay library, sounds, font and UI
// pack, and stand-in packs for the modes. Made once per test run.
QString installFolder()
{
    static QTemporaryDir folder;
    static bool made = false;
    if (made)
        return folder.path();
    // Set before the work is done, which is fine because a pack that cannot be built ends the run
    // with qFatal.
    made = true;
    const QDir app(qxtest::appDir());
    QDir root(folder.path());
    for (const char *sub : {"boot", "lib", "sound", "fonts"})
        QFile::link(app.filePath(sub), root.filePath(sub));
    for (const QString scale : {"x1", "x2"}) {
        root.mkpath("res/" + scale);
        QFile::link(app.filePath("res/" + scale + "/UI"), root.filePath("res/" + scale + "/UI"));
    }
    for (const auto &[pack, skin] : kPacks) {
        const QString source = root.filePath("src/" + pack);
        root.mkpath("src/" + pack);
        // FakeScreen looks for a child named "face" to tell that it got its pack's skin, so the
        // name must match there.
        const QJsonObject quad{
            {"name", "face"}, {"type", "quad"}, {"width", 1920}, {"height", 960}, {"color", "#ffe0b0"}};
        const QJsonObject layout{
            {"symbols",
             QJsonArray{QJsonObject{{"name", skin}, {"type", "sprite"}, {"children", QJsonArray{quad}}}}}};
        QFile file(source + "/layout.json");
        file.open(QIODevice::WriteOnly);
        file.write(QJsonDocument(layout).toJson());
        // Closing writes out the buffered text before buildPack() reads the file.
        file.close();
        QStringList errors;
        if (!qxpack::buildPack(source, root.filePath("res"), &errors))
            qFatal("stand-in pack %s: %s", qPrintable(pack), qPrintable(errors.join("; ")));
    }
    return folder.path();
}

} // namespace

// The skin may be null, for a mode that hands its screen none; hasSkin is then false and nothing
// is added.
FakeScreen::FakeScreen(const QString &mode, engine::display::Sprite *skin, QStringList *log)
    : mode(mode), hasSkin(skin && skin->getChildByName("face")), m_log(log)
{
    if (skin)
        addChild(skin);
    m_log->append("built " + mode);
}

void FakeScreen::destroy()
{
    ++destroys;
    m_log->append("destroyed " + mode);
    // Goes through all eight mode holders, whichever mode this screen has, and skips the empty
    // ones. UI_SWF is not among them, so the UI pack outlives the screens.
    for (auto *holder :
         {&Global::LOGIN_SWF, &Global::MENU_SWF, &Global::SET_SWF, &Global::FRIEND_SWF, &Global::COACH_SWF,
          &Global::PRACTICE_SWF, &Global::STUDYANALYSIS_SWF, &Global::FARM_SWF}) {
        if (*holder)
            (*holder)->dispose();
        holder->clear();
    }
    dispose();
}

void FakeScreen::setObj(const QVariant &value)
{
    obj = value;
    // Having no parent at this moment means the screen is not on the display list yet. Each call
    // overwrites the answer of the one before.
    objSetBeforeAdded = parentSprite() == nullptr;
}

FrameFixture::FrameFixture(const QStringList &without)
    : services{}, stage(QSize(1024, 768)), modesWithoutScreen(without)
{
    qxtest::installFakes(dir.path());
    Services::storage().setInstallDir(installFolder());
    Services::device().setFullScreenSize(QSize(1024, 768));
    Services::device().setAssetScale(2);
    // Sounds stay pending until make() calls finishLoading(), once QXMain exists.
    qxtest::fakeSound().setManualLoading(true);
    Global::reset();
}

FrameFixture::~FrameFixture()
{
    // The frame goes first, while the stage and the fake services it uses are still there. The
    // pointer is null when a test deleted the frame itself or never made one, and deleting null
    // does nothing.
    delete main.data();
    Global::reset();
    OverlayLibrary::reset();
    MusicBox::reset();
    // Runs the pending deleteLater() calls now, before the fixture's members are destroyed and the
    // next test begins.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Call it before make(), which reads the flag and starts the frame on the folder set here.
void FrameFixture::useAppScreens()
{
    appScreens = true;
    Services::storage().setInstallDir(qxtest::appDir());
}

void FrameFixture::make(engine::display::Stage *on)
{
    ScreenTable screens = appScreens ? ScreenTable::app() : ScreenTable();
    for (const QString &mode : {Mode::LOGIN, Mode::MENU, Mode::MEDIACLASS, Mode::STUDYCIRCLE,
                                Mode::INTELLTUTORING, Mode::PRATICE, Mode::STUDYANALYSIS, Mode::FARM}) {
        if (appScreens || modesWithoutScreen.contains(mode))
            continue;
        // The mode is captured by value because the factory runs long after this loop has ended.
        screens.add(mode,
                    [this, mode](engine::display::Sprite *skin) { return new FakeScreen(mode, skin, &log); });
    }
    AppLoading::ChatFactory chatFactory = [this]() -> std::unique_ptr<ChatConnection> {
        auto connection = std::make_unique<ChatConnectionOf<FakeChat>>();
        // The pointer stays good after the return: only the unique_ptr moves, not the connection
        // it owns.
        chat = &connection->connection();
        return connection;
    };
    main = new QXMain(on ? on : stage.stage(), screens, realChat ? AppLoading::appChat() : chatFactory);
    qxtest::fakeSound().finishLoading();
}

void FrameFixture::waitForSplash()
{
    // A splash already there has sent its signal, and waiting for another would run into the 10 s
    // limit. The checks in finishFirstLoad() and waitForPacks() are there for the same reason.
    if (main->splash())
        return;
    QSignalSpy shown(main.data(), &QXMain::splashShown);
    QVERIFY(shown.wait(10000));
}

void FrameFixture::finishFirstLoad()
{
    waitForSplash();
    engine::assets::AssetManager *ui = loading()->uiManager();
    if (!ui->hasData("UI")) {
        QSignalSpy done(ui, &engine::assets::AssetManager::completed);
        QVERIFY(done.wait(10000));
    }
    // This delay starts the switch to "login"; its packs may still be loading on return, and
    // start() sees to the rest.
    advance(AppLoading::BUILD_DELAY);
}

void FrameFixture::start()
{
    make();
    finishFirstLoad();
    waitForPacks();
    advance(AppLoading::BUILD_DELAY);
}

void FrameFixture::waitForPacks()
{
    AppLoading *l = loading();
    // The media classroom loads no pack and keeps the manager of the mode before it, so there is
    // nothing to wait for.
    if (Global::currModel == Mode::MEDIACLASS)
        return;
    engine::assets::AssetManager *manager = l->assetManager();
    if (!manager->isLoading())
        return;
    QSignalSpy done(manager, &engine::assets::AssetManager::completed);
    QVERIFY(done.wait(10000));
}

void FrameFixture::switchTo(const QString &mode, const QVariant &obj)
{
    ModeChangeRequest::send(mode, obj);
    if (mode == Mode::MEDIACLASS) {
        advance(AppLoading::MEDIACLASS_LOAD + AppLoading::BUILD_DELAY);
        return;
    }
    waitForPacks();
    advance(AppLoading::BUILD_DELAY);
}

void FrameFixture::advance(double seconds)
{
    stage.advance(seconds);
}

// Null when no screen is shown, and also with the app's own screens, which are not FakeScreens.
FakeScreen *FrameFixture::screen() const
{
    return qobject_cast<FakeScreen *>(loading()->screen());
}

/*
 * Brings a whole app up and down around one test. The constructor puts the fakes, the real
 * transport and a running dev server behind the engine's services, start() creates the frame and
 * the recording overlay and signs the pupil in, and switchTo() or enter() then leads to a mode's
 * screen. Tests act through the tap helpers and read results from the server's request log and the
 * overlay's notices. start() has to come before switchTo(), since that reads main without a check.
 */
#include "LearningFixture.h"

#include "DevServer.h"
#include "Global.h"
#include "MEvent/Mode.h"
#include "MEvent/ModeChangeRequest.h"
#include "comm/COMM_URL.h"
#include "comm/Comm.h"
#include "comp/ChatConnection.h"
#include "overlay/OverlayLibrary.h"
#include "tool/FileHandler.h"
#include "tool/MusicBox.h"
#include "tool/SeeArray.h"

#include "support/FakeSoundSystem.h"
#include "support/Fakes.h"
#include "support/TestEnv.h"

#include "engine/assets/AssetManager.h"
#include "engine/device/Device.h"
#include "engine/device/Storage.h"
#include "engine/display/Button.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/net/QtTransport.h"

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QTest>

using engine::services::Services;

namespace {

// No chat server in these tests: the connection never comes up.
struct NoChat
{
    void initSocket() {}
    void closeSocket() {}
    bool connected() const { return false; }
};

bool hasChildPicture(const engine::display::Sprite *s)
{
    Q_UNUSED(s);
    return false;
}

} // namespace

LearningFixture::LearningFixture(QSize screen) : services{}, stage(screen)
{
    qxtest::installFakes(dir.path());
    Global::reset();
    Comm::reset();
    FileHandler::reset();
    Services::storage().setInstallDir(qxtest::appDir());
    Services::device().setFullScreenSize(screen);
    Services::device().setAssetScale(2);
    // Services owns the transport once it is set; the raw pointer stays for the destructor's
    // clearConnectionCache() and must not be deleted here.
    transport = new engine::net::QtTransport;
    Services::setTransport(std::unique_ptr<engine::net::Transport>(transport));
    // The shuffle keeps the order: the runs ask the questions as the server lists them.
    SeeArray::setRandomSource([] { return 0.999999; });

    devserver::Options options;
    // Port 0 lets the system pick free ports, so the base addresses below can be read only after
    // start().
    options.apiPort = options.farmPort = options.chatPort = 0;
    options.dataFolder = dir.path() + "/server";
    QDir().mkpath(options.dataFolder);
    server = std::make_unique<devserver::DevServer>(options);
    server->keepRequests(1000); // the tests read what arrived
    QString error;
    if (!server->start(&error))
        qWarning() << "the stand-in did not start:" << error;
    Services::servers().apiBase = server->apiBase().toString();
    Services::servers().farmBase = server->farmBase().toString();
}

// Takes things down in dependency order: the overlay and the frame go while the request channel
// and the server still exist, then the channel, the connections, the server and the static state.
LearningFixture::~LearningFixture()
{
    overlay.reset();
    delete main.data();
    Comm::reset();
    if (transport)
        transport->clearConnectionCache();
    server.reset();
    SeeArray::setRandomSource({});
    Global::reset();
    OverlayLibrary::reset();
    MusicBox::reset();
    FileHandler::reset();
    // deleteLater() only queues a deletion; delivering the queue here destroys those objects while
    // stage, services and dir, which are members, still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void LearningFixture::start(SignIn how)
{
    AppLoading::ChatFactory chat = [] { return std::make_unique<ChatConnectionOf<NoChat>>(); };
    main = new QXMain(stage.stage(), ScreenTable::app(), chat);
    overlay = std::make_unique<qxtest::RecordingOverlay>();
    qxtest::fakeSound().finishLoading();
    engine::assets::AssetManager *ui = main->appLoading()->uiManager();
    // A pack that is already in would not emit completed again, so waiting without this test would
    // cost the full 20 seconds.
    if (!ui->hasData("UI")) {
        QSignalSpy done(ui, &engine::assets::AssetManager::completed);
        if (!done.wait(20000))
            qWarning("the UI pack did not load");
    }
    advance(AppLoading::BUILD_DELAY);
    signIn(how);
}

bool LearningFixture::showWindow()
{
    QGraphicsView *view = stage.stage()->view();
    view->show();
    view->activateWindow();
    return QTest::qWaitForWindowActive(view);
}

// Both ways end with the same record request, whose answer fills Global::userinfo; they differ
// only in how the session comes about.
void LearningFixture::signIn(SignIn how)
{
    Global::cardNo = "10001";
    if (how == SignIn::Session) {
        server->accounts().openSession("10001");
    } else {
        // Captured by reference, so the wait has to end inside this block. The flag is needed
        // because waitIdle() tells that loading is over, not that the sign-in succeeded.
        bool signedIn = false;
        RequestCallbacks login;
        login.onSucc = [&](const QVariant &) { signedIn = true; };
        login.onErrorNotice = true;
        Comm::server_comm(COMM_URL::LOGIN, login,
                          {QJsonObject{{"PhoneNum", "10001"},
                                       {"PassWord", "123456"},
                                       {"SessionId", "00000000-0000-0000-0000-000000000000"}}});
        if (!waitIdle() || !signedIn)
            qWarning("the demo pupil could not sign in");
    }
    RequestCallbacks cb;
    cb.onSucc = [](const QVariant &v) { Global::userinfo = v.toJsonObject(); };
    Comm::server_comm(COMM_URL::USERINFO_ACCESS, cb, {QJsonObject{{"Fun", "sel"}, {"CardNo", "10001"}}});
    if (!waitIdle() || !Global::userinfo)
        qWarning("the demo pupil's record did not arrive");
}

void LearningFixture::switchTo(const QString &mode, const QVariant &obj)
{
    ModeChangeRequest::send(mode, obj);
    engine::assets::AssetManager *manager = main->appLoading()->assetManager();
    if (manager->isLoading()) {
        QSignalSpy done(manager, &engine::assets::AssetManager::completed);
        if (!done.wait(20000))
            qWarning() << "the packs of" << mode << "did not load";
    }
    advance(AppLoading::BUILD_DELAY + 0.01);
}

void LearningFixture::enter(const QString &mode, const QVariant &obj)
{
    switchTo(mode, obj);
    // A frame to reach the stage, the opening tween, and what it asks for.
    advance(1.0 / 60);
    advance(Global::TS_GAP + 0.05);
    waitIdle();
}

bool LearningFixture::waitFor(const std::function<bool()> &done, int ms)
{
    return QTest::qWaitFor(done, ms);
}

// Idle means the overlay's loadingUp flag is down. Before start() has made the overlay it returns
// true at once; a timeout gives false.
bool LearningFixture::waitIdle(int ms)
{
    Q_UNUSED(hasChildPicture);
    return waitFor([&] { return !overlay || !overlay->loadingUp; }, ms);
}

Screen *LearningFixture::screen() const
{
    return main ? main->appLoading()->screen() : nullptr;
}

// Null covers three cases: no parent, no child under that path, or a child that is not a Button.
engine::display::Button *LearningFixture::button(engine::display::Sprite *in, const QString &path) const
{
    return in ? qobject_cast<engine::display::Button *>(in->getChildByName(path)) : nullptr;
}

// The result comes from a listener on the object itself, so a tap that lands on something covering
// it returns false.
bool LearningFixture::tap(engine::display::DisplayObject *object)
{
    if (!object || !object->stage())
        return false;
    bool reached = false;
    const engine::display::ListenerId id = object->addEventListener(
        engine::display::TouchEvent::Touch, [&](engine::display::Event &) { reached = true; });
    stage.tap(object);
    // The listener holds a reference to the local flag and must not outlive this call.
    object->removeEventListener(engine::display::TouchEvent::Touch, id);
    return reached;
}

bool LearningFixture::tapButton(engine::display::Sprite *in, const QString &path)
{
    engine::display::Button *b = button(in, path);
    if (!b || !b->enabled())
        return false;
    return tap(b);
}

QList<QJsonObject> LearningFixture::exerciseRecords() const
{
    QList<QJsonObject> out;
    for (const auto &entry : server->requestLog())
        if (entry.page.compare(QStringLiteral("GetExercises.aspx"), Qt::CaseInsensitive) == 0)
            out << entry.record;
    return out;
}

QList<QJsonObject> LearningFixture::recordsOf(const QString &type) const
{
    QList<QJsonObject> out;
    for (const QJsonObject &r : exerciseRecords())
        if (r.value("type").toString() == type)
            out << r;
    return out;
}

// With no such record it gives an empty object, whose fields read as empty strings, so a
// comparison fails instead of crashing.
QJsonObject LearningFixture::lastRecordOf(const QString &type) const
{
    const QList<QJsonObject> all = recordsOf(type);
    return all.isEmpty() ? QJsonObject() : all.last();
}

QString LearningFixture::lastNotice() const
{
    return overlay && !overlay->notices.isEmpty() ? overlay->notices.last().text : QString();
}

// Points into the overlay's own list: use it before the next notice is added, and do not keep it
// past the overlay.
const qxtest::RecordingOverlay::Notice *LearningFixture::notice() const
{
    return overlay && !overlay->notices.isEmpty() ? &overlay->notices.last() : nullptr;
}

void LearningFixture::sure()
{
    overlay->pressSure();
}

void LearningFixture::close()
{
    overlay->pressClose();
}

/*
 * Runs the whole app in this process, so that a tool can bring it to a screen and take its
 * picture. The manual clock moves only in run() and settle(), which alternate fixed frames with Qt
 * events so that replies and animations advance together. start() must succeed before enter(),
 * which needs the main object made there; taps and pictures go through the stage. Much of the
 * app's state is global, set up and reset here, so only one harness can live at a time.
 */
#include "AppHarness.h"

#include "AppLoading.h"
#include "DevServer.h"
#include "Global.h"
#include "MEvent/Mode.h"
#include "MEvent/ModeChangeRequest.h"
#include "QXMain.h"
#include "comm/COMM_URL.h"
#include "comm/Comm.h"
#include "comp/ChatConnection.h"
#include "overlay/AppOverlay.h"
#include "overlay/Button.h"
#include "tool/SeeArray.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/assets/AssetManager.h"
#include "engine/device/Device.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/net/QtTransport.h"
#include "engine/services/Services.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QTextStream>

using namespace engine;

namespace qxsnapshot {

namespace {

// No chat server for a snapshot.
struct NoChat
{
    void initSocket() {}
    void closeSocket() {}
    bool connected() const { return false; }
};

constexpr double kFrame = 1.0 / 60;

} // namespace

AppHarness::AppHarness(QSize screen)
{
    services::Services::device().setFullScreenSize(screen);
    m_clock = std::make_unique<anim::Clock>(anim::Clock::Mode::Manual);
    // The juggler gets a bare pointer to the clock, which must outlive it; the member order
    // ensures this, as members are destroyed in reverse.
    m_juggler = std::make_unique<anim::Juggler>(m_clock.get());
    anim::Juggler::setMain(m_juggler.get());
    m_stage = std::make_unique<display::Stage>(screen);
    // The demo runs ask their questions in the order the server lists them.
    SeeArray::setRandomSource([] { return 0.999999; });
}

// The app goes first, while the stage, clock and server it works with still stand.
AppHarness::~AppHarness()
{
    // m_main is a QPointer, so this does nothing when start() never made the object or it is
    // already gone.
    delete m_main.data();
    Comm::reset();
    // Kept connections are dropped before the server at their other end.
    if (auto *transport = dynamic_cast<net::QtTransport *>(&services::Services::transport()))
        transport->clearConnectionCache();
    m_server.reset();
    // No event loop runs here, so objects handed to deleteLater() would otherwise outlive the
    // stage.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_stage.reset();
    Global::reset();
    SeeArray::setRandomSource({});
    // The juggler is destroyed after this body, so the global pointer to it is cleared first.
    anim::Juggler::setMain(nullptr);
}

bool AppHarness::start()
{
    QTextStream err(stderr);
    devserver::Options options;
    // Port 0 lets the system choose a free port, so the addresses are read back only after the
    // server has started.
    options.apiPort = options.farmPort = options.chatPort = 0;
    options.dataFolder = m_dir.path() + QStringLiteral("/server");
    QDir().mkpath(options.dataFolder);
    m_server = std::make_unique<devserver::DevServer>(options);
    QString problem;
    if (!m_server->start(&problem)) {
        err << "qxsnapshot: the stand-in servers do not start: " << problem << "\n";
        return false;
    }
    // Set before QXMain is made, so that its first requests already go to the local servers.
    services::Services::servers().apiBase = m_server->apiBase().toString();
    services::Services::servers().farmBase = m_server->farmBase().toString();

    Global::reset();
    AppLoading::ChatFactory chat = [] { return std::make_unique<ChatConnectionOf<NoChat>>(); };
    m_main = new QXMain(m_stage.get(), ScreenTable::app(), chat);
    assets::AssetManager *ui = m_main->appLoading()->uiManager();
    if (!settle([&] { return ui->hasData(QStringLiteral("UI")) && Global::UI_SWF; })) {
        err << "qxsnapshot: the UI pack does not load\n";
        return false;
    }
    run(0.5);
    m_server->accounts().openSession(QStringLiteral("10001"));
    Global::cardNo = QStringLiteral("10001");
    RequestCallbacks cb;
    cb.onSucc = [](const QVariant &v) { Global::userinfo = v.toJsonObject(); };
    Comm::server_comm(COMM_URL::USERINFO_ACCESS, cb,
                      {QJsonObject{{"Fun", "sel"}, {"CardNo", Global::cardNo}}});
    // The reply comes in through the events that settle() processes; the callback above then fills
    // Global::userinfo.
    if (!settle([] { return Global::userinfo.has_value(); })) {
        err << "qxsnapshot: the demo pupil's record does not arrive\n";
        return false;
    }
    return true;
}

bool AppHarness::enter(const QString &mode, const QVariant &obj)
{
    // The switch ends with the mode's screen up, or with none for a mode that has no screen yet.
    bool switched = false;
    // Connected before the request, so that a switch ending inside send() is seen too. The lambda
    // holds references to locals, hence the disconnect before returning.
    const QMetaObject::Connection done =
        QObject::connect(m_main->appLoading(), &AppLoading::switched,
                         [&](const QString &to) { switched = switched || to == mode; });
    ModeChangeRequest::send(mode, obj);
    const bool ok = settle([&] { return switched; });
    QObject::disconnect(done);
    if (!ok) {
        QTextStream(stderr) << "qxsnapshot: the switch to " << mode << " does not end\n";
        return false;
    }
    run(Global::TS_GAP + 0.1);
    return settle();
}

// Time here is the manual clock's: run(0.5) is about 30 frames, however long they really take.
// Events get about 2 ms per frame.
void AppHarness::run(double seconds)
{
    for (double t = 0; t < seconds; t += kFrame) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        m_clock->advance(kFrame);
    }
}

// The loading overlay stands for requests still out; with no overlay of this type the answer is
// false.
bool AppHarness::loadingUp() const
{
    auto *overlay = dynamic_cast<AppOverlay *>(Global::overlayBackend());
    return overlay && overlay->loading() && overlay->loading()->isUp();
}

// `ms` is real time, not clock time, and includes the opening frames. The condition is tested
// before the deadline, so a late success still counts.
bool AppHarness::settle(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    // A few frames at least, so that what was asked for has gone out.
    run(4 * kFrame);
    while (loadingUp() || (done && !done())) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        m_clock->advance(kFrame);
    }
    return true;
}

// An object that is null or not on the stage is ignored. Both touch phases come at one point with
// no frame between them.
void AppHarness::tap(display::DisplayObject *object)
{
    if (!object || !object->stage())
        return;
    const QRectF b = object->bounds(nullptr);
    const display::Stage::Layer layer = m_stage->layerOf(object);
    const QPointF at = m_stage->layerToScene(layer, b.center());
    m_stage->injectTouch(0, display::TouchPhase::Began, at);
    m_stage->injectTouch(0, display::TouchPhase::Ended, at);
}

// True means that the child was found, not that the tap had an effect.
bool AppHarness::tapButton(display::Sprite *in, const QString &path)
{
    display::DisplayObject *b = in ? in->getChildByName(path) : nullptr;
    if (!b)
        return false;
    tap(b);
    return true;
}

// Does nothing without a notice box; otherwise 0.4 seconds of frames follow for what the press
// starts.
void AppHarness::pressNoticeSure()
{
    auto *overlay = dynamic_cast<AppOverlay *>(Global::overlayBackend());
    if (!overlay || !overlay->notice() || !overlay->notice()->sureBtn())
        return;
    tap(overlay->notice()->sureBtn()->assets());
    run(0.4);
}

// Null until start() has made the main object, and again once that is gone.
Screen *AppHarness::screen() const
{
    return m_main ? m_main->appLoading()->screen() : nullptr;
}

QImage AppHarness::render() const
{
    return m_stage->renderImage();
}

} // namespace qxsnapshot

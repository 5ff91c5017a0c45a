/*
 * Sets up the app's global state, services and in-process server for a test, drives the screens,
 * and takes everything down again. installAccountServices() does the part that needs no stage, and
 * the fixture adds the stage, the interface packs and listeners that record bus events. Two kinds
 * of time are kept apart: advance() moves the manual clock, while waitFor() and settle() only turn
 * the event loop for network answers.
 */
#include "AccountFixture.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "MEvent/ModeChangeRequest.h"
#include "comm/Comm.h"
#include "overlay/OverlayLibrary.h"
#include "tool/FileHandler.h"
#include "tool/MusicBox.h"

#include "support/FakeSoundSystem.h"
#include "support/Fakes.h"
#include "support/TestEnv.h"

#include "engine/assets/AssetBuilder.h"
#include "engine/assets/AssetManager.h"
#include "engine/device/Device.h"
#include "engine/device/Storage.h"
#include "engine/display/Button.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/net/QtTransport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

using engine::services::Services;

namespace {

// The secrets of the protected storage, answered at once.
QHash<QString, QString> &secretValues()
{
    static QHash<QString, QString> values;
    return values;
}

} // namespace

AccountServices installAccountServices(const QString &dir, QSize screen, int *quits)
{
    // State left in the singletons by an earlier test is dropped before the new services go in.
    Global::reset();
    Comm::reset();
    FileHandler::reset();
    MusicBox::reset();
    qxtest::installFakes(dir);
    Services::storage().setInstallDir(qxtest::appDir());
    Services::device().setFullScreenSize(screen);
    Services::device().setWindowSize(screen);
    Services::device().setAssetScale(2);
    // The counter is written through the pointer, so it must outlive every call of this handler.
    Services::device().setQuitHandler([quits] { ++*quits; });
    // The map is static and shared by all tests in the process, so it is emptied for each
    // installation. An unknown key then reads as an empty string.
    secretValues().clear();
    FileHandler::setSecrets(
        {[](const QString &key) { return secretValues().value(key); },
         [](const QString &key, const QString &value) { secretValues().insert(key, value); }});
    AccountServices made;
    made.transport = new engine::net::QtTransport;
    // The services take ownership; the plain pointer in the result is valid only until the
    // transport is replaced or torn down.
    Services::setTransport(std::unique_ptr<engine::net::Transport>(made.transport));

    devserver::Options options;
    // No fixed ports are requested, which is why the addresses are read back from the server after
    // it has started.
    options.apiPort = options.farmPort = options.chatPort = 0;
    options.dataFolder = dir + QStringLiteral("/server");
    QDir().mkpath(options.dataFolder);
    made.server = std::make_unique<devserver::DevServer>(options);
    made.server->keepRequests(1000); // the tests read what arrived
    QString error;
    if (!made.server->start(&error))
        qFatal("the stand-in server did not start: %s", qPrintable(error));
    Services::servers().apiBase = made.server->apiBase().toString();
    Services::servers().farmBase = made.server->farmBase().toString();
    Services::servers().chatPort = made.server->chatPort();
    return made;
}

QHash<QString, QString> &accountSecrets()
{
    return secretValues();
}

AccountFixture::AccountFixture() : stage(QSize(1024, 768))
{
    AccountServices made = installAccountServices(dir.path(), QSize(1024, 768), &quits);
    server = std::move(made.server);
    transport = made.transport;

    Global::setOverlayBackend(&overlay);
    Global::stage = stage.stage();
    // As the login screen fits its skin to this stage (1024 / 1920 against 768 / 960).
    Global::UI_SCALE = 0.8;
    ui = std::make_unique<qxtest::UiPack>(2);
    Global::addEventListener(Mode::SHOWTEXT, &listener,
                             [this](const ObjEvent &e) { textRequests << e.obj.value<TextInputRequest>(); });
    Global::addEventListener(Mode::CHANGE_MODE, &listener, [this](const ObjEvent &e) {
        modeChanges << e.obj.value<ModeChangeRequest>().model;
        modeObjects << e.obj.value<ModeChangeRequest>().obj;
    });
    Global::addEventListener(Mode::INIT_SOCKET, &listener, [this](const ObjEvent &) { ++initSockets; });
    MusicBox::getInstance()->initMusicBox();
}

AccountFixture::~AccountFixture()
{
    // The bus handlers capture this fixture, so the bus is cleared before anything they use goes
    // away.
    Global::gevent().clear();
    // Screens still on the stage go with it; what they disposed goes now.
    stage.gpu()->removeChildren(true);
    // No event loop is running here, so pending deleteLater() calls are carried out by hand while
    // the packs and the server still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Comm::reset();
    packs.reset();
    ui.reset();
    // The transport is still alive at this point: the services member tears it down after this
    // body. Its idle connections are closed before their server goes.
    transport->clearConnectionCache();
    server.reset();
    MusicBox::reset();
    OverlayLibrary::reset();
    FileHandler::reset();
    Global::reset();
}

namespace {

std::unique_ptr<engine::assets::AssetManager> loadPacks(const QStringList &names)
{
    auto manager = std::make_unique<engine::assets::AssetManager>(2);
    QEventLoop loop;
    QObject::connect(manager.get(), &engine::assets::AssetManager::completed, &loop, &QEventLoop::quit);
    // Limits the wait to 30 seconds; the manager is returned then too, whether or not it has
    // finished.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    for (const QString &name : names)
        manager->enqueue(manager->packFolder(qxtest::appDir(), name));
    manager->loadQueue();
    // If loading ended inside loadQueue(), the completed signal has already passed, and entering
    // the loop would wait for the timer instead.
    if (manager->isLoading())
        loop.exec();
    return manager;
}

} // namespace

engine::display::Sprite *AccountFixture::loginSkin()
{
    // Assigning packs destroys the manager of a skin made earlier, so make one skin at a time.
    packs = loadPacks({"login"});
    Global::LOGIN_SWF = new engine::assets::AssetBuilder(packs->data("login"), packs.get(), packs.get());
    return Global::LOGIN_SWF->createSprite("spr_login");
}

engine::display::Sprite *AccountFixture::menuSkin()
{
    packs = loadPacks({"menu", "set"});
    Global::MENU_SWF = new engine::assets::AssetBuilder(packs->data("menu"), packs.get(), packs.get());
    Global::SET_SWF = new engine::assets::AssetBuilder(packs->data("set"), packs.get(), packs.get());
    return Global::MENU_SWF->createSprite("spr_menu");
}

void AccountFixture::advance(double seconds)
{
    constexpr double frame = 1.0 / 60;
    // The last step is shortened to end exactly on time: 0.02 s runs as one frame of 1/60 s and
    // one of about 0.0033 s. The small tolerance keeps rounding errors from adding an almost empty
    // frame.
    for (double t = 0; t < seconds - 1e-9; t += frame) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        stage.advance(std::min(frame, seconds - t));
    }
}

bool AccountFixture::waitFor(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    // The condition is tested before the deadline, so a result that arrives in the last turn still
    // counts.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

bool AccountFixture::settle()
{
    return waitFor([] { return !Comm::isPending(); });
}

void AccountFixture::signIn(const QString &cardNo)
{
    // Both sides must know the card: the server opens the session, and the app's global names the
    // pupil.
    server->accounts().openSession(cardNo);
    Global::cardNo = cardNo;
}

void AccountFixture::tap(const engine::display::DisplayObject *object)
{
    stage.tap(object);
}

void AccountFixture::press(const engine::display::DisplayObject *object)
{
    stage.press(object);
}

void AccountFixture::release(const engine::display::DisplayObject *object)
{
    stage.release(object);
}

void AccountFixture::type(engine::display::TextField *field, const QString &text)
{
    stage.press(field);
    stage.release(field);
    // The event carries only the text, not the field, so the touch before it is what selects the
    // receiver.
    Global::dispatchEvent(QStringLiteral("focusOut"), text);
}

void AccountFixture::trigger(engine::display::DisplayObject *button)
{
    if (button)
        button->dispatchEventWith(engine::display::Button::Triggered, {}, true);
}

QStringList AccountFixture::requests() const
{
    QStringList out;
    // Entries with the method "FRAME" are left out. The selector follows the page after a space,
    // and a request without one is listed by its page alone.
    for (const devserver::LoggedRequest &r : server->requestLog())
        if (r.method != QLatin1String("FRAME"))
            out << (r.selector.isEmpty() ? r.page : r.page + QLatin1Char(' ') + r.selector);
    return out;
}

int AccountFixture::count(const QString &request) const
{
    // Whole entries are compared: "Userinfo.aspx" does not count "Userinfo.aspx sel".
    return int(requests().count(request));
}

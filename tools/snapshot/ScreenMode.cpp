// --mode login|menu [--popup NAME] [--screen WxH] [--scale 1|2] OUT.png: a mode's screen as the
// running app shows it, with the stand-in servers' demo content: the real app frame (1280 x 800 by
// default), talking to an in-process qxdevserver, on a manual clock that runs the screens' tweens
// to their end.
#include "SnapshotMode.h"

#include "CommandLine.h"
#include "DevServer.h"
#include "Global.h"
#include "MEvent/Mode.h"
#include "QXMain.h"
#include "comm/Comm.h"
#include "comp/CoachPopup.h"
#include "comp/Guidance.h"
#include "comp/Login.h"
#include "comp/Menu.h"
#include "comp/Setting.h"
#include "overlay/OverlayLibrary.h"
#include "tool/FileHandler.h"
#include "tool/MusicBox.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/device/Device.h"
#include "engine/device/Storage.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/net/QtTransport.h"
#include "engine/net/Transport.h"
#include "engine/services/Services.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <QTextStream>

using engine::services::Services;

namespace {

const QStringList kLoginPopups = {"register", "agreement", "registerSucc"};
// The digit in the guide names is read as the page number further down, so a new guide entry has
// to keep that form.
const QStringList kMenuPopups = {"coach",    "setting",     "setting-page2", "setting-system", "avatar",
                                 "picklist", "setting-new", "guide-1",       "guide-2",        "guide-3",
                                 "guide-4",  "guide-5",     "guide-6",       "guide-7"};

// Keeps two kinds of time moving together: the manual clock that drives the tweens, and the event
// loop, which brings network answers in real time. It holds the clock by reference, so the clock
// must outlive it.
class Driver
{
public:
    explicit Driver(engine::anim::Clock &clock) : m_clock(clock) {}

    // Frames of the manual clock with the event loop turning in between (answers, file reads).
    void run(double seconds)
    {
        // Counts animation time, not real time: 0.3 s is about 18 frames of 1/60 s, which may pass
        // much faster than that on the wall.
        for (double t = 0; t < seconds; t += kFrame) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            m_clock.advance(kFrame);
        }
    }
    // The condition is tested before the first frame, so one that already holds costs no time. The
    // limit is in real milliseconds, because an answer from the server takes real time however
    // fast the manual clock runs. False means the limit was reached.
    bool runUntil(const std::function<bool()> &done, int wallMs = 20000)
    {
        QElapsedTimer wall;
        wall.start();
        while (!done()) {
            if (wall.elapsed() > wallMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            m_clock.advance(kFrame);
        }
        return true;
    }
    // Until the request channel is idle, then a little longer for what the answer starts.
    bool settle()
    {
        // With no request pending this returns at once, so a caller must first let the clock reach
        // the point where the request is sent. The short run afterwards gives a follow-up request
        // time to start, which is why chained requests are met with one settle each.
        const bool ok = runUntil([] { return !Comm::isPending(); });
        run(0.3);
        return ok;
    }

private:
    static constexpr double kFrame = 1.0 / 60;
    engine::anim::Clock &m_clock;
};

// A tap at the middle of a display object, as a finger gives it.
void tap(engine::display::Stage &stage, const engine::display::DisplayObject *object)
{
    // The touch goes through the stage, so the point has to be in the overlay's coordinates and
    // not in the object's own. Began and Ended share the touch id and the point, which makes them
    // a tap and not a drag.
    const QPointF at = engine::display::Stage::overlayRectOf(object, object->bounds(object)).center();
    stage.injectTouch(0, engine::display::TouchPhase::Began, at);
    stage.injectTouch(0, engine::display::TouchPhase::Ended, at);
}

// For what goes wrong while running: it prints the message and hands back the exit status, which
// the caller has to return. Wrong options go to cli::fail instead.
int fail(const QString &what)
{
    QTextStream(stderr) << "qxsnapshot: " << what << "\n";
    return 1;
}

int runScreen(const QCommandLineParser &parser, const QString &out)
{
    const QString mode = parser.value(QStringLiteral("mode"));
    const QString popup = parser.value(QStringLiteral("popup"));
    const QSize kScreen = qxsnapshot::screenOption(parser, QSize(1280, 800));
    const int scale = cli::integer(parser, QStringLiteral("scale"), 1, 2, 2);
    const QStringList &popups = mode == Mode::LOGIN ? kLoginPopups : kMenuPopups;
    // An empty popup is allowed and means the plain screen.
    if (!popup.isEmpty() && !popups.contains(popup))
        cli::fail(QStringLiteral("--mode %1 takes --popup %2, not '%3'").arg(mode, popups.join('|'), popup));

    // The snapshot keeps nothing: its store and its pupils live in folders of its own.
    QTemporaryDir storage;
    Services::storage().setPrivateDir(storage.path());
    // Stands in for the secret store. Both functions below hold it by reference, so it must stay
    // alive until FileHandler is reset at the end.
    QHash<QString, QString> secrets;
    FileHandler::setSecrets(
        {[&secrets](const QString &key) { return secrets.value(key); },
         [&secrets](const QString &key, const QString &value) { secrets.insert(key, value); }});
    // The sizes and the asset scale are set before the stage and the app are built, so that the
    // app starts out with them.
    Services::device().setFullScreenSize(kScreen);
    Services::device().setWindowSize(kScreen);
    Services::device().setAssetScale(scale);
    Services::setTransport(std::make_unique<engine::net::QtTransport>());

    devserver::Options options;
    // Port 0 lets the system pick a free port, so a server that is already running does not get in
    // the way. The real addresses are known only after the start, and so are read back from the
    // server below.
    options.apiPort = options.farmPort = options.chatPort = 0;
    options.dataFolder = storage.filePath(QStringLiteral("server"));
    devserver::DevServer server(options);
    QString error;
    if (!server.start(&error))
        return fail(error);
    Services::servers().apiBase = server.apiBase().toString();
    Services::servers().farmBase = server.farmBase().toString();
    Services::servers().chatPort = server.chatPort();

    const bool guide = popup.startsWith(QStringLiteral("guide-"));
    // The pupil without a profile is needed for setting-new alone; every other menu picture uses
    // 10001.
    const QString pupil =
        popup == QStringLiteral("setting-new") ? QStringLiteral("10002") : QStringLiteral("10001");
    // The name and password are stored beforehand, so that the login screen can sign in without
    // any typing. The tip mark is left out only for the guide pictures, as the guide is expected
    // to show by itself when it is missing.
    if (mode == Mode::MENU) {
        FileHandler::save(QStringLiteral("userName"), pupil);
        secrets.insert(QStringLiteral("passWord"), QStringLiteral("123456"));
        if (!guide)
            FileHandler::save(Guidance::ISTIP, QStringLiteral("1"));
    }

    engine::anim::Clock clock(engine::anim::Clock::Mode::Manual);
    engine::anim::Juggler juggler(&clock);
    engine::anim::Juggler::setMain(&juggler);
    Driver drive(clock);
    int status = 0;
    {
        engine::display::Stage stage(kScreen);
        auto *main = new QXMain(&stage);
        // Makes a condition for runUntil. The null check matters in the first frames, when the
        // loading part may not exist yet.
        auto screenIs = [main](const QString &m) {
            return [main, m] { return main->appLoading() && main->appLoading()->screenMode() == m; };
        };
        // Both modes start here, since the menu too is reached by signing in from the login
        // screen.
        if (!drive.runUntil(screenIs(Mode::LOGIN)))
            return fail(QStringLiteral("the login screen did not come"));
        auto *login = qobject_cast<Login *>(main->appLoading()->screen());
        // The opening tween, then the configuration fetched 1.3 s after it began.
        drive.run(1.5);
        // The run before this has to pass the 1.3 s mark: settling earlier would find no request
        // pending and return before the configuration was even asked for.
        drive.settle();

        if (mode == Mode::LOGIN) {
            if (popup == QStringLiteral("register"))
                login->showRegisterPanel(true);
            if (popup == QStringLiteral("agreement")) {
                login->showRegisterPanel(true);
                login->openAgreement();
                // The agreement's text is there only some time after the panel is opened, so its
                // presence is what is waited for, not a fixed time.
                drive.runUntil([login] { return login->agreementText() != nullptr; });
            }
            if (popup == QStringLiteral("registerSucc"))
                login->showRegisterSucc();
            drive.run(1.2);
        } else {
            login->signIn();
            if (!drive.runUntil(screenIs(Mode::MENU)))
                return fail(QStringLiteral("the sign-in did not reach the menu"));
            auto *menu = qobject_cast<Menu *>(main->appLoading()->screen());
            drive.run(1.2);
            drive.settle();
            if (popup == QStringLiteral("setting-new")) {
                // The settings panel is not opened here: for a pupil without a profile the menu
                // brings it up by itself, and the code waits for it.
                drive.runUntil([menu] { return menu->setting() != nullptr; });
                drive.run(1.2);
                drive.settle();
            } else if (guide) {
                if (!drive.runUntil([menu] { return menu->guidance() != nullptr; }))
                    return fail(QStringLiteral("the guide did not show"));
                drive.run(1.2);
                // The prefix "guide-" has six characters, so guide-3 leaves "3", and page numbers
                // start at 0, which makes it page 2.
                menu->guidance()->showPage(popup.mid(6).toInt() - 1);
                drive.run(0.3);
            } else if (popup == QStringLiteral("coach")) {
                menu->openCoach();
                drive.run(1.2);
                drive.settle();
            } else if (!popup.isEmpty()) {
                // The remaining names all start from the settings panel, and the plain setting
                // stops there. The panel's data has to arrive before a page, a tab or a field is
                // touched.
                menu->openSetting();
                drive.run(1.2);
                // The record, the grades and the editions, one after the other.
                for (int i = 0; i < 3; ++i)
                    drive.settle();
                Setting *setting = menu->setting();
                if (popup == QStringLiteral("setting-page2"))
                    setting->showPage(2);
                if (popup == QStringLiteral("setting-system"))
                    setting->showSystemTab();
                if (popup == QStringLiteral("avatar")) {
                    setting->openPhotoPanel();
                    drive.run(0.3);
                }
                if (popup == QStringLiteral("picklist")) {
                    // Opens the list through a real tap on the grade field, so it depends on the
                    // panel having finished its tween and the field being in its final place.
                    tap(stage, setting->field(QStringLiteral("gradeTxt")));
                    drive.run(0.8);
                }
                drive.run(0.3);
            }
        }
        // A failed save is only noted, so that the clean-up below still runs before the status is
        // returned.
        if (!qxsnapshot::savePng(stage.renderImage(), out))
            status = 1;
    }
    // The stage is gone by now, as its block has ended. What is left is shared state that would
    // outlast this function, including the secret functions that refer to the local table.
    engine::anim::Juggler::setMain(nullptr);
    Global::reset();
    OverlayLibrary::reset();
    MusicBox::reset();
    FileHandler::reset();
    return status;
}

} // namespace

// Both screens share one function, which reads --mode again to tell them apart.
QX_SNAPSHOT_SCREEN("login",
                   "the login screen (--popup register, agreement or registerSucc; --screen WxH, default "
                   "1280x800; --scale 1|2, the asset scale, default 2).",
                   runScreen, "popup", "screen", "scale");
QX_SNAPSHOT_SCREEN("menu",
                   "the main menu of the demo pupil 10001 (--popup coach, setting, setting-page2, "
                   "setting-system, avatar, picklist, setting-new (pupil 10002 without a profile), "
                   "guide-1 to guide-7; --screen WxH, default 1280x800; --scale 1|2, default 2).",
                   runScreen, "popup", "screen", "scale");

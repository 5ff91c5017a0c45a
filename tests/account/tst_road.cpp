#include "AccountFixture.h"
#include "DevServer.h"
#include "Global.h"
#include "MEvent/Mode.h"
#include "QXMain.h"
#include "comm/Comm.h"
#include "comp/Guidance.h"
#include "comp/Login.h"
#include "comp/Menu.h"
#include "comp/Setting.h"
#include "comp/UserInfo.h"
#include "game/farm/FarmMain.h"
#include "game/farm/UI/icos/ICOID.h"
#include "game/farm/events/UIEvent.h"
#include "overlay/OverlayLibrary.h"
#include "tool/FileHandler.h"
#include "tool/MusicBox.h"

#include "support/Fakes.h"
#include "support/StageFixture.h"
#include "support/SuiteRunner.h"
#include "support/TestEnv.h"

#include "engine/device/Device.h"
#include "engine/device/Storage.h"
#include "engine/display/Button.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/display/TextInput.h"
#include "engine/net/QtTransport.h"
#include "engine/services/Services.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFocusEvent>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using GpuButton = engine::display::Button;
using engine::display::Sprite;
using engine::display::TextField;
using engine::services::Services;

namespace {

// The whole app (QXMain, the mode switch, the app's screens, its text-input field, notices and
// chat connection) on a 1280 x 800 screen and a manual clock, against the stand-in servers
// (main API, farm and chat) on loopback, over the real transport.
struct Road
{
    Road() : stage(QSize(1280, 800))
    {
        AccountServices made = installAccountServices(dir.path(), QSize(1280, 800), &quits);
        server = std::move(made.server);
        transport = made.transport;
    }
    ~Road()
    {
        delete main.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Comm::reset();
        transport->clearConnectionCache();
        server.reset();
        Global::reset();
        OverlayLibrary::reset();
        MusicBox::reset();
        FileHandler::reset();
    }

    void start() { main = new QXMain(stage.stage()); }

    // The clock runs frame by frame with the event loop turning, until `done`.
    bool runUntil(const std::function<bool()> &done, int ms = 20000)
    {
        QDeadlineTimer deadline(ms);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            stage.advance(1.0 / 60);
        }
        return true;
    }
    // The event loop turns, the clock standing still.
    bool waitFor(const std::function<bool()> &done, int ms = 10000)
    {
        QDeadlineTimer deadline(ms);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }
    void run(double seconds)
    {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            stage.advance(1.0 / 60);
        }
    }
    // Until the request channel has its answer, and a moment for what the answer starts.
    bool settle()
    {
        const bool ok = runUntil([] { return !Comm::isPending(); });
        run(0.1);
        return ok;
    }
    bool screenIs(const QString &mode)
    {
        return runUntil(
            [this, mode] { return main->appLoading() && main->appLoading()->screenMode() == mode; });
    }
    template <typename T> T *screen() const { return qobject_cast<T *>(main->appLoading()->screen()); }

    // A finger on the field, then typing into the app's own text-input field and leaving it.
    void type(TextField *field, const QString &text)
    {
        stage.tap(field);
        engine::display::TextInput *input = main->textInput();
        QVERIFY(input->isOpen());
        input->lineEdit()->setText(text);
        QFocusEvent leave(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(input->widget(), &leave);
    }

    QStringList requests() const
    {
        QStringList out;
        for (const devserver::LoggedRequest &r : server->requestLog())
            out << (r.method == QLatin1String("FRAME") ? QStringLiteral("chat ") + r.page
                    : r.selector.isEmpty()             ? r.page
                                                       : r.page + QLatin1Char(' ') + r.selector);
        return out;
    }
    int count(const QString &request) const { return int(requests().count(request)); }
    devserver::LoggedRequest last(const QString &page) const
    {
        devserver::LoggedRequest found;
        for (const devserver::LoggedRequest &r : server->requestLog())
            if (r.page == page)
                found = r;
        return found;
    }
    bool chatAnnounced() const
    {
        for (const devserver::LoggedRequest &r : server->requestLog())
            if (r.method == QLatin1String("FRAME"))
                return true;
        return false;
    }

    QTemporaryDir dir;
    engine::services::Services::Scope services;
    qxtest::StageFixture stage;
    QHash<QString, QString> &secrets = accountSecrets();
    engine::net::QtTransport *transport = nullptr;
    std::unique_ptr<devserver::DevServer> server;
    QPointer<QXMain> main;
    int quits = 0;
};

template <typename T> T *part(Sprite *skin, const QString &path)
{
    return skin->child<T>(path);
}

} // namespace

// The road of a sign-in through the running app: start, login screen, a typed sign-in, the menu
// with the pupil's record and the chat connection, the guide, the farm and back, a profile save, a
// switch of account and the next pupil, who has no profile yet.
class TestRoad : public QObject
{
    Q_OBJECT
private slots:
    void signInToTheMenuAndBack()
    {
        Road r;
        r.start();
        QVERIFY(r.screenIs(Mode::LOGIN));
        Login *login = r.screen<Login>();
        QVERIFY(login);
        // The configuration is fetched once, 1.3 s after the screen came.
        QVERIFY(r.runUntil([&] { return r.count("Config.txt") == 1 && !Comm::isPending(); }));
        r.settle();
        QVERIFY(Global::config);

        Sprite *panel = part<Sprite>(login->skin(), "spr_loginPanel");
        r.type(part<TextField>(panel, "inputUserName"), "10001");
        r.type(part<TextField>(panel, "inputPassWord"), "123456");
        QCOMPARE(part<TextField>(panel, "inputPassWord")->text(), QStringLiteral("******"));
        // Remembered for the next start: the name in the store, the password protected only.
        QCOMPARE(FileHandler::load("userName"), QStringLiteral("10001"));
        QCOMPARE(r.secrets.value("passWord"), QStringLiteral("123456"));
        r.stage.tap(part<GpuButton>(panel, "loginBtn"));
        QCOMPARE(Global::cardNo, QStringLiteral("10001"));

        QVERIFY(r.screenIs(Mode::MENU));
        QCOMPARE(r.last("Login.aspx").record.value("PhoneNum").toString(), QStringLiteral("10001"));
        QCOMPARE(r.last("Login.aspx").record.value("SessionId").toString(),
                 QStringLiteral("00000000-0000-0000-0000-000000000000"));
        Menu *menu = r.screen<Menu>();
        QVERIFY(menu);
        // When the menu's opening tween has ended, the panel loads the record and the chat starts.
        QVERIFY(r.runUntil([&] { return Global::userinfo.has_value(); }));
        QCOMPARE(menu->userInfo()->nameTxt()->text(), QStringLiteral("小明"));
        QVERIFY(r.runUntil([&] { return r.chatAnnounced(); }));
        QVERIFY(r.count("Userinfo.aspx sel") >= 1);
        // The first record of the run brings the guide.
        QVERIFY(r.runUntil([&] { return menu->guidance() != nullptr; }));
        r.run(Global::TS_GAP + 0.1);
        r.stage.tap(menu->guidance()->skin()->child<GpuButton>("closeBtn"));
        QVERIFY(!menu->guidance());

        // The heartbeat runs while the pupil is signed in (its timing has tests of its own).
        const int beats = r.count("Userinfo.aspx Up");
        r.run(AppLoading::HEARTBEAT_EVERY + 0.5);
        QVERIFY(r.waitFor([&] { return r.count("Userinfo.aspx Up") > beats; }));
        QCOMPARE(r.last("Userinfo.aspx").record.value("CardNo").toString(), QStringLiteral("10001"));

        // The farm button leads to the farm, whose exit comes back to a menu of the same pupil.
        r.stage.tap(part<GpuButton>(menu->skin(), "edenBtn"));
        QVERIFY(r.screenIs(Mode::FARM));
        QVERIFY(r.screen<FarmMain>());
        r.run(2);
        Global::dispatchEvent(UIEvent::DATA, ICOID::EXIT);
        QVERIFY(r.screenIs(Mode::MENU));
        menu = r.screen<Menu>();
        QVERIFY(r.runUntil([&] { return menu->userInfo()->nameTxt()->text() == QStringLiteral("小明"); }));
        r.settle();
        QVERIFY(!menu->guidance()); // once per run

        // The head opens the settings; a new nickname saved reloads the record.
        r.stage.tap(menu->userInfo()->head());
        QVERIFY(menu->setting());
        Setting *setting = menu->setting();
        r.run(Global::TS_GAP + 0.1);
        QVERIFY(
            r.runUntil([&] { return r.count("StudentSetting.aspx getVersion") == 1 && !Comm::isPending(); }));
        r.settle();
        QCOMPARE(setting->field("nickTxt")->text(), QStringLiteral("小明"));
        r.type(setting->field("nickTxt"), "明明");
        QCOMPARE(setting->field("nickTxt")->text(), QStringLiteral("明明"));
        const int loads = r.count("Userinfo.aspx sel");
        r.stage.tap(setting->skin()->child<GpuButton>("saveBtn"));
        QVERIFY(r.runUntil([&] { return r.count("Userinfo.aspx sel") == loads + 1 && !Comm::isPending(); }));
        r.settle();
        QCOMPARE(r.last("Userinfo.aspx").record.value("Fun").toString(), QStringLiteral("sel"));
        QVERIFY(!menu->setting());
        QCOMPARE(Global::userinfo->value("Nickname").toString(), QStringLiteral("明明"));
        QCOMPARE(menu->userInfo()->nameTxt()->text(), QStringLiteral("明明"));
        QVERIFY(!menu->guidance()); // once per run

        // Switching account: the pupil is signed out at once, the login screen comes back and
        // fetches no configuration.
        r.stage.tap(menu->userInfo()->head());
        setting = menu->setting();
        r.run(Global::TS_GAP + 0.1);
        r.settle();
        r.stage.tap(setting->skin()->child<GpuButton>("systemBtn"));
        r.stage.tap(setting->skin()->child<GpuButton>("switchBtn"));
        QVERIFY(r.screenIs(Mode::LOGIN));
        QVERIFY(!Global::userinfo);
        QVERIFY(r.runUntil([&] { return r.count("Exit.aspx") == 1; }));
        QCOMPARE(r.last("Exit.aspx").record.value("CardNo").toString(), QStringLiteral("10001"));
        login = r.screen<Login>();
        panel = part<Sprite>(login->skin(), "spr_loginPanel");
        QCOMPARE(part<TextField>(panel, "inputUserName")->text(), QStringLiteral("10001"));
        r.run(2);
        QCOMPARE(r.count("Config.txt"), 1);

        // The next pupil has no profile: the settings popup opens instead of the record.
        r.type(part<TextField>(panel, "inputUserName"), "10002");
        r.stage.tap(part<GpuButton>(panel, "loginBtn"));
        QVERIFY(r.screenIs(Mode::MENU));
        menu = r.screen<Menu>();
        QVERIFY(r.runUntil([&] { return menu->setting() != nullptr; }));
        QVERIFY(!Global::userinfo);
        QVERIFY(Global::is_init);
        r.run(Global::TS_GAP + 0.1);
        r.settle();
        QCOMPARE(r.last("StudentSetting.aspx").selector, QStringLiteral("getGrade"));
        QCOMPARE(menu->setting()->field("nameTxt")->text(), Mode::NAME_NULL);
        QCOMPARE(r.quits, 0);
    }
};

std::unique_ptr<QObject> makeRoadTests()
{
    return std::make_unique<TestRoad>();
}

#include "tst_road.moc"

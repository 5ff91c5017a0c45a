#include "FrameFixture.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "comm/Comm.h"

#include "support/ChatServerFixture.h"
#include "support/HttpServerFixture.h"

#include "engine/anim/Clock.h"
#include "engine/net/QtTransport.h"
#include "engine/net/ServerSettings.h"
#include "engine/services/Services.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

using engine::services::Services;
using qxtest::HttpServerFixture;

namespace {

// The real transport, counting the heartbeats it is handed as they are handed over.
class CountingTransport : public engine::net::QtTransport
{
public:
    engine::net::Request *fetchText(const engine::net::HttpRequest &request) override
    {
        if (QJsonDocument::fromJson(request.value.value_or(QString()).toUtf8()).object().value("Fun") ==
            QLatin1String("Up")) {
            ++heartbeats;
        }
        return QtTransport::fetchText(request);
    }
    int heartbeats = 0;
};

// The app frame against a loopback main API server that counts the heartbeats it receives.
struct HeartbeatFixture : FrameFixture
{
    HeartbeatFixture()
    {
        server.route("Userinfo.aspx", [this](const HttpServerFixture::Logged &r) {
            const QJsonObject record = QJsonDocument::fromJson(r.value.toUtf8()).object();
            if (r.method == "POST" && record.value("Fun") == QLatin1String("Up"))
                cards << record.value("CardNo").toString();
            return HttpServerFixture::Answer::text(QStringLiteral("{\"SID\":104}"));
        });
        QVERIFY(server.start());
        engine::net::ServerSettings settings;
        settings.setApiBase(server.baseUrl());
        Services::setServers(settings);
        auto t = std::make_unique<CountingTransport>();
        transport = t.get();
        Services::setTransport(std::move(t));
    }
    ~HeartbeatFixture()
    {
        transport->clearConnectionCache();
        server.stop();
    }

    double now() const { return stage.clock()->now(); }
    // Runs the clock to `time` (seconds of the fixture's clock).
    void runTo(double time) { advance(time - now()); }

    HttpServerFixture server;
    CountingTransport *transport = nullptr;
    QStringList cards;
};

} // namespace

// The user-info heartbeat: one timer, every 120 s from the first showing of the menu, stopped by
// the login screen, started anew by the next sign-in.
class TestHeartbeat : public QObject
{
    Q_OBJECT
private slots:
    void oneTimerFromTheFirstMenu()
    {
        HeartbeatFixture f;
        f.start();
        Global::cardNo = QStringLiteral("10001");
        f.runTo(500); // the login screen: no heartbeat
        QCOMPARE(f.transport->heartbeats, 0);

        f.switchTo(Mode::MENU);
        const double first = f.now();
        QVERIFY(f.loading()->isHeartbeatRunning());
        // Menu, practice, menu, practice, menu: still the one timer of the first menu.
        for (const QString &mode : {Mode::PRATICE, Mode::MENU, Mode::PRATICE, Mode::MENU}) {
            f.advance(20);
            f.switchTo(mode);
        }
        f.runTo(first + AppLoading::HEARTBEAT_EVERY - 0.01);
        QCOMPARE(f.transport->heartbeats, 0);
        f.runTo(first + AppLoading::HEARTBEAT_EVERY + 0.01);
        QCOMPARE(f.transport->heartbeats, 1);
        f.runTo(first + 3 * AppLoading::HEARTBEAT_EVERY + 0.01);
        QCOMPARE(f.transport->heartbeats, 3);
        QVERIFY(f.server.waitForRequests(3));
        QCOMPARE(f.cards, (QStringList{"10001", "10001", "10001"}));
        const HttpServerFixture::Logged &sent = f.server.log().first();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.path, QStringLiteral("Userinfo.aspx"));

        // Switching account: the login screen stops it.
        f.switchTo(Mode::LOGIN);
        QVERIFY(!f.loading()->isHeartbeatRunning());
        f.advance(10 * AppLoading::HEARTBEAT_EVERY);
        QCOMPARE(f.transport->heartbeats, 3);

        // The next sign-in starts a new one, counted from its own first menu.
        Global::cardNo = QStringLiteral("10002");
        f.switchTo(Mode::MENU);
        const double second = f.now();
        f.runTo(second + AppLoading::HEARTBEAT_EVERY - 0.01);
        QCOMPARE(f.transport->heartbeats, 3);
        f.runTo(second + AppLoading::HEARTBEAT_EVERY + 0.01);
        QCOMPARE(f.transport->heartbeats, 4);
        QVERIFY(f.server.waitForRequests(4));
        QCOMPARE(f.cards.last(), QStringLiteral("10002"));
    }

    // The heartbeat goes on its own transfer: a request of the channel that is pending meanwhile is
    // not abandoned, and its answer is not read.
    void beatsOnItsOwnTransfer()
    {
        HeartbeatFixture f;
        f.start();
        Global::cardNo = QStringLiteral("10001");
        f.switchTo(Mode::MENU);
        f.server.route("Exit.aspx",
                       HttpServerFixture::Answer::text(QStringLiteral("{\"SID\":\"103\"}")).held());
        bool signedOut = false;
        RequestCallbacks callbacks;
        callbacks.onSucc = [&](const QVariant &) { signedOut = true; };
        Comm::server_comm(COMM_URL::EXIT, callbacks, {QJsonObject{{"CardNo", Global::cardNo}}}, false);
        QVERIFY(f.server.waitForRequests(1));
        f.loading()->updateLogin();
        QVERIFY(f.server.waitForRequests(2));
        QCOMPARE(f.cards, QStringList{"10001"});
        f.server.releaseAll();
        QTRY_VERIFY(signedOut);
        Comm::reset();
    }
};

// The app's own chat connection, made by the mode switch: connected for the pupil at the menu's
// "initSocket", closed when the login screen shows.
class TestChatConnection : public QObject
{
    Q_OBJECT
private slots:
    void connectedAtTheMenuClosedAtTheLogin()
    {
        qxtest::ChatServerFixture chatServer;
        QVERIFY(chatServer.start());
        FrameFixture f;
        engine::net::ServerSettings settings;
        settings.chatHost = QStringLiteral("127.0.0.1");
        settings.chatPort = chatServer.port();
        Services::setServers(settings);
        f.realChat = true;
        f.start();
        Global::cardNo = QStringLiteral("10001");
        Global::userinfo = QJsonObject{{"CardNo", "10001"}, {"Name", "小明"}};
        f.switchTo(Mode::MENU);
        Global::dispatchEvent(Mode::INIT_SOCKET);
        QVERIFY(f.loading()->chat());
        QVERIFY(chatServer.waitForClient());
        QTRY_VERIFY(f.loading()->chat()->connected());
        QVERIFY(chatServer.waitForReceived(1));
        QTRY_VERIFY(chatServer.received().contains("10001"));

        f.switchTo(Mode::LOGIN);
        QVERIFY(!f.loading()->chat()->connected());
        QTRY_VERIFY(!chatServer.hasClient());
    }
};

std::unique_ptr<QObject> makeTestChatConnection()
{
    return std::make_unique<TestChatConnection>();
}

std::unique_ptr<QObject> makeTestHeartbeat()
{
    return std::make_unique<TestHeartbeat>();
}

#include "tst_heartbeat.moc"

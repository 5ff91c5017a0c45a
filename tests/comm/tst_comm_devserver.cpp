/*
 * Runs sign-in, user record, sign-out and registration from end to end: server_comm sends through
 * the real Qt transport to a DevServer started inside the test. init() builds the fixture, the
 * transport and the server and takes the base addresses from the running server, and call() sends
 * one request and waits until its answer is handled. Several calls within a test share the same
 * state, so their order matters.
 */
#include "CommFixture.h"

#include "DevServer.h"
#include "Global.h"
#include "comm/COMM_URL.h"
#include "comm/Comm.h"
#include "tool/FileHandler.h"

#include "support/SuiteRunner.h"

#include "engine/net/QtTransport.h"
#include "engine/services/Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QTest>

// The road of a sign-in and a registration against the local stand-in servers.
class TestCommDevServer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void signInRoad();
    void refusedSignInAndNewAccount();

private:
    struct Result
    {
        int calls = 0;
        QVariant arg;
    };
    // Sends one request and waits for its answer, then returns how often onSucc ran and with what
    // argument. Zero calls is a valid result, used for refused requests.
    Result call(const QString &type, const QVariant &arg, bool errorNotice = true);

    std::unique_ptr<CommFixture> m_f;
    std::unique_ptr<devserver::DevServer> m_server;
    // Not owned: Services holds the transport, and this pointer serves only to clear its
    // connections in cleanup().
    engine::net::QtTransport *m_transport = nullptr;
};

void TestCommDevServer::init()
{
    m_f = std::make_unique<CommFixture>();
    m_transport = new engine::net::QtTransport;
    engine::services::Services::setTransport(std::unique_ptr<engine::net::Transport>(m_transport));
    devserver::Options options;
    // Port 0 asks the system for a free port, so the base addresses can be read only after
    // start().
    options.apiPort = options.farmPort = options.chatPort = 0;
    options.dataFolder = m_f->dir.path() + "/server";
    QDir().mkpath(options.dataFolder);
    m_server = std::make_unique<devserver::DevServer>(options);
    QString error;
    QVERIFY2(m_server->start(&error), qPrintable(error));
    engine::services::Services::servers().apiBase = m_server->apiBase().toString();
    engine::services::Services::servers().farmBase = m_server->farmBase().toString();
}

// The order matters: connections are dropped while the server still runs, and the server goes
// before the fixture, whose folder holds its data.
void TestCommDevServer::cleanup()
{
    m_transport->clearConnectionCache();
    m_server.reset();
    m_f.reset();
}

TestCommDevServer::Result TestCommDevServer::call(const QString &type, const QVariant &arg, bool errorNotice)
{
    Result r;
    RequestCallbacks cb;
    cb.onSucc = [&r](const QVariant &v) {
        ++r.calls;
        r.arg = v;
    };
    cb.onErrorNotice = errorNotice;
    cb.onGpuLayer = true;
    // The fixture counts closings over the whole test, so each call waits for the count to rise
    // above its own starting value, not above zero.
    const int hides = m_f->overlay.loadingHides;
    Comm::server_comm(type, cb, {arg});
    if (!CommFixture::waitFor([&] { return m_f->overlay.loadingHides > hides; }, 10000))
        qWarning("no answer");
    return r;
}

void TestCommDevServer::signInRoad()
{
    // The configuration, then the update check with it.
    QCOMPARE(call(COMM_URL::CONFIG, "Config.txt").calls, 1);
    QVERIFY(Global::config);
    QVERIFY(Global::config->value("tipContent").toString().contains("10001"));
    QCOMPARE(call(COMM_URL::UPDATEAPP, QJsonObject{{"AppId", Global::andAppID}, {"AppType", "1"}}).calls, 0);
    QVERIFY(m_f->overlay.notices.isEmpty());
    QCOMPARE(m_f->quits, 0);

    // Sign-in: the session id is kept in protected storage, never in the store's folder.
    Global::is_init = true;
    const QJsonObject login{
        {"PhoneNum", "10001"}, {"PassWord", "123456"}, {"SessionId", "00000000-0000-0000-0000-000000000000"}};
    const Result signedIn = call(COMM_URL::LOGIN, login);
    QCOMPARE(signedIn.calls, 1);
    // Success code 101 calls onSucc without argument; the session id goes to storage instead.
    QVERIFY(!signedIn.arg.isValid());
    QVERIFY(!Global::is_init);
    QVERIFY(!FileHandler::load("sessionId").isEmpty());
    QVERIFY(!QFile::exists(FileHandler::folderPath() + "/" + FileHandler::getFileName("sessionId")));

    // The user record arrives whole.
    const Result user = call(COMM_URL::USERINFO_ACCESS, QJsonObject{{"Fun", "sel"}, {"CardNo", "10001"}});
    QCOMPARE(user.calls, 1);
    QCOMPARE(user.arg.toJsonObject().value("SID").toString(), QStringLiteral("104"));

    // Signing out.
    QCOMPARE(call(COMM_URL::EXIT, QJsonObject{{"CardNo", "10001"}}).calls, 1);
    QVERIFY(m_f->overlay.notices.isEmpty());
}

void TestCommDevServer::refusedSignInAndNewAccount()
{
    const Result refused =
        call(COMM_URL::LOGIN, QJsonObject{{"PhoneNum", "10001"}, {"PassWord", "wrong1"}, {"SessionId", ""}});
    QCOMPARE(refused.calls, 0);
    QCOMPARE(m_f->overlay.noticeTexts(), QStringList{"账号不存在或密码错误"});

    // An account without a profile.
    QCOMPARE(
        call(COMM_URL::LOGIN, QJsonObject{{"PhoneNum", "10002"}, {"PassWord", "123456"}, {"SessionId", ""}})
            .calls,
        1);
    const Result fresh = call(COMM_URL::USERINFO_ACCESS, QJsonObject{{"Fun", "sel"}, {"CardNo", "10002"}});
    QCOMPARE(fresh.calls, 1);
    const QJsonObject record = fresh.arg.toJsonObject();
    // The fresh account gets code 302 with pk_parent and no other field, and this answer sets
    // is_init back to true after the sign-in cleared it.
    QCOMPARE(record.value("SID").toString(), QStringLiteral("302"));
    QVERIFY(record.contains("pk_parent"));
    QCOMPARE(record.size(), 2);
    QVERIFY(Global::is_init);

    // Registration: the first succeeds, the same name again is refused with the server's text.
    const QJsonObject reg{{"Fun", "zc"}, {"CardNo", "pupil777"}, {"pwd", "abc123"}};
    QCOMPARE(call(COMM_URL::REGISTER, reg).calls, 1);
    QCOMPARE(call(COMM_URL::REGISTER, reg).calls, 0);
    // Takes the last notice, since the refused sign-in above left its own in the list.
    QCOMPARE(m_f->overlay.noticeTexts().last(), QStringLiteral("账号已存在"));
}

QX_TEST_MAIN(QCoreApplication, TestCommDevServer)
#include "tst_comm_devserver.moc"

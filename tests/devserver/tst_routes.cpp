/*
 * Runs the complete server inside the test's own process and talks to its API and farm pages over
 * real sockets. A test sends a request, checks the answer, and then looks behind it into the
 * account store, the list of kept requests and the stored accounts file. Server, client and data
 * folder are new for each test function and data row. Because the server works on the test's
 * thread, it can answer only while the event loop runs, so waiting has to be done with calls that
 * keep the loop going.
 */
#include "DevServer.h"
#include "TestClients.h"

#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <algorithm>

using namespace devserver;
using devtest::HttpAnswer;
using qxtest::readFile;

namespace {

const QString kNoId = QStringLiteral("00000000-0000-0000-0000-000000000000");
const QString kDemo = QStringLiteral("10001");
// Has an account but no profile, so the record is answered with 302 and the parent's key, while
// kDemo has both. The two share one password.
const QString kDemoNoProfile = QStringLiteral("10002");
const QString kDemoPassword = QStringLiteral("123456");

// QJsonObject keeps its keys sorted, so the same record gives the same text whatever order it was
// written in.
QString jsonText(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

} // namespace

// The main API and farm servers over real HTTP on loopback, with a client that encodes like
// the app's transport.
class TestDevServerRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_data;
    // Stores its accounts in m_data's folder, so it must be destroyed before the folder is
    // removed.
    std::unique_ptr<DevServer> m_server;
    std::unique_ptr<devtest::HttpClient> m_client;

    // Replaces the running server with a new one on the same data folder, which the tests use as a
    // restart: stored accounts come back, sessions do not. With a log file named, the requests are
    // also written there.
    bool startServer(const QString &logFile = QString())
    {
        m_client->forget();
        m_server.reset();
        // The ports are 0 and chosen afresh, so a restarted server may listen elsewhere. Ask api()
        // and farmBase() again after a restart and keep no address from before it.
        m_server =
            std::make_unique<DevServer>(Options{0, 0, 0, m_data->path(), Content::builtInFolder(), logFile});
        m_server->keepRequests(100); // these tests read what arrived
        QString error;
        const bool ok = m_server->start(&error);
        if (!ok)
            qWarning() << error;
        return ok;
    }
    QUrl api() const { return m_server->apiBase(); }
    // Comes into being with the first stored change; on a new data folder it does not exist yet,
    // which refusesBadProfiles() builds on.
    QString dataFile() const { return QDir(m_data->path()).filePath("accounts.json"); }

    HttpAnswer get(const QString &page, const QJsonObject &record)
    {
        return m_client->get(api(), page, jsonText(record));
    }
    // This page takes its records by POST; a GET is refused with 405, see
    // refusesBadRequests_data().
    HttpAnswer userinfo(const QJsonObject &record)
    {
        return m_client->post(api(), "Userinfo.aspx", jsonText(record));
    }
    // A successful sign-in opens a session in the server, so calls to sel() for the same pupil
    // work from then on.
    HttpAnswer login(const QString &cardNo, const QString &password)
    {
        return get("Login.aspx", {{"PhoneNum", cardNo}, {"PassWord", password}, {"SessionId", kNoId}});
    }
    // Asks for the pupil's record. It needs an open session: without one the answer is 201, the
    // same as for an unknown account.
    HttpAnswer sel(const QString &cardNo) { return userinfo({{"Fun", "sel"}, {"CardNo", cardNo}}); }

    // Builds a profile that is accepted if the pupil is signed in and pkParent is the pupil's own;
    // the tests then spoil one key at a time. Grade and editions are looked up in the server's
    // content by position, for example entry 18 of the mathematics list, the last of 19, so their
    // ids are real ones. The name holds "+", "&", "%" and a space to show that the encoding keeps
    // them.
    QJsonObject profileFor(const QString &cardNo, const QString &pkParent)
    {
        const Content &content = m_server->content();
        return QJsonObject{{"Fun", "add"},
                           {"CardNo", cardNo},
                           {"Name", "李+小&明 %20"},
                           {"Gender", 1},
                           {"Nickname", "小李"},
                           {"Age", "8"},
                           {"Grade", content.grades().at(1).toObject().value("id")},
                           {"ParentName", "李大明"},
                           {"ParentGender", 0},
                           {"ParentPhone", "13900000000"},
                           {"Chinese", content.editions("chinese").at(3).toObject().value("id")},
                           {"Mathematics", content.editions("math").at(18).toObject().value("id")},
                           {"English", kNoId},
                           {"ImgId", "2"},
                           {"pk_parent", pkParent}};
    }
    // Read from the account store, so it is to be had without a session. A profile with another
    // parent key is turned down with 215.
    QString demoPkParent() { return m_server->accounts().find(kDemo)->pkParent; }

private slots:
    // startServer() calls the client at once, so the client has to be there before it.
    void init()
    {
        m_data = std::make_unique<QTemporaryDir>();
        m_client = std::make_unique<devtest::HttpClient>();
        QVERIFY(startServer());
    }
    // The client lets go of its connections while the server still exists, and the folder goes
    // last.
    void cleanup()
    {
        m_client->forget();
        m_server.reset();
        m_client.reset();
        m_data.reset();
    }

    void listensOnChosenPorts()
    {
        QVERIFY(m_server->apiPort() != 0);
        QVERIFY(m_server->farmPort() != 0);
        QVERIFY(m_server->chatPort() != 0);
        QCOMPARE(m_server->apiBase(), QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_server->apiPort())));
        // A port that is taken is an error, not a silent second choice.
        DevServer second(Options{m_server->apiPort(), 0, 0, m_data->path()});
        QString error;
        QVERIFY(!second.start(&error));
        QVERIFY(error.contains(QString::number(m_server->apiPort())));
    }

    // A row with a text compares the whole answer and ends there. The others are read as JSON: the
    // SID must match, with an empty one standing for no SID, and the listed keys must be present,
    // whatever their values. Rows can register the same name because each starts with its own data
    // folder.
    void answersGoodRequests_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("post");
        QTest::addColumn<QString>("value"); // null: no value at all
        QTest::addColumn<bool>("signedIn"); // the demo pupils have signed in first
        QTest::addColumn<QString>("sid");   // empty: the answer carries no SID
        QTest::addColumn<QString>("text");  // non-empty: the whole answer text
        QTest::addColumn<QStringList>("keys");

        const auto rec = [](const QJsonObject &o) { return jsonText(o); };
        const QString grade3 = QStringLiteral("6a000000-0000-4000-8000-000000000003");
        QTest::newRow("config") << "Config.txt" << false << QString() << false << ""
                                << "" << QStringList{"isUpdate", "isUpdate1", "tipContent", "updateContent"};
        QTest::newRow("update") << "UpdateApp.aspx" << false << rec({{"AppId", "38"}, {"AppType", "2"}})
                                << false << ""
                                << "" << QStringList{"status", "msg", "AppVersion", "AppUrl", "Title"};
        QTest::newRow("sign-in")
            << "Login.aspx" << false
            << rec({{"PhoneNum", kDemo}, {"PassWord", kDemoPassword}, {"SessionId", kNoId}}) << false << "101"
            << "" << QStringList{"sessionId"};
        // A wrong password and an unknown account are both answered with 201, so the answer does
        // not tell whether the account exists.
        QTest::newRow("sign-in, wrong password")
            << "Login.aspx" << false
            << rec({{"PhoneNum", kDemo}, {"PassWord", "1234567"}, {"SessionId", kNoId}}) << false << "201"
            << "" << QStringList{};
        QTest::newRow("sign-in, unknown account")
            << "Login.aspx" << false
            << rec({{"PhoneNum", "99999"}, {"PassWord", kDemoPassword}, {"SessionId", ""}}) << false << "201"
            << "" << QStringList{};
        QTest::newRow("register") << "Userinfo.aspx" << true
                                  << rec({{"Fun", "zc"}, {"CardNo", "pupil01"}, {"pwd", "abc123"}}) << false
                                  << ""
                                  << "成功!" << QStringList{};
        QTest::newRow("register, existing account")
            << "Userinfo.aspx" << true << rec({{"Fun", "zc"}, {"CardNo", kDemo}, {"pwd", "abc123"}}) << false
            << ""
            << "账号已存在" << QStringList{};
        const QString badName =
            QStringLiteral("用户名不符合规则，用户名由字母或数字组成，长度为6~12个字符。");
        const QString badPassword = QStringLiteral("密码不符合规则，密码由字母或数字组成，长度为6~20个字符");
        // One break of the rule each: an underscore, 5 characters, 13 characters, six Chinese
        // characters, a blank. The Chinese name has an allowed length, so it is its letters that
        // are refused.
        for (const char *name : {"abc_123", "abc12", "abcdefghijklm", "小明小明小明", "abc 123"}) {
            QTest::addRow("register, name %s", name)
                << "Userinfo.aspx" << true << rec({{"Fun", "zc"}, {"CardNo", name}, {"pwd", "abc123"}})
                << false << "" << badName << QStringList{};
        }
        // 5 characters, a sign that is neither letter nor digit, 21 characters, and an empty
        // password, which gets the same text as the others and not a status 400.
        for (const char *pwd : {"abc12", "abc+123", "abcdefghij0123456789x", ""}) {
            QTest::addRow("register, password %s", pwd)
                << "Userinfo.aspx" << true << rec({{"Fun", "zc"}, {"CardNo", "pupil02"}, {"pwd", pwd}})
                << false << "" << badPassword << QStringList{};
        }
        QTest::newRow("record") << "Userinfo.aspx" << true << rec({{"Fun", "sel"}, {"CardNo", kDemo}}) << true
                                << "104"
                                << "" << QStringList{"Name",        "Nickname",        "Gender",
                                                     "Age",         "Grade",           "GradeName",
                                                     "levels",      "golds",           "silverCoin",
                                                     "experience",  "integral",        "ImgId",
                                                     "Chinese",     "Mathematics",     "English",
                                                     "ChineseName", "MathematicsName", "EnglishName",
                                                     "ParentName",  "ParentPhone",     "pk_parent",
                                                     "pk_student"};
        QTest::newRow("record, no profile yet")
            << "Userinfo.aspx" << true << rec({{"Fun", "sel"}, {"CardNo", kDemoNoProfile}}) << true << "302"
            << "" << QStringList{"pk_parent"};
        QTest::newRow("record, not signed in")
            << "Userinfo.aspx" << true << rec({{"Fun", "sel"}, {"CardNo", kDemo}}) << false << "201"
            << "" << QStringList{};
        QTest::newRow("record, unknown account")
            << "Userinfo.aspx" << true << rec({{"Fun", "sel"}, {"CardNo", "99999"}}) << true << "201"
            << "" << QStringList{};
        QTest::newRow("heartbeat") << "Userinfo.aspx" << true << rec({{"Fun", "Up"}, {"CardNo", kDemo}})
                                   << true << "101"
                                   << "" << QStringList{};
        QTest::newRow("heartbeat, not signed in")
            << "Userinfo.aspx" << true << rec({{"Fun", "Up"}, {"CardNo", kDemo}}) << false << "201"
            << "" << QStringList{};
        QTest::newRow("grades") << "StudentSetting.aspx" << false << rec({{"Fun", "getGrade"}}) << false << ""
                                << "" << QStringList{"GradeList"};
        QTest::newRow("editions") << "StudentSetting.aspx" << false
                                  << rec({{"Fun", "getVersion"}, {"pk_Grade", grade3}}) << false << ""
                                  << "" << QStringList{"chineseList", "mathList", "englishList"};
        QTest::newRow("editions, unknown grade")
            << "StudentSetting.aspx" << false << rec({{"Fun", "getVersion"}, {"pk_Grade", kNoId}}) << false
            << "206"
            << "" << QStringList{};
        QTest::newRow("sign-out") << "Exit.aspx" << false << rec({{"CardNo", kDemo}}) << true << "103"
                                  << "" << QStringList{};
        // Signing out without a session gives the same 103, so a repeated sign-out does no harm.
        QTest::newRow("sign-out, not signed in")
            << "Exit.aspx" << false << rec({{"CardNo", kDemo}}) << false << "103"
            << "" << QStringList{};
    }
    void answersGoodRequests()
    {
        QFETCH(QString, page);
        QFETCH(bool, post);
        QFETCH(QString, value);
        QFETCH(bool, signedIn);
        QFETCH(QString, sid);
        QFETCH(QString, text);
        QFETCH(QStringList, keys);
        // The sessions are opened in the account store, so a row about one page does not depend on
        // the sign-in page.
        if (signedIn) {
            m_server->accounts().openSession(kDemo);
            m_server->accounts().openSession(kDemoNoProfile);
        }
        // A null text becomes no value at all, as for Config.txt. An empty text that is not null
        // would still be sent as a value.
        const HttpAnswer answer =
            post ? m_client->post(api(), page, value)
                 : m_client->get(api(), page, value.isNull() ? std::nullopt : std::optional<QString>(value));
        QVERIFY(answer.finished);
        QCOMPARE(answer.status, 200);
        // These answers are plain text and no JSON, so the checks below do not apply to them.
        if (!text.isEmpty()) {
            QCOMPARE(answer.text(), text);
            return;
        }
        const QJsonObject json = answer.json();
        QVERIFY2(!json.isEmpty(), answer.body.constData());
        // A missing SID reads as an empty text and so matches the rows that expect none; a code
        // that turns up unexpectedly fails here.
        QCOMPARE(json.value("SID").toString(), sid);
        for (const QString &key : keys)
            QVERIFY2(json.contains(key), qPrintable(key));
    }

    void answersWhatTheScreensRead()
    {
        QCOMPARE(
            m_client->get(api(), "UpdateApp.aspx", R"({"AppId":"38","AppType":"2"})").json().value("status"),
            QJsonValue(0));
        QVERIFY(!m_client->get(api(), "Config.txt").json().value("tipContent").toString().isEmpty());

        const QString session = login(kDemo, kDemoPassword).json().value("sessionId").toString();
        // 36 is the length of a UUID written with its four hyphens and without braces.
        QCOMPARE(session.size(), 36);
        QVERIFY(session != kNoId);
        // Each sign-in starts a new session.
        QVERIFY(login(kDemo, kDemoPassword).json().value("sessionId").toString() != session);

        // Works because the sign-ins above opened the session. The names of grade and editions
        // come ready in the record, next to their ids.
        const QJsonObject record = sel(kDemo).json();
        QCOMPARE(record.value("GradeName").toString(), QStringLiteral("三年级"));
        QCOMPARE(record.value("ChineseName").toString(), QStringLiteral("人教版"));
        QCOMPARE(record.value("MathematicsName").toString(), QStringLiteral("人教新改版"));
        QCOMPARE(record.value("EnglishName").toString(), QStringLiteral("人教PEP"));
        QVERIFY(!record.contains("password"));

        m_server->accounts().openSession(kDemoNoProfile);
        // The whole record is compared: without a profile the answer holds the code and the
        // parent's key and nothing else. The client needs that key to send the first profile.
        QCOMPARE(sel(kDemoNoProfile).json(),
                 (QJsonObject{{"SID", "302"},
                              {"pk_parent", m_server->accounts().find(kDemoNoProfile)->pkParent}}));
    }

    // One entry per edition name of each subject's table, ids unique.
    void listsEveryEdition()
    {
        const QJsonObject lists =
            get("StudentSetting.aspx",
                {{"Fun", "getVersion"}, {"pk_Grade", "6a000000-0000-4000-8000-000000000001"}})
                .json();
        QCOMPARE(lists.value("chineseList").toArray().size(), 4);
        QCOMPARE(lists.value("mathList").toArray().size(), 19);
        QCOMPARE(lists.value("englishList").toArray().size(), 47);
        QCOMPARE(lists.value("mathList").toArray().at(18).toObject().value("name").toString(),
                 QStringLiteral("沪教版"));
        QCOMPARE(lists.value("englishList").toArray().at(15).toObject().value("name").toString(),
                 QStringLiteral("湖南+山东教育出版社"));
        // One set for the three lists: a duplicate would be dropped, so a size of 4 + 19 + 47 = 70
        // proves the ids distinct across the subjects too.
        QSet<QString> ids;
        for (const char *list : {"chineseList", "mathList", "englishList"}) {
            for (const QJsonValue &e : lists.value(QLatin1String(list)).toArray()) {
                QCOMPARE(e.toObject().value("id").toString().size(), 36);
                ids.insert(e.toObject().value("id").toString());
            }
        }
        QCOMPARE(ids.size(), 4 + 19 + 47);
        QCOMPARE(get("StudentSetting.aspx", {{"Fun", "getGrade"}}).json().value("GradeList").toArray().size(),
                 6);
    }

    // Derives most rows from one good record per page: five broken values, two rows for every key,
    // and one with the other method. The sign-in page with its three keys gives 5 + 3 * 2 + 1 = 12
    // rows. A page added to the list gets the same checks by itself.
    void refusesBadRequests_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("post");
        QTest::addColumn<QByteArray>("pairs"); // the query after "?" (GET) or the form body (POST)
        QTest::addColumn<int>("status");

        // Encodes the text the way a client does. The rows that need broken bytes write their
        // pairs out by hand.
        const auto v = [](const QString &text) { return "value=" + QUrl::toPercentEncoding(text); };
        const auto rec = [&](const QJsonObject &o) { return v(jsonText(o)); };
        struct Page
        {
            const char *name;
            bool post;
            // Must be a record that the page accepts; otherwise a row could be refused for another
            // reason than the one in its name.
            QJsonObject good;
        };
        const QList<Page> pages{
            {"Login.aspx", false, {{"PhoneNum", kDemo}, {"PassWord", kDemoPassword}, {"SessionId", kNoId}}},
            {"UpdateApp.aspx", false, {{"AppId", "38"}, {"AppType", "2"}}},
            {"Userinfo.aspx", true, {{"Fun", "sel"}, {"CardNo", kDemo}}},
            {"StudentSetting.aspx", false, {{"Fun", "getGrade"}}},
            {"Exit.aspx", false, {{"CardNo", kDemo}}},
        };
        for (const Page &p : pages) {
            QTest::addRow("%s: no value", p.name) << p.name << p.post << QByteArray("x=1") << 400;
            QTest::addRow("%s: empty value", p.name) << p.name << p.post << QByteArray("value=") << 400;
            QTest::addRow("%s: not JSON", p.name) << p.name << p.post << v(R"({"Fun":)") << 400;
            QTest::addRow("%s: not an object", p.name) << p.name << p.post << v(R"(["Fun"])") << 400;
            // The byte FF appears in no valid UTF-8 text, so the value cannot be decoded even
            // though its percent-encoding is correct.
            QTest::addRow("%s: not UTF-8", p.name)
                << p.name << p.post << QByteArray("value=%7B%FF%7D") << 400;
            for (auto it = p.good.begin(); it != p.good.end(); ++it) {
                // Works on a copy: removing the key from p.good itself would upset the loop that
                // walks over it.
                QJsonObject missing = p.good;
                missing.remove(it.key());
                QTest::addRow("%s: no %s", p.name, qPrintable(it.key()))
                    << p.name << p.post << rec(missing) << 400;
                QJsonObject wrongKind = p.good;
                // A list is neither a text nor a number, so it is the wrong kind for whichever key
                // it replaces.
                wrongKind.insert(it.key(), QJsonArray{});
                QTest::addRow("%s: %s not a text", p.name, qPrintable(it.key()))
                    << p.name << p.post << rec(wrongKind) << 400;
            }
            // The record is good, so the method is the one thing wrong, and the answer is 405
            // instead of 400.
            QTest::addRow("%s: wrong method", p.name) << p.name << !p.post << rec(p.good) << 405;
        }
        QTest::newRow("Userinfo: unknown Fun")
            << "Userinfo.aspx" << true << rec({{"Fun", "del"}, {"CardNo", kDemo}}) << 400;
        QTest::newRow("Userinfo: register without pwd")
            << "Userinfo.aspx" << true << rec({{"Fun", "zc"}, {"CardNo", "pupil03"}}) << 400;
        QTest::newRow("Userinfo: heartbeat without CardNo")
            << "Userinfo.aspx" << true << rec({{"Fun", "Up"}}) << 400;
        QTest::newRow("StudentSetting: unknown Fun")
            << "StudentSetting.aspx" << false << rec({{"Fun", "getClass"}}) << 400;
        QTest::newRow("StudentSetting: editions without grade")
            << "StudentSetting.aspx" << false << rec({{"Fun", "getVersion"}}) << 400;
        QTest::newRow("Config.txt: POST") << "Config.txt" << true << QByteArray() << 405;
        // 200,000 brackets go far beyond the nesting that Qt's JSON parser accepts. The parser
        // must report an error, which becomes an ordinary 400.
        QTest::newRow("Login: nested too deep")
            << "Login.aspx" << false << v(QString(100000, '[') + QString(100000, ']')) << 400;
        // Holds escapes that are none, empty pairs, and a key without "=", so splitting and
        // decoding must cope with each of them.
        QTest::newRow("Userinfo: not percent-encoded")
            << "Userinfo.aspx" << true << QByteArray("value=%%7B%ZZ&&=&value") << 400;
        QTest::newRow("unknown page") << "Default.aspx" << false << rec({{"Fun", "sel"}}) << 404;
    }
    void refusesBadRequests()
    {
        QFETCH(QString, page);
        QFETCH(bool, post);
        QFETCH(QByteArray, pairs);
        QFETCH(int, status);
        m_server->accounts().openSession(kDemo);
        // Taken before the request and compared afterwards, to show that a refusal writes nothing.
        const QByteArray before = readFile(dataFile());

        // The pairs go out as they are. Encoding them again would turn the broken escapes into
        // correct ones.
        const HttpAnswer answer = post ? m_client->postBody(api(), page, pairs)
                                       : m_client->getEncoded(api(), page.toUtf8() + "?" + pairs);
        QVERIFY(answer.finished);
        QCOMPARE(answer.status, status);
        // Every refusal in the table comes with a JSON body that gives the reason under "error".
        QVERIFY2(!answer.json().value("error").toString().isEmpty(), answer.body.constData());
        // Nothing changed: no account written, nobody signed out, nothing registered.
        QCOMPARE(readFile(dataFile()), before);
        QVERIFY(m_server->accounts().isSignedIn(kDemo));
        // A registration without a password must not leave a half-made account behind.
        QVERIFY(!m_server->accounts().find("pupil03"));
    }

    // Bytes that are no HTTP at all leave the server serving.
    void survivesGarbage()
    {
        // Three ways of going wrong: a first line that is no request, a long run of zero bytes
        // without a line end, and a header with a negative length.
        for (const QByteArray &junk :
             {QByteArray("GARBAGE\r\n\r\n"), QByteArray(70000, '\0'),
              QByteArray("GET /Login.aspx?value=%7B HTTP/1.1\r\nContent-Length: -5\r\n\r\n")}) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, m_server->apiPort());
            QVERIFY(socket.waitForConnected(20000));
            socket.write(junk);
            socket.waitForBytesWritten(20000);
            // The results of these waits are not checked, since the server is free to answer,
            // close or say nothing. What counts is that the sign-in below still works.
            socket.waitForReadyRead(200);
            socket.abort();
        }
        QCOMPARE(login(kDemo, kDemoPassword).json().value("SID").toString(), QStringLiteral("101"));
    }

    // A request is gathered whole in memory before it is handled: one that never ends is cut off.
    void closesARequestThatNeverEnds_data()
    {
        QTest::addColumn<QByteArray>("head");
        // Announces far more than the server gathers, so the limit cannot wait for the body to be
        // complete.
        QTest::newRow("body of a huge length")
            << QByteArray("POST /Userinfo.aspx HTTP/1.1\r\nHost: x\r\n"
                          "Content-Type: application/x-www-form-urlencoded\r\n"
                          "Content-Length: 900000000000\r\n\r\nvalue=");
        // A chunked body states no total length. This one opens a chunk of 7fffffff, that is
        // 2,147,483,647 bytes, so the limit has to work on what has arrived.
        QTest::newRow("chunked body") << QByteArray("POST /Userinfo.aspx HTTP/1.1\r\nHost: x\r\n"
                                                    "Transfer-Encoding: chunked\r\n\r\n7fffffff\r\n");
    }
    void closesARequestThatNeverEnds()
    {
        QFETCH(QByteArray, head);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_server->apiPort());
        QVERIFY(socket.waitForConnected(20000));
        socket.write(head);
        const QByteArray chunk(1024 * 1024, 'a');
        const auto up = [&] { return socket.state() == QAbstractSocket::ConnectedState; };
        // Sends up to twice the limit and stops as soon as the server closes. If the limit did not
        // work, the loop would still end, and the check after it would fail because the connection
        // is up.
        for (qint64 sent = 0; sent < 2 * HttpFrontend::kMaxRequestBytes && up(); sent += chunk.size()) {
            socket.write(chunk);
            // The server reads on this thread: let it take the bytes in.
            QVERIFY(QTest::qWaitFor([&] { return socket.bytesToWrite() == 0 || !up(); }, 20000));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!up(), 20000);
        // Cutting off one connection must leave the server answering others.
        QCOMPARE(login(kDemo, kDemoPassword).json().value("SID").toString(), QStringLiteral("101"));
    }

    void refusesOtherMethods_data()
    {
        QTest::addColumn<bool>("farm");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QByteArray>("verb");
        QTest::newRow("PUT sign-in") << false << "Login.aspx" << QByteArray("PUT");
        QTest::newRow("DELETE record") << false << "Userinfo.aspx" << QByteArray("DELETE");
        QTest::newRow("PUT farm") << true << "Fram/LandInfo.aspx" << QByteArray("PUT");
    }
    void refusesOtherMethods()
    {
        QFETCH(bool, farm);
        QFETCH(QString, page);
        QFETCH(QByteArray, verb);
        // No record goes along, yet 405 is expected and not the 400 for a missing value, so the
        // method is judged before the content.
        const HttpAnswer answer = m_client->custom(farm ? m_server->farmBase() : api(), page, verb);
        QCOMPARE(answer.status, 405);
    }

    // Separates two refusals. A key that is missing or holds the wrong kind of value makes the
    // record unreadable and gives status 400. A readable record with a value the pupil may not
    // have gives status 200 and the code 215.
    void refusesBadProfiles_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value"); // undefined: the key is left out
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("sid");
        QTest::newRow("no Grade") << "Grade" << QJsonValue(QJsonValue::Undefined) << 400 << "";
        QTest::newRow("no pk_parent") << "pk_parent" << QJsonValue(QJsonValue::Undefined) << 400 << "";
        QTest::newRow("Gender not a number") << "Gender" << QJsonValue("男") << 400 << "";
        QTest::newRow("another pupil's parent") << "pk_parent" << QJsonValue(kNoId) << 200 << "215";
        QTest::newRow("unknown grade") << "Grade" << QJsonValue(kNoId) << 200 << "215";
        QTest::newRow("unknown edition")
            << "Chinese" << QJsonValue("e0000000-0000-4000-8000-000000000001") << 200 << "215";
        QTest::newRow("avatar out of range") << "ImgId" << QJsonValue("4") << 200 << "215";
        // 2 fits an int and is merely no valid choice, hence 215. The numbers in the next rows
        // cannot be turned into an int at all, hence 400.
        QTest::newRow("gender out of range") << "Gender" << QJsonValue(2) << 200 << "215";
        QTest::newRow("gender 1e300") << "Gender" << QJsonValue(1e300) << 400 << "";
        // 2147483648 is one more than the largest 32-bit int. Converting such a double without a
        // check is undefined in C++, so the range has to be tested first.
        QTest::newRow("avatar past any int") << "ImgId" << QJsonValue(2147483648.0) << 400 << "";
        QTest::newRow("avatar -1e300") << "ImgId" << QJsonValue(-1e300) << 400 << "";
        QTest::newRow("avatar not whole") << "ImgId" << QJsonValue(1.5) << 400 << "";
        // Blanks alone count as an empty name.
        QTest::newRow("empty name") << "Name" << QJsonValue("  ") << 200 << "215";
        // 65 characters are refused; readsValuesExactlyAsSent() cuts its nicknames to 64.
        QTest::newRow("overlong name") << "Name" << QJsonValue(QString(65, QChar(u'名'))) << 200 << "215";
        // The empty key marks the row that opens no session. Removing it from the record changes
        // nothing, so the profile is good and the missing session is the only ground for the
        // refusal.
        QTest::newRow("not signed in") << "" << QJsonValue(QJsonValue::Undefined) << 200 << "215";
    }
    void refusesBadProfiles()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(int, status);
        QFETCH(QString, sid);
        if (!key.isEmpty())
            m_server->accounts().openSession(kDemo);
        QJsonObject record = profileFor(kDemo, demoPkParent());
        // An undefined value stands for leaving the key out, and other values replace the good
        // one.
        if (value.isUndefined())
            record.remove(key);
        else
            record.insert(key, value);
        const HttpAnswer answer = userinfo(record);
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.json().value("SID").toString(), sid);
        // Opening a session stores nothing, so the file would exist only if the refused profile
        // had been written.
        QVERIFY(!QFile::exists(dataFile()));
        // sel() needs a session, and the row without a sign-in has none up to here. The name must
        // still be the one the demo pupil started with.
        m_server->accounts().openSession(kDemo);
        QCOMPARE(sel(kDemo).json().value("Name").toString(), QStringLiteral("王小明"));
    }

    // Follows a new pupil the whole way: register, a wrong and then a right sign-in, a record that
    // says 302, the first profile, the full record, and sign-out. The steps build on each other,
    // so the order matters.
    void registersSignsInAndSavesTheProfile()
    {
        QCOMPARE(userinfo({{"Fun", "zc"}, {"CardNo", "pupil01"}, {"pwd", "abc123"}}).text(),
                 QStringLiteral("成功!"));
        QCOMPARE(login("pupil01", "abc124").json().value("SID").toString(), QStringLiteral("201"));
        const QJsonObject signedIn = login("pupil01", "abc123").json();
        QCOMPARE(signedIn.value("SID").toString(), QStringLiteral("101"));

        const QJsonObject first = sel("pupil01").json();
        QCOMPARE(first.value("SID").toString(), QStringLiteral("302"));
        // The parent's key is made by the server and learnt from the 302 answer. The profile must
        // carry it back, or it is refused.
        const QString pkParent = first.value("pk_parent").toString();
        QCOMPARE(pkParent.size(), 36);

        const QJsonObject profile = profileFor("pupil01", pkParent);
        // The answer is the code alone; the new values have to be fetched with sel().
        QCOMPARE(userinfo(profile).json(), (QJsonObject{{"SID", "105"}}));

        const QJsonObject record = sel("pupil01").json();
        QCOMPARE(record.value("SID").toString(), QStringLiteral("104"));
        // Compared as JSON values, so Age and ImgId, sent as texts, must come back as texts.
        // Gender is sent as a number and is checked by itself below.
        for (const char *key : {"Name", "Nickname", "Age", "Grade", "ParentName", "ParentPhone", "Chinese",
                                "Mathematics", "English", "ImgId", "pk_parent"})
            QCOMPARE(record.value(QLatin1String(key)), profile.value(QLatin1String(key)));
        QCOMPARE(record.value("Name").toString(), QStringLiteral("李+小&明 %20"));
        QCOMPARE(record.value("Gender"), QJsonValue(1));
        // The record sent holds only ids; the server finds the names. profileFor() took the second
        // grade, the fourth Chinese edition and the nineteenth for mathematics.
        QCOMPARE(record.value("GradeName").toString(), QStringLiteral("二年级"));
        QCOMPARE(record.value("ChineseName").toString(), QStringLiteral("北师大__16版"));
        QCOMPARE(record.value("MathematicsName").toString(), QStringLiteral("沪教版"));
        QCOMPARE(record.value("EnglishName").toString(), QString());
        // The level is not part of the profile sent: a new pupil starts at 0.
        QCOMPARE(record.value("levels"), QJsonValue(0));
        QCOMPARE(record.value("pk_student").toString().size(), 36);

        // Signed out, the record is no longer given out.
        QCOMPARE(get("Exit.aspx", {{"CardNo", "pupil01"}}).json().value("SID").toString(),
                 QStringLiteral("103"));
        QCOMPARE(sel("pupil01").json().value("SID").toString(), QStringLiteral("201"));
    }

    // Changes the data in two ways before the restart, with a new account and with a new profile
    // for an existing one, and looks for both afterwards.
    void keepsAccountsOverARestart()
    {
        QCOMPARE(userinfo({{"Fun", "zc"}, {"CardNo", "pupil01"}, {"pwd", "abc123"}}).text(),
                 QStringLiteral("成功!"));
        login("pupil01", "abc123");
        m_server->accounts().openSession(kDemo);
        QCOMPARE(userinfo(profileFor(kDemo, demoPkParent())).json().value("SID").toString(),
                 QStringLiteral("105"));

        // The file is read as raw bytes: neither password may appear in it in readable form.
        const QByteArray stored = readFile(dataFile());
        QVERIFY(!stored.contains("abc123"));
        QVERIFY(!stored.contains("123456"));

        // From here on a new server answers, which knows only what was stored in the folder.
        QVERIFY(startServer());
        // Sign-ins are not kept, accounts and profiles are.
        QCOMPARE(sel("pupil01").json().value("SID").toString(), QStringLiteral("201"));
        QCOMPARE(login("pupil01", "abc123").json().value("SID").toString(), QStringLiteral("101"));
        // 302 again: the account came back without a profile, just as it was before the restart.
        QCOMPARE(sel("pupil01").json().value("SID").toString(), QStringLiteral("302"));
        QCOMPARE(login(kDemo, kDemoPassword).json().value("SID").toString(), QStringLiteral("101"));
        QCOMPARE(sel(kDemo).json().value("Name").toString(), QStringLiteral("李+小&明 %20"));
        // Nothing was changed in this account, and it must be there all the same once the server
        // starts from a stored file.
        QCOMPARE(login(kDemoNoProfile, kDemoPassword).json().value("SID").toString(), QStringLiteral("101"));
    }

    void refusesToStartOverDamagedData()
    {
        m_client->forget();
        // The running server goes first, so that it cannot write to the file that is being damaged
        // here.
        m_server.reset();
        QFile file(dataFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A record cut off in the middle, as a broken write would leave it.
        file.write("{\"accounts\": [");
        file.close();
        DevServer server(Options{0, 0, 0, m_data->path()});
        QString error;
        QVERIFY(!server.start(&error));
        QVERIFY(error.contains("accounts.json"));
        // The damaged file stays as it is. Starting with fresh accounts and storing them would
        // wipe out what could still be rescued by hand.
        QCOMPARE(readFile(dataFile()), QByteArray("{\"accounts\": ["));
    }

    // A failed write is reported as a failure and leaves the account as it was.
    void reportsStorageFailures()
    {
        // Puts a plain file where the folder was, so nothing can be created below that path.
        // Taking away write permission would not stop a test that runs as root.
        QVERIFY(QDir(m_data->path()).removeRecursively());
        QFile blocker(m_data->path());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        QCOMPARE(userinfo({{"Fun", "zc"}, {"CardNo", "pupil01"}, {"pwd", "abc123"}}).text(),
                 QStringLiteral("注册失败，请稍后再试"));
        // The account must not live on in memory alone: the pupil was told that it failed, and it
        // would vanish at the next restart.
        QVERIFY(!m_server->accounts().find("pupil01"));
        QCOMPARE(login("pupil01", "abc123").json().value("SID").toString(), QStringLiteral("201"));

        m_server->accounts().openSession(kDemo);
        // A profile that cannot be stored gets 215, the same code as one that is not accepted, and
        // the record below still shows the old name.
        QCOMPARE(userinfo(profileFor(kDemo, demoPkParent())).json().value("SID").toString(),
                 QStringLiteral("215"));
        QCOMPARE(sel(kDemo).json().value("Name").toString(), QStringLiteral("王小明"));
        // Clears the blocking file away, as it lies where QTemporaryDir expects its folder.
        QFile::remove(m_data->path());
    }

    // The transport encodes every reserved character; "&", "+", "=", "%" and Chinese come back
    // exactly, in the query and in the form.
    void readsValuesExactlyAsSent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plus") << QStringLiteral("a+b++");
        // Without encoding this would split into three pairs, and the second would look like
        // another value.
        QTest::newRow("ampersand and equals") << QStringLiteral("a&value=b&c");
        // Shows a second decoding: done twice, the "%25" in the text would shrink to a bare "%".
        QTest::newRow("percent") << QStringLiteral("100%25 %");
        QTest::newRow("chinese") << QStringLiteral("人民教育出版社（新版）");
        QTest::newRow("quotes and spaces") << QStringLiteral(" \"x\" ' # ? / ");
        // One sign outside the basic plane: two UTF-16 units in a QString and four bytes in UTF-8,
        // which must stay together.
        QTest::newRow("emoji") << QStringLiteral("🌱");
    }
    void readsValuesExactlyAsSent()
    {
        QFETCH(QString, text);
        // No grade has such an id, so 206 is the right answer and not the point. The kept request
        // shows the text as the server read it.
        const HttpAnswer byQuery = get("StudentSetting.aspx", {{"Fun", "getVersion"}, {"pk_Grade", text}});
        QCOMPARE(byQuery.json().value("SID").toString(), QStringLiteral("206"));
        QCOMPARE(m_server->requestLog().last().record.value("pk_Grade").toString(), text);

        m_server->accounts().openSession(kDemo);
        QJsonObject profile = profileFor(kDemo, demoPkParent());
        // Cut to the 64 characters used as the limit here; the present texts are shorter and go
        // through whole.
        profile.insert("Nickname", text.left(64));
        QCOMPARE(userinfo(profile).json().value("SID").toString(), QStringLiteral("105"));
        QCOMPARE(sel(kDemo).json().value("Nickname").toString(), text.left(64));
    }

    // A client that leaves "+" unencoded still means "+", never a space.
    void keepsALiteralPlus()
    {
        const QString record = jsonText({{"Fun", "getVersion"}, {"pk_Grade", "a+b c"}});
        // The second argument keeps "+" out of the encoding, while the blank still travels as %20.
        // Reading "+" as a blank, as forms often do, would give "a b c".
        const HttpAnswer answer =
            m_client->getEncoded(api(), "StudentSetting.aspx?value=" + QUrl::toPercentEncoding(record, "+"));
        QCOMPARE(answer.status, 200);
        QCOMPARE(m_server->requestLog().last().record.value("pk_Grade").toString(), QStringLiteral("a+b c"));
        // The answer is not looked at, as a name with "+" breaks the naming rule anyway. What
        // matters is how the form body was decoded, and the kept request shows that.
        m_client->postBody(
            api(), "Userinfo.aspx",
            "value=" + QUrl::toPercentEncoding(
                           jsonText({{"Fun", "zc"}, {"CardNo", "pupil+01"}, {"pwd", "abc123"}}), "+"));
        QCOMPARE(m_server->requestLog().last().record.value("CardNo").toString(), QStringLiteral("pupil+01"));
    }

    // Lesson files by path: the Base64 of {path, type} exactly as the templates send it.
    void servesLessonFiles_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("starts");
        // Wraps a path in a record and the record in Base64. Paths with Chinese letters have to
        // become UTF-8 before that.
        auto b64 = [](const QString &path) {
            return QString::fromLatin1(jsonText({{"path", path}, {"type", "GetMovie"}}).toUtf8().toBase64());
        };
        // Not a folder but the common beginning of the file names: "page1.png", ".txt" and
        // "sound1.mp3" are put on directly behind it.
        const QString pages = QStringLiteral("英语/三年级/第一单元/课文朗读/Tom的花园");
        // A PNG file begins with these bytes. The escape \x89 ends by itself here because "P" is
        // no hexadecimal digit.
        QTest::newRow("page picture") << b64(pages + "page1.png") << 200 << QByteArray("\x89PNG");
        QTest::newRow("label list") << b64(pages + ".txt") << 200 << QByteArray("{");
        // An empty beginning fits every body, so for this row only the size of more than 10 bytes
        // is checked.
        QTest::newRow("narration") << b64(pages + "sound1.mp3") << 200 << QByteArray();
        QTest::newRow("lesson movie")
            << b64(QStringLiteral("语文/三年级/第一单元/课文朗读/小河的歌.swf")) << 200 << QByteArray();
        QTest::newRow("no such picture") << b64(pages + "page5.png") << 404 << QByteArray();
        QTest::newRow("a path out of the lessons")
            << b64(QStringLiteral("../accounts.json")) << 404 << QByteArray();
        QTest::newRow("not Base64") << QStringLiteral("{not base64}") << 400 << QByteArray();
    }
    void servesLessonFiles()
    {
        QFETCH(QString, value);
        QFETCH(int, status);
        QFETCH(QByteArray, starts);
        // The client is given the Base64 text as it is and encodes it for the address like any
        // other value.
        const HttpAnswer answer = m_client->get(api(), "GetResource.aspx", value);
        QVERIFY(answer.finished);
        QCOMPARE(answer.status, status);
        if (status == 200) {
            QVERIFY(answer.body.size() > 10);
            QVERIFY(answer.body.startsWith(starts));
        }
    }

    // All rows send the same record, a List for a card number, and differ in how the page takes
    // it: the shop reads it and turns the pupil down, others miss their keys and answer 400, and
    // an unknown page is 404.
    void answersFarmPages_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("post");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        // The friend list names its pupil otherwise; the shop knows no card number as a pupil; sales and
        // decorations read other keys.
        QTest::newRow("Fram/ShopInfo.aspx") << "Fram/ShopInfo.aspx" << false << 200 << "失败";
        QTest::newRow("Fram/Sell.aspx") << "Fram/Sell.aspx" << false << 400 << "";
        QTest::newRow("Fram/Decorate.aspx") << "Fram/Decorate.aspx" << false << 400 << "";
        // The message store and its files, the history and the friend pages are served (see the chat
        // store's and the friend pages' tests): a record without their keys is refused.
        QTest::newRow("Fram/friendInterface.aspx without its keys")
            << "Fram/friendInterface.aspx" << false << 400 << "";
        QTest::newRow("HistoricalList.aspx without its keys") << "HistoricalList.aspx" << false << 400 << "";
        QTest::newRow("SocketServer.aspx without its keys") << "SocketServer.aspx" << true << 400 << "";
        QTest::newRow("stored file that is not there") << "File/2024/a.txt" << false << 404 << "";
        QTest::newRow("unknown") << "Fram/Nothing.aspx" << false << 404 << "";
    }
    void answersFarmPages()
    {
        QFETCH(QString, page);
        QFETCH(bool, post);
        QFETCH(int, status);
        QFETCH(QString, text);
        const QString value = R"({"Fun":"List","UserID":"10001"})";
        const HttpAnswer answer = post ? m_client->post(m_server->farmBase(), page, value)
                                       : m_client->get(m_server->farmBase(), page, value);
        QCOMPARE(answer.status, status);
        if (!text.isEmpty())
            QCOMPARE(answer.text(), text);
        // Refused and unknown pages are kept as well, and under the farm server, so the two
        // servers' requests can be told apart.
        QCOMPARE(m_server->requestLog().last().server, Server::Farm);
    }

    void playsAScriptedAnswerOnce()
    {
        // The page is written in small letters here and requested as "Login.aspx": the script must
        // match regardless of case. The empty last field leaves the operation open.
        m_server->scriptAnswer({Server::Api, "login.aspx", ""}, Answer::code(203));
        // Names the operation, so the heartbeat on the same page, sent before sel(), gets its
        // normal answer and leaves this script unused.
        m_server->scriptAnswer({Server::Api, "Userinfo.aspx", "sel"}, Answer::text(QString()));
        QCOMPARE(login(kDemo, kDemoPassword).json().value("SID").toString(), QStringLiteral("203"));
        // The scripted answer replaced the route: nobody signed in.
        QVERIFY(!m_server->accounts().isSignedIn(kDemo));
        // The script was used up by the first request, so the same sign-in now reaches the real
        // route and opens the session that the next calls need.
        QCOMPARE(login(kDemo, kDemoPassword).json().value("SID").toString(), QStringLiteral("101"));
        // Only the named operation is scripted.
        QCOMPARE(userinfo({{"Fun", "Up"}, {"CardNo", kDemo}}).json().value("SID").toString(),
                 QStringLiteral("101"));
        const HttpAnswer empty = sel(kDemo);
        QCOMPARE(empty.status, 200);
        QVERIFY(empty.body.isEmpty());
        QCOMPARE(sel(kDemo).json().value("SID").toString(), QStringLiteral("104"));
        // The kept request tells that its answer was scripted.
        QCOMPARE(m_server->requestLog().at(0).note, QStringLiteral("scripted"));
    }

    void holdsAnAnswerBack()
    {
        m_server->accounts().openSession(kDemo);
        const int hold = m_server->holdAnswer({Server::Api, "Userinfo.aspx", "add"});
        // The spy has to exist before the request goes out, or the signal could pass unnoticed.
        QSignalSpy held(m_server.get(), &DevServer::answerHeld);
        // Starts the request without waiting for its end. A call that waits for the answer would
        // never return while that answer is held.
        QNetworkReply *reply =
            m_client->startPost(api(), "Userinfo.aspx", jsonText(profileFor(kDemo, demoPkParent())));
        // Runs the event loop, in which the server takes the request and reports the hold. The
        // signal carries the number that holdAnswer() gave out, so several holds could be told
        // apart.
        QVERIFY(held.wait(20000));
        QCOMPARE(held.first().first().toInt(), hold);
        QVERIFY(m_server->isHolding(hold));
        QVERIFY(!reply->isFinished());
        // The request itself took effect at once; only its answer waits.
        QCOMPARE(sel(kDemo).json().value("Name").toString(), QStringLiteral("李+小&明 %20"));
        QVERIFY(!reply->isFinished());

        QVERIFY(m_server->release(hold));
        // Waits for the reply of the request started above, which can end only now that its answer
        // has been let go.
        const HttpAnswer answer = devtest::HttpClient::finish(reply);
        QVERIFY(answer.finished);
        QCOMPARE(answer.json().value("SID").toString(), QStringLiteral("105"));
        QVERIFY(!m_server->isHolding(hold));
        // A hold can be released once; a second try reports false.
        QVERIFY(!m_server->release(hold));
    }

    void releasesAnAnswerWhoseClientHasGone()
    {
        const int hold = m_server->holdAnswer({Server::Farm, "Fram/LandInfo.aspx", ""});
        QSignalSpy held(m_server.get(), &DevServer::answerHeld);
        {
            // A manager of its own, so that its connections can be dropped completely without
            // touching those of m_client.
            QNetworkAccessManager manager;
            QNetworkReply *reply = manager.get(
                QNetworkRequest(QUrl(m_server->farmBase().toString() + "Fram/LandInfo.aspx?value=%7B%7D")));
            QVERIFY(held.wait(20000));
            // Ends the request while its answer is held in the server, which leaves that answer
            // without a receiver.
            reply->abort();
            delete reply;
            manager.clearConnectionCache();
        }
        // Lets the event loop run for a moment, so that the server can notice the lost connection
        // before the release.
        QTest::qWait(50);
        // The hold outlives its client: releasing it still reports true and must not reach for the
        // connection that has gone.
        QVERIFY(m_server->release(hold));
        // The server goes on serving.
        QCOMPARE(m_client->get(m_server->farmBase(), "Fram/LandInfo.aspx", "{}").status, 400);
    }

    // Nothing is kept for a test that does not ask; what one asks for is bounded.
    void keepsRequestsOnlyAsAskedFor()
    {
        // Turns the keeping off, though the signal requestLogged still comes for each request.
        m_server->keepRequests(0);
        QSignalSpy logged(m_server.get(), &DevServer::requestLogged);
        for (int i = 0; i < 5; ++i)
            get("Config.txt", {});
        QCOMPARE(logged.count(), 5);
        QVERIFY(m_server->requestLog().isEmpty());

        // Five requests with n from 0 to 4 go in and the newest three stay, so the list runs from
        // 2 to 4, oldest first. The records lack an operation and are kept all the same.
        m_server->keepRequests(3);
        for (int i = 0; i < 5; ++i)
            get("StudentSetting.aspx", {{"n", i}});
        const QList<LoggedRequest> last = m_server->requestLog();
        QCOMPARE(last.size(), 3);
        QCOMPARE(last.first().record.value("n").toInt(), 2);
        QCOMPARE(last.last().record.value("n").toInt(), 4);

        // Each of these holds 1.2 MB as kept text: three fit under 4 MB, never more.
        m_server->keepRequests(100, 4 * 1024 * 1024);
        // The padding has 614,400 characters of two bytes, 1,228,800 bytes per request. Three make
        // 3,686,400 and fit under the 4,194,304 allowed, and a fourth would pass it. The count of
        // 100 is never reached, so the size decides.
        for (int i = 0; i < 6; ++i)
            userinfo({{"Fun", "Up"}, {"CardNo", kDemo}, {"pad", QString(600 * 1024, QLatin1Char('x'))}});
        QCOMPARE(m_server->requestLog().size(), 3);
    }

    // Hashing a password takes a good part of a second: it runs off the server's thread, so the
    // other pages answer meanwhile, and the sign-ins still answer right.
    void hashesPasswordsOffTheServersThread()
    {
        QList<QNetworkReply *> registrations;
        // Started together without waiting, so that the hashing of several passwords is under way
        // at once.
        for (int i = 0; i < 4; ++i)
            registrations << m_client->startPost(
                api(), "Userinfo.aspx",
                jsonText({{"Fun", "zc"}, {"CardNo", QStringLiteral("pupil%1x").arg(i)}, {"pwd", "abc123"}}));
        // Goes on as soon as the thread pool is busy; asking for the other page earlier could miss
        // the hashing altogether.
        QTRY_VERIFY_WITH_TIMEOUT(QThreadPool::globalInstance()->activeThreadCount() > 0, 20000);
        devtest::HttpClient other;
        // Uses a second client, so this request shares no connection with the registrations and
        // cannot queue behind them.
        QCOMPARE(other.get(api(), "Config.txt").status, 200);
        // At least one registration is still open after the page has answered, which proves that
        // the page did not wait for all of them.
        QVERIFY(std::any_of(registrations.begin(), registrations.end(),
                            [](QNetworkReply *r) { return !r->isFinished(); }));
        other.forget();
        // Waits for every registration, so no reply is left open when the test ends.
        for (QNetworkReply *r : registrations)
            QCOMPARE(devtest::HttpClient::finish(r).text(), QStringLiteral("成功!"));
        // The hashes were worked out side by side, and each must have ended up with its own
        // account: the right password opens it and a wrong one does not.
        QCOMPARE(login("pupil2x", "abc123").json().value("SID").toString(), QStringLiteral("101"));
        QCOMPARE(login("pupil2x", "abc124").json().value("SID").toString(), QStringLiteral("201"));
    }

    void logsRequestsWithoutSecrets()
    {
        const QString logFile = QDir(m_data->path()).filePath("requests.jsonl");
        // Restarts with a log file. The new server's list of kept requests starts empty, so
        // exactly the four requests below are counted.
        QVERIFY(startServer(logFile));
        const QString session = login(kDemo, kDemoPassword).json().value("sessionId").toString();
        userinfo({{"Fun", "zc"}, {"CardNo", "pupil01"}, {"pwd", "secret77"}});
        // This value cannot be read as a record, so there is no key by which to mask the password
        // in it. It must not be logged as raw text either.
        m_client->get(api(), "Login.aspx", "not json PassWord=123456");
        get("Login.aspx", {{"PhoneNum", kDemo}, {"PassWord", kDemoPassword}, {"SessionId", session}});

        const QList<LoggedRequest> log = m_server->requestLog();
        QCOMPARE(log.size(), 4);
        QCOMPARE(log[0].page, QStringLiteral("Login.aspx"));
        QCOMPARE(log[0].sid, QStringLiteral("101"));
        // The key stays and its value is masked, so the log still shows that a password was sent.
        // The card number is kept in clear, as it is needed to follow a pupil's requests.
        QCOMPARE(log[0].record.value("PassWord").toString(), QStringLiteral("***"));
        QCOMPARE(log[0].record.value("PhoneNum").toString(), kDemo);
        // The selector holds the record's Fun.
        QCOMPARE(log[1].selector, QStringLiteral("zc"));
        QCOMPARE(log[2].status, 400);
        QVERIFY(log[2].record.isEmpty());

        const QByteArray lines = readFile(logFile);
        // Each request takes one line, and each line is a JSON object of its own, so the file can
        // be read line by line.
        QCOMPARE(lines.count('\n'), 4);
        for (const QByteArray &line : lines.trimmed().split('\n'))
            QVERIFY(QJsonDocument::fromJson(line).isObject());
        QVERIFY(!lines.contains("123456"));
        QVERIFY(!lines.contains("secret77"));
        // The session id is kept out too, though it came back to the server in the last request
        // and was given out in the first answer.
        QVERIFY(!lines.contains(session.toUtf8()));
        QVERIFY(lines.contains("\"PhoneNum\":\"10001\""));
    }
};

// Hands the tests out as a QObject, so the class stays known to this source alone, where its moc
// output is included.
std::unique_ptr<QObject> makeRouteTests()
{
    return std::make_unique<TestDevServerRoutes>();
}

#include "tst_routes.moc"

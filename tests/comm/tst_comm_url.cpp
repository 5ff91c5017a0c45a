/*
 * Checks that a request type and its argument turn into the right method, address, form and value,
 * and that a server status code turns into the right message. The builder rows each name a type
 * and go through COMM_URL::build, while the message rows go through ServerDictonary::dictonary.
 * The two server bases live in the shared Services, so they are set before each test function or
 * row and torn down after it. Expected addresses are mostly spelled out in full, so a changed page
 * name or base shows up as a failed row.
 */
#include "comm/COMM_URL.h"
#include "comm/ServerDictonary.h"
#include "comm/TemplatePaths.h"

#include "support/SuiteRunner.h"

#include "engine/net/ServerSettings.h"
#include "engine/services/Services.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

// QTest::addColumn and QFETCH keep cell values by their meta-type, so the form column depends on
// this declaration.
Q_DECLARE_METATYPE(CommRequest::Form)

// The request builders and the status-code table.
class TestCommUrl : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        engine::net::ServerSettings servers;
        servers.apiBase = "http://api.test/";
        servers.farmBase = "http://farm.test/";
        engine::services::Services::setServers(servers);
    }
    void cleanup() { engine::services::Services::tearDown(); }

    // Qt Test fills this table before the first init(), so nothing here may read the servers from
    // Services; the hosts are therefore written as literals. The value column holds the payload
    // alone, and address holds the complete string that address() must return.
    void builders_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariant>("arg");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("address");
        QTest::addColumn<CommRequest::Form>("form");
        QTest::addColumn<QString>("value");

        using F = CommRequest::Form;
        // QJsonObject keeps its keys sorted, so PassWord comes before PhoneNum in the text
        // whatever the order here. The plus sign and the space in the password check that the
        // address carries the JSON exactly as jsonText wrote it, with no percent-encoding.
        const QJsonObject login{{"PhoneNum", "s123456"}, {"PassWord", "p+w d"}, {"SessionId", "x"}};
        const QString loginJson = COMM_URL::jsonText(login);
        const QJsonObject up{{"Fun", "Up"}, {"CardNo", "s123456"}};
        const QJsonObject card{{"CardNo", "s1"}};
        const QJsonObject fun{{"Fun", "List"}};
        const QJsonObject chinese{{"type", "Rsources"}, {"name", "语文 第一课"}};
        const QByteArray chineseB64 = COMM_URL::jsonText(chinese).toUtf8().toBase64();

        // A plain file takes its name as a string argument, not as a JSON object. It has no
        // payload, so the form is None and the value stays empty.
        QTest::newRow("config") << "config" << QVariant("Config.txt") << "GET"
                                << "http://api.test/Config.txt" << F::None << "";
        QTest::newRow("updateApp") << "updateApp" << QVariant(QJsonObject{{"AppId", "38"}, {"AppType", "1"}})
                                   << "GET"
                                   << R"(http://api.test/UpdateApp.aspx?value={"AppId":"38","AppType":"1"})"
                                   << F::QueryJson << R"({"AppId":"38","AppType":"1"})";
        QTest::newRow("login") << "login" << QVariant(login) << "GET"
                               << "http://api.test/Login.aspx?value=" + loginJson << F::QueryJson
                               << loginJson;
        // A posted form leaves the address ending in a bare question mark; the JSON is found only
        // in value. A builder that also appended it to the address would fail here.
        QTest::newRow("register") << "register" << QVariant(QJsonObject{{"Fun", "zc"}}) << "POST"
                                  << "http://api.test/Userinfo.aspx?" << F::FormPost << R"({"Fun":"zc"})";
        QTest::newRow("accessUserinfo")
            << "accessUserinfo" << QVariant(up) << "POST"
            << "http://api.test/Userinfo.aspx?" << F::FormPost << COMM_URL::jsonText(up);
        QTest::newRow("getSettingList")
            << "getSettingList" << QVariant(QJsonObject{{"Fun", "getGrade"}}) << "GET"
            << R"(http://api.test/StudentSetting.aspx?value={"Fun":"getGrade"})" << F::QueryJson
            << R"({"Fun":"getGrade"})";
        QTest::newRow("priticeAccess")
            << "priticeAccess" << QVariant(QJsonObject{{"type", "Coach"}}) << "POST"
            << "http://api.test/GetExercises.aspx?" << F::FormPost << R"({"type":"Coach"})";
        QTest::newRow("exit") << "exit" << QVariant(card) << "GET"
                              << R"(http://api.test/Exit.aspx?value={"CardNo":"s1"})" << F::QueryJson
                              << R"({"CardNo":"s1"})";
        const QString funJson = R"({"Fun":"List"})";
        // The farm rows share one payload and differ in page name and folder. Page names are
        // compared case-sensitively, so pick.aspx and friendInterface.aspx must keep their
        // lower-case first letter.
        QTest::newRow("farmInfo") << "farmInfo" << QVariant(fun) << "GET"
                                  << "http://farm.test/Fram/ShopInfo.aspx?value=" + funJson << F::QueryJson
                                  << funJson;
        QTest::newRow("farmLand") << "farmLand" << QVariant(fun) << "GET"
                                  << "http://farm.test/Fram/LandInfo.aspx?value=" + funJson << F::QueryJson
                                  << funJson;
        QTest::newRow("farmPick") << "farmPick" << QVariant(fun) << "GET"
                                  << "http://farm.test/Fram/pick.aspx?value=" + funJson << F::QueryJson
                                  << funJson;
        QTest::newRow("farmSell") << "farmSell" << QVariant(fun) << "GET"
                                  << "http://farm.test/Fram/Sell.aspx?value=" + funJson << F::QueryJson
                                  << funJson;
        QTest::newRow("farmFriends") << "farmFriends" << QVariant(fun) << "GET"
                                     << "http://farm.test/Fram/friendInterface.aspx?value=" + funJson
                                     << F::QueryJson << funJson;
        QTest::newRow("farmDecoreta")
            << "farmDecoreta" << QVariant(fun) << "GET"
            << "http://farm.test/Fram/Decorate.aspx?value=" + funJson << F::QueryJson << funJson;
        // This page and SocketServer.aspx sit directly under the farm base, without the Fram/
        // folder that the other farm pages have.
        QTest::newRow("studyCircleAccess")
            << "studyCircleAccess" << QVariant(fun) << "GET"
            << "http://farm.test/HistoricalList.aspx?value=" + funJson << F::QueryJson << funJson;
        // The only farm row that posts; the others put their JSON in the query.
        QTest::newRow("socketAccess") << "socketAccess" << QVariant(fun) << "POST"
                                      << "http://farm.test/SocketServer.aspx?" << F::FormPost << funJson;
        QTest::newRow("catalogue, Chinese text in Base64")
            << "accessMediaClass" << QVariant(chinese) << "GET"
            << "http://api.test/GetResource.aspx?value=" + QString::fromLatin1(chineseB64) << F::QueryBase64
            << QString::fromLatin1(chineseB64);

        // A path equal to one of the app's own module paths becomes the address itself: no server
        // base, no query and an empty value. The type entry of the record plays no part in the
        // result, as the next row gets the same treatment without one.
        const QJsonObject module{{"type", "GetMovie"}, {"path", TemplatePaths::KWLDMB_MD_URL}};
        QTest::newRow("module of the app") << "getMovie" << QVariant(module) << "GET"
                                           << "swf/temp/KWLDMB.swf" << F::None << "";
        QTest::newRow("idiom module's own name")
            << "getMovie" << QVariant(QJsonObject{{"path", "swf/temp/CZYWTY.swf"}}) << "GET"
            << "swf/temp/CZYWTY.swf" << F::None << "";
        // Server data never picks a local file, whatever the path contains.
        for (const char *path : {"lesson/swf/temp/a.swf", "../../etc/passwd?swf/temp", "swf/temp/../../x.swf",
                                 "swf/temp/KWLDMB.swf?x", "swf/mediaClass/a.swf", "/swf/temp/KWLDMB.swf",
                                 "swf/temp/kwldmb.swf", "swf/temp/"}) {
            // These paths come close to a module path but differ by a prefix, a suffix, letter
            // case, a parent step or a missing file name. Each must go to GetResource.aspx with
            // the whole record in Base64, which shows that the match is on the exact path and not
            // on a part of it such as swf/temp.
            const QJsonObject record{{"type", "GetMovie"}, {"path", path}};
            const QByteArray b64 = COMM_URL::jsonText(record).toUtf8().toBase64();
            // The path is part of the row name, so a failure tells which near miss was taken for a
            // module.
            QTest::addRow("server path %s", path)
                << "getMovie" << QVariant(record) << "GET"
                << "http://api.test/GetResource.aspx?value=" + QString::fromLatin1(b64) << F::QueryBase64
                << QString::fromLatin1(b64);
        }
        // A record with no path at all must still be sent to the server, not refused or taken as a
        // local file.
        const QJsonObject noPath{{"type", "RsClass"}};
        const QByteArray noPathB64 = COMM_URL::jsonText(noPath).toUtf8().toBase64();
        QTest::newRow("catalogue without path")
            << "accessMediaClass" << QVariant(noPath) << "GET"
            << "http://api.test/GetResource.aspx?value=" + QString::fromLatin1(noPathB64) << F::QueryBase64
            << QString::fromLatin1(noPathB64);
    }

    // QVERIFY leaves the function when build() refuses the type, so the fields of r are compared
    // only after a successful build.
    void builders()
    {
        QFETCH(QString, type);
        QFETCH(QVariant, arg);
        QFETCH(QString, method);
        QFETCH(QString, address);
        QFETCH(CommRequest::Form, form);
        QFETCH(QString, value);
        CommRequest r;
        QVERIFY(COMM_URL::build(type, arg, &r));
        QCOMPARE(r.method, method);
        QCOMPARE(r.address(), address);
        QCOMPARE(r.form, form);
        QCOMPARE(r.value, value);
        if (r.form == CommRequest::Form::QueryBase64) {
            // The Base64 is standard, padded, on one line, and covers the UTF-8 of the JSON text.
            const auto decoded =
                QByteArray::fromBase64Encoding(value.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            QVERIFY(decoded);
            // Comparing parsed objects rather than text proves that the Chinese characters survive
            // the trip through UTF-8 and Base64, independent of key order.
            QCOMPARE(QJsonDocument::fromJson(*decoded).object(), arg.toJsonObject());
            QVERIFY(!value.contains('\n'));
        }
    }

    // The POST request is built first and inspected only after the GET request exists. If the
    // builders filled one shared object, post.method would read GET by then.
    void buildersReturnIndependentRequests()
    {
        const CommRequest post = COMM_URL::USERINFO_REQ(QJsonObject{{"Fun", "sel"}});
        const CommRequest get = COMM_URL::LOGIN_REQ(QJsonObject{{"PhoneNum", "a"}});
        QCOMPARE(post.method, QStringLiteral("POST"));
        QCOMPARE(post.value, QStringLiteral(R"({"Fun":"sel"})"));
        QCOMPARE(get.method, QStringLiteral("GET"));
        QCOMPARE(get.form, CommRequest::Form::QueryJson);
    }

    // Types are matched exactly: login is known but Login is not, and priticeAccess must keep its
    // spelling because that is the key callers pass.
    void unknownTypeIsRefused()
    {
        CommRequest r;
        QVERIFY(!COMM_URL::build("Login", QJsonObject{}, &r));
        QVERIFY(!COMM_URL::isKnownType("pratice"));
        QVERIFY(COMM_URL::isKnownType("priticeAccess"));
    }

    // Codes may arrive as a number, a double, a JSON value or text, and all spellings of 101 must
    // find the same message. The lookup goes by the written form: 101.0 is written as 101 and
    // matches, while 0101 and a leading space do not. An unmatched code is appended unchanged to
    // the unknown prefix, and an empty variant leaves the prefix alone.
    void dictonary_data()
    {
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("2032") << QVariant(2032) << "无法连接服务器";
        QTest::newRow("text 999") << QVariant("999") << "未知错误，编号999";
        QTest::newRow("number 101") << QVariant(101) << "登录成功";
        QTest::newRow("double 101") << QVariant(101.0) << "登录成功";
        QTest::newRow("text 101") << QVariant("101") << "登录成功";
        QTest::newRow("JSON number 302") << QVariant(QJsonValue(302)) << "初始化基本信息";
        QTest::newRow("leading zero") << QVariant("0101") << "未知错误，编号0101";
        QTest::newRow("exit's 103") << QVariant(103) << "未知错误，编号103";
        QTest::newRow("spaces are not trimmed") << QVariant(" 101") << "未知错误，编号 101";
        QTest::newRow("fraction") << QVariant(101.5) << "未知错误，编号101.5";
        QTest::newRow("no code") << QVariant() << "未知错误，编号";
        // Numbers out of every integer's range are written, never cast.
        QTest::newRow("huge number") << QVariant(1e300) << "未知错误，编号1e+300";
        // A value of -1e19 lies below the smallest 64-bit integer, about -9.22e18, and converting
        // such a double to an integer is undefined behaviour in C++.
        QTest::newRow("huge JSON number") << QVariant(QJsonValue(-1e19)) << "未知错误，编号-1e+19";
        // This is 2 to the power 53. It must be written with all its digits, not in the exponent
        // form used for 1e+300.
        QTest::newRow("largest exact whole number")
            << QVariant(9007199254740992.0) << "未知错误，编号9007199254740992";
        QTest::newRow("long message")
            << QVariant("608") << "暂无需要辅导章节，请前往使用自由练习模块以便系统捕获您的薄弱环节。";
    }

    void dictonary()
    {
        QFETCH(QVariant, code);
        QFETCH(QString, message);
        QCOMPARE(ServerDictonary::dictonary(code), message);
    }

    // The set shows two things at once: each listed code has a message of its own, and no two
    // codes share one. A code listed twice would fail as well, since its message is already in the
    // set.
    void everyMessageIsDistinct()
    {
        QSet<QString> seen;
        const QStringList codes = {"101", "102", "104", "105", "106", "107", "108", "201", "203",
                                   "204", "205", "206", "207", "208", "209", "215", "216", "217",
                                   "302", "404", "405", "606", "607", "608", "701", "702", "801",
                                   "802", "805", "806", "901", "902", "2032"};
        // Guards the list itself, so that a code dropped by accident does not quietly shrink the
        // coverage.
        QCOMPARE(codes.size(), 33);
        for (const QString &c : codes) {
            const QString m = ServerDictonary::dictonary(c);
            QVERIFY2(!m.startsWith(ServerDictonary::UNKNOWN_PREFIX), qPrintable(c));
            QVERIFY(!seen.contains(m));
            seen.insert(m);
        }
        // This message is kept apart from the table, so no code may produce the same text.
        QVERIFY(!seen.contains(ServerDictonary::USERINFO_NULL));
    }
};

QX_TEST_MAIN(QCoreApplication, TestCommUrl)
#include "tst_comm_url.moc"

/*
 * Drives Comm::server_comm through the real Qt transport against an HTTP server on the loopback
 * interface and checks what the app sees of each reply. The first table test feeds one reply per
 * row and compares the onSucc calls, the notices shown, the stored session id and the global state
 * with the row. The second test looks at the other direction, that the server receives the value
 * exactly as COMM_URL::build made it. Each run sets up its own fixture, transport and server, and
 * must put the server's base addresses in place before it builds or sends a request.
 */
#include "CommFixture.h"

#include "Global.h"
#include "comm/COMM_URL.h"
#include "comm/Comm.h"
#include "tool/FileHandler.h"

#include "engine/net/QtTransport.h"
#include "engine/services/Services.h"
#include "support/HttpServerFixture.h"

#include <QJsonDocument>
#include <QTest>

#include <memory>

namespace {
// Turns the argument of onSucc into text that can be compared with the "succ" column. An invalid
// QVariant becomes "()", which keeps a call without argument apart from a call with an empty
// string. Objects and arrays are written as compact JSON, other values through toString().
QString compact(const QVariant &v)
{
    if (!v.isValid())
        return QStringLiteral("()");
    if (v.typeId() == QMetaType::QJsonObject)
        return QString::fromUtf8(QJsonDocument(v.toJsonObject()).toJson(QJsonDocument::Compact));
    if (v.typeId() == QMetaType::QJsonArray)
        return QString::fromUtf8(QJsonDocument(v.toJsonArray()).toJson(QJsonDocument::Compact));
    return v.toString();
}
// Sends the expected JSON through the same parser and compact writer that compact() uses, so
// spacing and key order in a row do not matter: QJsonObject keeps its keys sorted. Text that does
// not parse, such as "()", comes back unchanged.
QString canonical(const QString &json)
{
    const QJsonDocument d = QJsonDocument::fromJson(json.toUtf8());
    return d.isNull() ? json : QString::fromUtf8(d.toJson(QJsonDocument::Compact));
}
} // namespace

// Every row of the per-type answer table, answered by a real loopback HTTP server.
class TestCommAnswers : public QObject
{
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void valueArrivesAsBuilt_data();
    void valueArrivesAsBuilt();
};

void TestCommAnswers::answers_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QJsonObject>("record");
    QTest::addColumn<QString>("flags"); // "succ" gives onSucc, "err" onErrorNotice, "gpu" onGpuLayer
    QTest::addColumn<QString>(
        "answer"); // "{FARM}": the farm base; "<unreachable>", "<reset>", "<500>": failures
    QTest::addColumn<QString>("succ");        // "-" not called, "()" without argument, else its JSON
    QTest::addColumn<QStringList>("notices"); // texts shown
    QTest::addColumn<QString>("blur");        // of the notices: "gpu" layer, the caller's "target", "none"
    QTest::addColumn<QString>("session");     // the stored session id after, "-" not checked
    QTest::addColumn<int>("isInit"); // -1 not checked; 0 true -> false; 1 false -> true; 2 stays true

    const QJsonObject none;
    const QStringList no;
    const QString S = "succ", SE = "succ,err";
    // The defaults describe a row that shows no notice and checks neither session nor is_init. An
    // empty blur is harmless there, because answers() reads blur only inside its loop over the
    // notices.
    auto row = [&](const char *name, const QString &type, const QString &flags, const QString &answer,
                   const QString &succ, const QStringList &notices = {}, const QString &blur = "",
                   const QString &session = "-", int isInit = -1, const QJsonObject &record = {}) {
        QTest::newRow(name) << type << record << flags << answer << succ << notices << blur << session
                            << isInit;
    };

    // config
    row("config empty", "config", S, "", "-");
    row("config not JSON", "config", S, "<html>", "-");
    row("config", "config", S, R"({"isUpdate":1,"tipContent":"提示","updateContent":"u"})", "()");
    row("config with SID", "config", S, R"({"SID":101,"tipContent":"t"})", "()");

    // updateApp: config holds updateContent "新内容", the store "旧内容"
    row("update empty", "updateApp", S, "", "-");
    // Status 0 shows the configured text instead of a version prompt, and the number 0, the text
    // "0" and the padded text " 0.0 " all count as 0. A blank text or false does not: those rows
    // get the version prompt with its missing fields left empty.
    row("update status 0, new text", "updateApp", S, R"({"status":0})", "-", {"新内容"}, "gpu");
    row("update status text 0", "updateApp", S, R"({"status":"0"})", "-", {"新内容"}, "gpu");
    row("update status text 0.0", "updateApp", S, R"({"status":" 0.0 "})", "-", {"新内容"}, "gpu");
    row("update status blank is not 0", "updateApp", S, R"({"status":" "})", "-", {"版本号：\n更新内容："},
        "gpu");
    row("update status false is not 0", "updateApp", S, R"({"status":false})", "-", {"版本号：\n更新内容："},
        "gpu");
    row("update code answer is no prompt", "updateApp", S, R"({"SID":101})", "-");
    row("update garbage", "updateApp", S, "garbage", "-");
    // The prompt joins msg and the version label without a separator: "有新版本" is followed directly
    // by "版本号：0.0.5", then a line break and "更新内容：修复".
    row("update prompt", "updateApp", S,
        R"({"status":1,"msg":"有新版本","AppVersion":"0.0.5","AppUrl":"http://dl.test/a.apk","Title":"修复"})",
        "-", {"有新版本版本号：0.0.5\n更新内容：修复"}, "gpu");

    // login
    row("login empty", "login", SE, "", "-");
    row("login not JSON", "login", SE, "{", "-");
    // Code 101 is accepted as text or number and calls onSucc without argument. The trailing 0
    // makes answers() start with is_init true and expect false afterwards.
    row("login 101 text with session", "login", SE, R"({"SID":"101","sessionId":"abc-123"})", "()", no, "",
        "abc-123", 0);
    row("login 101 number", "login", SE, R"({"SID":101})", "()", no, "", "", 0);
    // The session id is stored as text whatever its JSON type: 20240117 gives "20240117", 12.5
    // gives "12.5" and true gives "true". A missing, empty or null id reads back as an empty
    // string.
    row("login session id a number", "login", SE, R"({"SID":101,"sessionId":20240117})", "()", no, "",
        "20240117", 0);
    row("login session id a fraction", "login", SE, R"({"SID":101,"sessionId":12.5})", "()", no, "", "12.5",
        0);
    row("login session id true", "login", SE, R"({"SID":101,"sessionId":true})", "()", no, "", "true", 0);
    row("login session id empty", "login", SE, R"({"SID":101,"sessionId":""})", "()", no, "", "", 0);
    row("login session id null", "login", SE, R"({"SID":101,"sessionId":null})", "()", no, "", "", 0);
    // A refused login shows its message only if onErrorNotice is set, so the next row, without
    // "err", stays silent. is_init keeps its value true in this case.
    row("login 201", "login", SE, R"({"SID":201})", "-", {"账号不存在或密码错误"}, "target", "", 2);
    row("login 201 silent", "login", S, R"({"SID":201})", "-");
    row("login 201 on GPU", "login", "succ,err,gpu", R"({"SID":201})", "-", {"账号不存在或密码错误"}, "gpu");
    row("login without SID", "login", SE, R"({"x":1})", "-", {"未知错误，编号"}, "target");
    // Without onSucc even a 101 answer changes nothing: the session id stays empty and is_init
    // stays true.
    row("login without onSucc", "login", "err", R"({"SID":101,"sessionId":"abc"})", "-", no, "", "", 2);

    // register
    row("register ok", "register", S, "成功!", "()");
    // Only the text with the ASCII exclamation mark counts as success. The full-width form differs
    // by one character and is shown as a notice like other server text.
    row("register full-width", "register", S, "成功！", "-", {"成功！"}, "gpu");
    row("register other text", "register", S, "账号已存在", "-", {"账号已存在"}, "gpu");
    // The body is handled as plain text, so a code inside JSON is not looked up and the JSON
    // itself becomes the notice.
    row("register JSON is not parsed", "register", S, R"({"SID":204})", "-", {R"({"SID":204})"}, "gpu");
    row("register empty", "register", S, "", "-");
    row("register without onSucc", "register", "", "账号已存在", "-");

    // accessUserinfo
    row("user 302", "accessUserinfo", S, R"({"SID":302,"pk_parent":"p-1"})",
        R"({"SID":"302","pk_parent":"p-1"})", no, "", "-", 1);
    row("user 105", "accessUserinfo", S, R"({"SID":"105"})", "()");
    row("user 104", "accessUserinfo", S, R"({"SID":104,"Name":"小明"})", R"({"SID":104,"Name":"小明"})");
    // The meaning of a code depends on the request type: 201 is an error notice for login but is
    // handed to onSucc here.
    row("user 201 passed on", "accessUserinfo", S, R"({"SID":201})", R"({"SID":201})");
    // Error codes of this type are shown although onErrorNotice is off. They do depend on onSucc:
    // the row without it gets the same code 215 and shows nothing.
    row("user 215", "accessUserinfo", S, R"({"SID":215})", "-", {"基本信息保存失败"}, "target");
    row("user unknown code", "accessUserinfo", S, R"({"SID":"999"})", "-", {"未知错误，编号999"}, "target");
    // The code is appended to the message as text, so a number far beyond the int range still
    // appears, here as "1e+300".
    row("user code out of range", "accessUserinfo", S, R"({"SID":1e300})", "-", {"未知错误，编号1e+300"},
        "target");
    row("user no SID", "accessUserinfo", S, R"({"Name":"x"})", "-");
    // SID 0 behaves like a missing SID: no callback and no notice.
    row("user SID 0", "accessUserinfo", S, R"({"SID":0})", "-");
    row("user empty", "accessUserinfo", S, "", "-");
    row("user not JSON", "accessUserinfo", S, "<html>", "-");
    row("user without onSucc", "accessUserinfo", "", R"({"SID":215})", "-");

    // getSettingList
    row("setting list", "getSettingList", S, R"({"GradeList":[{"id":"1","name":"一年级"}]})",
        R"({"GradeList":[{"id":"1","name":"一年级"}]})");
    row("setting code", "getSettingList", S, R"({"SID":207})", "-", {"未获取到年级"}, "target");
    row("setting empty", "getSettingList", S, "", "-");
    row("setting not JSON", "getSettingList", S, "{\"GradeList\":", "-");
    row("setting empty SID is no code", "getSettingList", S, R"({"SID":"","a":1})", R"({"SID":"","a":1})");

    // accessMediaClass
    row("catalogue empty", "accessMediaClass", S, "", "-", {"资源暂未发布！"}, "target");
    row("catalogue list", "accessMediaClass", S, R"([{"Name":"第一课"}])", R"([{"Name":"第一课"}])");
    row("catalogue code", "accessMediaClass", S, R"({"SID":405})", "-", {"查找无此题"}, "target");
    row("catalogue not JSON", "accessMediaClass", S, "oops", "-");

    // priticeAccess
    row("practice 606", "priticeAccess", S, R"({"SID":606})", "()");
    // Code 405 is handed on as a record here, whereas the catalogue rows above turn the same code
    // into a notice.
    row("practice 405", "priticeAccess", S, R"({"SID":"405"})", R"({"SID":"405"})");
    row("practice 404", "priticeAccess", S, R"({"SID":404})", "-", {"保存练习结果失败"}, "target");
    row("practice empty", "priticeAccess", S, "", "-");
    row("practice not JSON", "priticeAccess", S, "ok", "-");
    row("practice list", "priticeAccess", S, R"({"list":[1,2]})", R"({"list":[1,2]})");

    // exit
    row("exit 103 text", "exit", S, R"({"SID":"103"})", "()");
    row("exit 103 number", "exit", S, R"({"SID":103})", "()");
    row("exit other code", "exit", S, R"({"SID":101})", "-");
    row("exit empty", "exit", S, "", "-");
    row("exit not JSON", "exit", S, "103", "-");
    row("exit no code", "exit", S, R"({"a":1})", "-");

    // studyCircleAccess
    row("circle full-width ok dropped", "studyCircleAccess", S, "成功！", "-");
    row("circle text dropped", "studyCircleAccess", S, "hello", "-");
    row("circle code", "studyCircleAccess", S, R"({"SID":106})", R"({"SID":106})");
    row("circle empty", "studyCircleAccess", S, "", "-");
    row("circle list", "studyCircleAccess", S, R"({"List":[]})", R"({"List":[]})");

    // socketAccess
    const QJsonObject msg{{"Fun", "LX"}, {"ICardNo", "a1"}, {"YCardNo", "b2"}, {"LSContent", "5L2g5aW9"}};
    row("message store empty", "socketAccess", S, "",
        R"({"Fun":"LX","ICardNo":"a1","Msg":"5L2g5aW9","YCardNo":"b2"})", no, "", "-", -1, msg);
    row("message store file", "socketAccess", S, "{FARM}File/m1.txt",
        R"({"Fun":"LX","ICardNo":"a1","Msg":"{FARM}File/m1.txt","YCardNo":"b2"})", no, "", "-", -1, msg);
    row("message store JSON is text", "socketAccess", S, R"({"SID":2032})",
        R"({"Fun":"LX","ICardNo":"a1","Msg":"5L2g5aW9","YCardNo":"b2"})", no, "", "-", -1, msg);
    row("message store other address", "socketAccess", S, "http://elsewhere/File/m1.txt",
        R"({"Fun":"LX","ICardNo":"a1","Msg":"5L2g5aW9","YCardNo":"b2"})", no, "", "-", -1, msg);

    // farm
    row("farm sent", "farmFriends", S, "成功", "-", {"请求信息发送成功！"}, "none");
    row("farm already sent", "farmFriends", S, "以发送", "-", {"请求信息已发送！"}, "none");
    row("farm failed dropped", "farmFriends", S, "失败", "-");
    row("farm 801", "farmInfo", S, R"({"SID":801})", R"({"SID":801})");
    row("farm 802", "farmInfo", S, R"({"SID":802})", "-", {"购买种子失败"}, "gpu");
    row("farm 806", "farmPick", S, R"({"SID":"806"})", "-", {"摘取失败"}, "gpu");
    row("farm 902", "farmSell", S, R"({"SID":902})", "-", {"出售失败"}, "gpu");
    row("farm land", "farmLand", S, R"({"Land":[]})", R"({"Land":[]})");
    row("farm decorate", "farmDecoreta", S, R"({"SID":"209"})", R"({"SID":"209"})");
    row("farm empty", "farmInfo", S, "", "-");
    row("farm not JSON", "farmLand", S, "<", "-");

    // failed loads
    row("unreachable, notice", "priticeAccess", SE, "<unreachable>", "-", {"无法连接服务器"}, "target");
    row("unreachable, silent", "priticeAccess", S, "<unreachable>", "-");
    row("unreachable login", "login", "succ,err,gpu", "<unreachable>", "-", {"无法连接服务器"}, "gpu");
    row("connection reset", "accessMediaClass", SE, "<reset>", "-", {"无法连接服务器"}, "target");
    row("server error", "getSettingList", SE, "<500>", "-", {"无法连接服务器"}, "target");
}

// Runs one row in a fixed order: start the server, fill in its address, set the starting state,
// send, wait for the overlay to close, then compare everything the answer could have touched.
void TestCommAnswers::answers()
{
    QFETCH(QString, type);
    QFETCH(QJsonObject, record);
    QFETCH(QString, flags);
    QFETCH(QString, answer);
    QFETCH(QString, succ);
    QFETCH(QStringList, notices);
    QFETCH(QString, blur);
    QFETCH(QString, session);
    QFETCH(int, isInit);

    CommFixture f;
    // Services owns the transport from the next line on. The raw pointer is kept only to reach
    // clearConnectionCache() at the end.
    auto *qt = new engine::net::QtTransport;
    engine::services::Services::setTransport(std::unique_ptr<engine::net::Transport>(qt));
    qxtest::HttpServerFixture server;
    QVERIFY(server.start());
    // The unreachable row points the app at loopback port 1, where no listener is expected, so
    // connecting fails at once instead of testing an HTTP status.
    engine::services::Services::servers().apiBase =
        answer == "<unreachable>" ? QStringLiteral("http://127.0.0.1:1/") : server.baseUrl();
    engine::services::Services::servers().farmBase = server.baseUrl();
    // The placeholder is filled in both the answer and the expectation, and before the route is
    // set, so that the body sent and the Msg compared hold the same address.
    answer.replace("{FARM}", server.baseUrl());
    succ.replace("{FARM}", server.baseUrl());
    // The config request takes a file name, the other types a record. The same argument goes to
    // build() and to server_comm(), so the route set below matches the path that is requested.
    const QVariant arg = type == "config" ? QVariant("Config.txt") : QVariant(record);
    CommRequest built;
    QVERIFY(COMM_URL::build(type, arg, &built));
    using ServerAnswer = qxtest::HttpServerFixture::Answer;
    server.route(built.path, answer == "<reset>" ? ServerAnswer::reset()
                             : answer == "<500>" ? ServerAnswer::text("oops", 500)
                                                 : ServerAnswer::text(answer));

    // The two texts differ on purpose: a status 0 answer has something new to show only while the
    // configured text is not the stored one.
    Global::config = QJsonObject{{"updateContent", "新内容"}};
    FileHandler::save("UPDATECONTENT", "旧内容");
    // Values 0 and 2 start with true, value 1 with false. The check near the end expects false for
    // 0 and true for 1 and 2.
    if (isInit >= 0)
        Global::is_init = isInit != 1;

    QStringList calls;
    RequestCallbacks cb;
    if (flags.contains("succ"))
        cb.onSucc = [&](const QVariant &arg) { calls << compact(arg); };
    cb.onErrorNotice = flags.contains("err");
    cb.onGpuLayer = flags.contains("gpu");
    QObject blurTarget;
    cb.onNoticeBlurTarget = &blurTarget;
    Comm::server_comm(type, cb, {arg});
    // The overlay is already up when server_comm() returns, before the event loop has run, so the
    // wait below cannot mistake an overlay that was never shown for a closed one.
    QVERIFY(f.overlay.loadingUp);

    // Every answer handler closes the loading overlay.
    QVERIFY(CommFixture::waitFor([&] { return f.overlay.loadingHides > 0; }, 10000));
    QVERIFY(!f.overlay.loadingUp);

    // Comparing whole lists also catches a second call of onSucc, not just a wrong argument.
    QCOMPARE(calls, succ == "-" ? QStringList() : QStringList{canonical(succ)});
    QCOMPARE(f.overlay.noticeTexts(), notices);
    for (const auto &n : std::as_const(f.overlay.notices)) {
        QCOMPARE(n.isGpuLayer, blur == "gpu");
        if (blur != "gpu")
            QCOMPARE(n.blurTarget.data(), blur == "target" ? &blurTarget : nullptr);
    }
    if (session != "-")
        QCOMPARE(FileHandler::load("sessionId"), session);
    if (isInit >= 0)
        QCOMPARE(Global::is_init, isInit != 0);
    // An accepted answer replaces the configuration as a whole and is not merged: after the row
    // with tipContent "t" the earlier updateContent is gone. A rejected answer leaves the earlier
    // configuration in place.
    if (type == "config") {
        if (succ == "-")
            QCOMPARE(Global::config->value("updateContent").toString(), QStringLiteral("新内容"));
        else
            QCOMPARE(QJsonValue(*Global::config), QJsonDocument::fromJson(answer.toUtf8()).object());
    }
    // The stored text moves to the new one only in rows that showed it, so a version prompt does
    // not mark the text as seen.
    if (type == "updateApp") {
        const bool shownNew = notices == QStringList{"新内容"};
        QCOMPARE(FileHandler::load("UPDATECONTENT"),
                 shownNew ? QStringLiteral("新内容") : QStringLiteral("旧内容"));
        // A prompt with a download address offers no close button, and the address kept in Global
        // gets an id parameter appended.
        if (answer.contains("AppUrl")) {
            QVERIFY(!f.overlay.notices.first().closeButtonShown);
            QVERIFY(Global::updateUrl.startsWith("http://dl.test/a.apk?id="));
        }
    }
    // The network layer may retry a reset request once by itself.
    if (answer != "<unreachable>" && answer != "<reset>")
        QCOMPARE(server.log().size(), 1);
    // Must run while the server still exists: on return the locals are destroyed in reverse order,
    // the server before the fixture.
    qt->clearConnectionCache();
}

// One row per way of sending a value, with the method and path the server has to see.
void TestCommAnswers::valueArrivesAsBuilt_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::newRow("query") << "login"
                           << "GET"
                           << "/Login.aspx";
    QTest::newRow("form") << "accessUserinfo"
                          << "POST"
                          << "/Userinfo.aspx";
    QTest::newRow("base64") << "accessMediaClass"
                            << "GET"
                            << "/GetResource.aspx";
    QTest::newRow("farm") << "farmFriends"
                          << "GET"
                          << "/Fram/friendInterface.aspx";
}

// Compares the value the server read from the request with the one build() produced, so any
// encoding step missing or applied twice on the way shows up as a difference.
void TestCommAnswers::valueArrivesAsBuilt()
{
    QFETCH(QString, type);
    QFETCH(QString, method);
    QFETCH(QString, path);
    CommFixture f;
    auto *qt = new engine::net::QtTransport;
    engine::services::Services::setTransport(std::unique_ptr<engine::net::Transport>(qt));
    qxtest::HttpServerFixture server;
    QVERIFY(server.start());
    engine::services::Services::servers().apiBase = server.baseUrl();
    engine::services::Services::servers().farmBase = server.baseUrl();
    // The values hold characters with a meaning in queries and forms (plus, ampersand, equals,
    // percent, space), as well as quotes and Chinese text. A plus sign decoded as a space, for
    // example, would fail the comparison.
    const QJsonObject record{
        {"PassWord", "a+b&c=d %e"}, {"Name", "小明 \"引号\""}, {"path", "lesson/课文.swf"}};
    CommRequest built;
    QVERIFY(COMM_URL::build(type, record, &built));
    server.route(built.path, qxtest::HttpServerFixture::Answer::text("{}"));
    Comm::server_comm(type, {}, {record});
    // Waits for the request, not for its answer, because only what was sent is compared. The
    // logged path has no leading slash, hence the one added below.
    QVERIFY(server.waitForRequests(1));
    const auto &got = server.log().first();
    QCOMPARE(QString::fromLatin1(got.method), method);
    QCOMPARE("/" + got.path, path);
    QVERIFY(got.hasValue);
    QCOMPARE(got.value, built.value);
    qt->clearConnectionCache();
}

#include "tst_comm_answers.moc"
// The test class is local to this source file, so main.cpp reaches it only through this factory
// and a matching declaration.
std::unique_ptr<QObject> makeCommAnswersTests()
{
    return std::make_unique<TestCommAnswers>();
}

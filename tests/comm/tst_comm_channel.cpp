/*
 * Checks the order and lifetime rules of Comm::server_comm with a fake transport and a clock moved
 * by hand, so each test decides when a request is answered and how much time passes. A test sends
 * requests, answers them by their index in the transport's sent list, then reads the recording
 * overlay, the movie loader and the global state. The index counts requests over the whole test,
 * so adding a call shifts the numbers of those after it. Movie tests pass through three stages:
 * download, a short wait on the clock, and a load reported from the event loop.
 */
#include "CommFixture.h"

#include "Global.h"
#include "comm/COMM_URL.h"
#include "comm/Comm.h"
#include "comm/TemplatePaths.h"
#include "tool/FileHandler.h"
#include "tool/SeeArray.h"

#include "support/FakeTransport.h"

#include "engine/device/Storage.h"
#include "engine/movie/ClassRegistry.h"
#include "engine/movie/MovieLoader.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/movie/Timeline.h"
#include "engine/services/Services.h"

#include <QDir>
#include <QFile>

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using qxtest::FakeTransport;
using Answer = qxtest::FakeTransport::Answer;

// The one-request rule, the movie channel, the code notice's repeat handler and the update prompt.
class TestCommChannel : public QObject
{
    Q_OBJECT
private slots:
    void secondCallAbandonsTheFirst();
    void abandonedFailureReachesNobody();
    void movieDownloadLoadsAfterTheWait();
    void textCallDuringTheWaitDropsTheMovie();
    void callWhileTheMovieLoadsDropsIt();
    void downloadFailureClosesTheBar();
    void unloadableBytesShowTheirNotice();
    void moduleOfTheAppIsReadLocally();
    void repeatHandlerOfTheCodeNotice();
    void failureNumbers_data();
    void failureNumbers();
    void updatePromptOpensAndQuits();
    void updatePromptOpensOnlyWebPages();
    void updateTextShownOncePerText();
    void loadingOverlayFollowsTheCall();
};

// Both requests are sent at once; the second does not queue behind the first. Answering the first
// one later must leave the list empty, and only then does the second answer add "second 2".
void TestCommChannel::secondCallAbandonsTheFirst()
{
    CommFixture f;
    QStringList heard;
    RequestCallbacks first;
    first.onSucc = [&](const QVariant &) { heard << "first"; };
    RequestCallbacks second;
    second.onSucc = [&](const QVariant &v) { heard << "second " + v.toJsonObject().value("n").toString(); };

    Comm::server_comm(COMM_URL::PRACTICE_ACCESS, first, {QJsonObject{{"type", "Coach"}}});
    Comm::server_comm(COMM_URL::SETTING_LIST, second, {QJsonObject{{"Fun", "getGrade"}}});
    QCOMPARE(f.transport().sent().size(), 2);
    // The first transfer is left to finish unheeded: abandoned, not ended.
    QVERIFY(f.transport().sent().at(0).handle->isAbandoned());
    QVERIFY(!f.transport().sent().at(0).handle->isFinished());

    // The old request is answered before the new one, the order in which a late answer could be
    // taken for the current one.
    f.transport().answer(0, Answer::text(R"({"n":"1"})"));
    QVERIFY(heard.isEmpty());
    f.transport().answer(1, Answer::text(R"({"n":"2"})"));
    QCOMPARE(heard, QStringList{"second 2"});
}

// Only the first request has a repeat handler. The single notice must come without a sure handler,
// which shows that it belongs to the second request.
void TestCommChannel::abandonedFailureReachesNobody()
{
    CommFixture f;
    int errors = 0;
    RequestCallbacks first;
    first.onErrorNotice = true;
    first.onErrorNoticeClose = [&](const QVariantList &) { ++errors; };
    RequestCallbacks second;
    second.onErrorNotice = true;
    Comm::server_comm(COMM_URL::LOGIN, first, {QJsonObject{}});
    Comm::server_comm(COMM_URL::EXIT, second, {QJsonObject{}});
    f.transport().answer(0, Answer::failure());
    QVERIFY(f.overlay.notices.isEmpty());
    // A failure that counts is recorded as the last answer, as failureNumbers() checks. An empty
    // record here shows that the abandoned one was dropped before that step.
    QVERIFY(Comm::lastAnswer().isEmpty());
    f.transport().answer(1, Answer::failure());
    QCOMPARE(f.overlay.noticeTexts(), QStringList{"无法连接服务器"});
    QVERIFY(!f.overlay.notices.first().hasSureHandler);
}

// Follows a movie through all its stages: progress on the overlay, the wait after the last byte,
// the load, and one onSucc call that receives the loader itself.
void TestCommChannel::movieDownloadLoadsAfterTheWait()
{
    CommFixture f;
    QObject *got = nullptr;
    int calls = 0;
    RequestCallbacks cb;
    cb.onSucc = [&](const QVariant &v) {
        got = v.value<QObject *>();
        ++calls;
    };
    const QJsonObject record{{"type", "GetMovie"}, {"path", "lesson/1.swf"}};
    // Puts up the plain overlay as another caller would, so the check after the call proves that
    // starting a download takes it down.
    Global::showLoading("showLoading");
    Comm::server_comm(COMM_URL::GET_MOVIE, cb, {record});
    QVERIFY(!f.overlay.loadingUp); // a download never shows the hourglass
    QCOMPARE(f.transport().sent().size(), 1);
    QVERIFY(f.transport().sent().at(0).streamed);

    // The overlay gets a fraction, not bytes: 25 of 100 becomes 0.25 and 100 of 100 becomes 1.0.
    // It comes up with the first progress report and in progress mode.
    f.transport().progress(0, 25, 100);
    QVERIFY(f.overlay.loadingUp);
    QVERIFY(f.overlay.loadingIsProg);
    f.transport().progress(0, 100, 100);
    QCOMPARE(f.overlay.loadingValues, (QList<double>{0.25, 1.0}));

    engine::movie::MovieLoader *loader = Comm::movieLoader();
    f.transport().answer(0, Answer::bytes(CommFixture::movieBytes()));
    // The clock stands at 0.19 here and the loader is still untouched. The next step brings it to
    // 0.21, past the wait, and the loader takes the request address as its name.
    f.clock.advance(0.19);
    QVERIFY(loader->name().isEmpty());
    QVERIFY(!loader->isLoaded());
    f.clock.advance(0.02);
    QCOMPARE(loader->name(), COMM_URL::MEDIACLASS_REQ(record).address());
    QVERIFY(!f.overlay.loadingUp);
    // Starting the load and reporting it are separate: the clock starts it, but onSucc runs only
    // once the event loop is served.
    QVERIFY(CommFixture::waitFor([&] { return calls > 0; }));
    QCOMPARE(calls, 1);
    QCOMPARE(got, loader);
    QVERIFY(loader->isLoaded());
    // Downloaded bytes are data: never a root made by a built-in class.
    QVERIFY(!loader->hasClassRoot());
    QCOMPARE(f.overlay.log, QStringList{"on_loader_complete"});
}

// The second call arrives at 0.1, inside the wait, when the bytes are complete but not yet handed
// to the loader.
void TestCommChannel::textCallDuringTheWaitDropsTheMovie()
{
    CommFixture f;
    int movies = 0;
    RequestCallbacks cb;
    cb.onSucc = [&](const QVariant &) { ++movies; };
    Comm::server_comm(COMM_URL::GET_MOVIE, cb, {QJsonObject{{"type", "GetMovie"}, {"path", "a.swf"}}});
    f.transport().answer(0, Answer::bytes(CommFixture::movieBytes()));
    f.clock.advance(0.1);
    Comm::server_comm(COMM_URL::EXIT, {}, {QJsonObject{{"CardNo", "1"}}});
    // Goes well past the moment the load would have started, so an empty loader name means that
    // the wait was cancelled and not just unfinished.
    f.clock.advance(1.0);
    QCoreApplication::processEvents();
    QVERIFY(!Comm::movieLoader()->isLoaded());
    QVERIFY(Comm::movieLoader()->name().isEmpty());
    QCOMPARE(movies, 0);
}

// Tests the stage after the wait: the loader has its name and is working, but has not reported
// yet. The new call must silence that report, success and failure alike.
void TestCommChannel::callWhileTheMovieLoadsDropsIt()
{
    CommFixture f;
    int movies = 0;
    RequestCallbacks cb;
    cb.onSucc = [&](const QVariant &) { ++movies; };
    Comm::server_comm(COMM_URL::GET_MOVIE, cb, {QJsonObject{{"path", "a.swf"}}});
    f.transport().answer(0, Answer::bytes(CommFixture::movieBytes()));
    // Past the wait, but without serving the event loop, which would let the loader report before
    // the second call.
    f.clock.advance(0.3);
    QVERIFY(!Comm::movieLoader()->name().isEmpty());
    // The loader reports from the event loop; a new call comes first.
    Comm::server_comm(COMM_URL::EXIT, {}, {QJsonObject{}});
    // Several rounds give a late report the chance to arrive. With none, the zero count would
    // prove nothing.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(movies, 0);
    QVERIFY(f.overlay.log.isEmpty());
    QVERIFY(f.overlay.notices.isEmpty());
}

// Loads one movie first, so there is something to lose, then fails a second download and checks
// the bar, the notice, the repeat and the loader.
void TestCommChannel::downloadFailureClosesTheBar()
{
    CommFixture f;
    // A movie is shown ...
    int loaded = 0;
    RequestCallbacks first;
    first.onSucc = [&](const QVariant &) { ++loaded; };
    Comm::server_comm(COMM_URL::GET_MOVIE, first, {QJsonObject{{"path", "lesson/0.swf"}}});
    f.transport().answer(0, Answer::bytes(CommFixture::movieBytes()));
    // 0.25 is beyond the wait, which ends between 0.19 and 0.21.
    f.clock.advance(0.25);
    QVERIFY(CommFixture::waitFor([&] { return loaded == 1; }));
    const QString shown = Comm::movieLoader()->name();

    // ... and the next download fails after its bar was up.
    QVariantList repeated;
    RequestCallbacks cb;
    cb.onErrorNotice = true;
    // With a repeat handler set, the notice also gets a close button, and pressing sure passes
    // onErrorNoticeParams back unchanged, here the path of the failed movie.
    cb.onErrorNoticeClose = [&](const QVariantList &args) { repeated = args; };
    cb.onErrorNoticeParams = {QStringLiteral("lesson/1.swf")};
    Comm::server_comm(COMM_URL::GET_MOVIE, cb, {QJsonObject{{"path", "lesson/1.swf"}}});
    // Index 1 is the second download. The progress report comes first because a bar that was not
    // up could not show that the failure closes it.
    f.transport().progress(1, 10, 100);
    QVERIFY(f.overlay.loadingUp);
    f.transport().answer(1, Answer::failure());
    QVERIFY(!f.overlay.loadingUp);
    QCOMPARE(f.overlay.noticeTexts(), QStringList{"无法连接服务器"});
    QVERIFY(f.overlay.notices.first().closeButtonShown);
    f.overlay.pressSure();
    QCOMPARE(repeated, QVariantList{"lesson/1.swf"});
    // A failed download leaves the loader as it was.
    QVERIFY(Comm::movieLoader()->isLoaded());
    QCOMPARE(Comm::movieLoader()->name(), shown);
}

// The download succeeds and the loader rejects the bytes, so this is a different path from a
// transport failure. Its notice has its own text, appears without onErrorNotice, uses the caller's
// blur target and offers no repeat.
void TestCommChannel::unloadableBytesShowTheirNotice()
{
    CommFixture f;
    QObject blur;
    RequestCallbacks cb;
    cb.onNoticeBlurTarget = &blur;
    int calls = 0;
    cb.onSucc = [&](const QVariant &) { ++calls; };
    Comm::server_comm(COMM_URL::GET_MOVIE, cb, {QJsonObject{{"path", "a.swf"}}});
    f.transport().answer(0, Answer::bytes("not a movie at all"));
    f.clock.advance(0.25);
    QVERIFY(CommFixture::waitFor([&] { return !f.overlay.notices.isEmpty(); }));
    QCOMPARE(f.overlay.noticeTexts(), QStringList{"影片加载错误！"});
    QVERIFY(!f.overlay.notices.first().isGpuLayer);
    QCOMPARE(f.overlay.notices.first().blurTarget.data(), &blur);
    QVERIFY(!f.overlay.notices.first().hasSureHandler);
    QCOMPARE(calls, 0);
}

void TestCommChannel::moduleOfTheAppIsReadLocally()
{
    CommFixture f;
    // The transport reads the module from the installation folder, and what it read is what
    // loads: the folder itself holds no such file, so a second read would fail.
    QTemporaryDir empty;
    engine::services::Services::storage().setInstallDir(empty.path());
    // The path resolves although the file is missing. Together with the check below this leaves
    // the transport's bytes as the only possible source of the movie.
    const QString installed = engine::services::Services::storage().installPath(TemplatePaths::KWLDMB_MD_URL);
    QVERIFY(!installed.isEmpty());
    QVERIFY(!QFile::exists(installed));
    // The movie bytes name this class as their root. It has to be registered before the load,
    // since the loader looks for it then.
    engine::movie::registerMovieClass<engine::movie::Timeline>(QStringLiteral("CommModule"));

    int calls = 0;
    RequestCallbacks cb;
    cb.onSucc = [&](const QVariant &) { ++calls; };
    Comm::server_comm(COMM_URL::GET_MOVIE, cb,
                      {QJsonObject{{"type", "GetMovie"}, {"path", TemplatePaths::KWLDMB_MD_URL}}});
    // The module is requested by its relative path and without a value, not through the resource
    // page of the server.
    QCOMPARE(f.transport().sent().first().request.address, QStringLiteral("swf/temp/KWLDMB.swf"));
    QVERIFY(!f.transport().sent().first().request.value);
    f.transport().answer(0, Answer::bytes(CommFixture::movieBytes(QStringLiteral("CommModule"))));
    f.clock.advance(0.25);
    QVERIFY(CommFixture::waitFor([&] { return calls == 1; }));
    // The registry is shared by the whole process, so the entry is removed before later tests can
    // meet it.
    engine::movie::ClassRegistry::instance().remove(QStringLiteral("CommModule"));
    QCOMPARE(Comm::movieLoader()->name(), QStringLiteral("swf/temp/KWLDMB.swf"));
    // Loaded as the app's own template module: its root is the built-in class it names.
    QVERIFY(Comm::movieLoader()->hasClassRoot());

    // The path must match the module's path as a whole. Here it only ends with it, so the request
    // goes to the server's resource page like other media.
    Comm::server_comm(COMM_URL::GET_MOVIE, {}, {QJsonObject{{"path", "x/swf/temp/KWLDMB.swf"}}});
    QVERIFY(f.transport().sent().last().request.address.startsWith(COMM_URL::SERVER_URL() +
                                                                   "GetResource.aspx?value="));
}

// Sends three requests, answered as 0, 1 and 2: sure repeats the call, close does not, and without
// a repeat handler there is no close button.
void TestCommChannel::repeatHandlerOfTheCodeNotice()
{
    CommFixture f;
    QList<QVariantList> repeats;
    RequestCallbacks cb;
    cb.onSucc = [](const QVariant &) {};
    cb.onErrorNotice = true;
    cb.onGpuLayer = true;
    cb.onErrorNoticeClose = [&](const QVariantList &args) { repeats << args; };
    cb.onErrorNoticeParams = {QStringLiteral("a"), 1};

    // Sure repeats with the given arguments.
    Comm::server_comm(COMM_URL::LOGIN, cb, {QJsonObject{}});
    f.transport().answer(0, Answer::text(R"({"SID":201})"));
    QCOMPARE(f.overlay.notices.size(), 1);
    // This reference is used only until the next notice is added, because a growing list may move
    // its elements. Later checks fetch the last notice anew.
    const auto &n = f.overlay.notices.first();
    QCOMPARE(n.text, QStringLiteral("账号不存在或密码错误"));
    QVERIFY(n.isGpuLayer);
    QVERIFY(n.closeButtonShown);
    QCOMPARE(n.sureParams, (QVariantList{"a", 1}));
    f.overlay.pressSure();
    QCOMPARE(repeats, (QList<QVariantList>{{"a", 1}}));
    // Pressing sure clears the global handler and its arguments, so a later notice cannot run the
    // old repeat.
    QVERIFY(!Global::noticeHandlers().sureNoticeHandler);
    QVERIFY(Global::noticeHandlers().sureNoticeParams.isEmpty());

    // Close does not repeat.
    Comm::server_comm(COMM_URL::LOGIN, cb, {QJsonObject{}});
    f.transport().answer(1, Answer::text(R"({"SID":203})"));
    QCOMPARE(f.overlay.notices.last().text, QStringLiteral("用户已登录"));
    f.overlay.pressClose();
    // The count is still 1 from the sure button of the first notice.
    QCOMPARE(repeats.size(), 1);

    // Without a repeat handler the notice has only its sure button.
    RequestCallbacks plain;
    plain.onErrorNotice = true;
    Comm::server_comm(COMM_URL::PRACTICE_ACCESS, plain, {QJsonObject{}});
    f.transport().answer(2, Answer::text(R"({"SID":404})"));
    QVERIFY(!f.overlay.notices.last().closeButtonShown);
}

// The failure number is looked up like a server code: 404 finds the practice message, while 500 is
// not in the table and is appended to the unknown-error text.
void TestCommChannel::failureNumbers_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("notice");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("2032") << 2032 << true << QStringList{"无法连接服务器"};
    QTest::newRow("other number") << 500 << true << QStringList{"未知错误，编号500"};
    // A number that is also a server code reads as that code's message.
    QTest::newRow("number in the table") << 404 << true << QStringList{"保存练习结果失败"};
    QTest::newRow("silent") << 2032 << false << QStringList{};
}

void TestCommChannel::failureNumbers()
{
    QFETCH(int, code);
    QFETCH(bool, notice);
    QFETCH(QStringList, texts);
    CommFixture f;
    RequestCallbacks cb;
    cb.onErrorNotice = notice;
    int calls = 0;
    cb.onSucc = [&](const QVariant &) { ++calls; };
    Comm::server_comm(COMM_URL::USERINFO_ACCESS, cb, {QJsonObject{}});
    f.transport().answer(0, Answer::failure(code));
    QCOMPARE(f.overlay.noticeTexts(), texts);
    // The number is kept as the SID of the last answer even in the silent row, so turning the
    // notice off hides the message but not the record.
    QCOMPARE(Comm::lastAnswer(), (QJsonObject{{"SID", code}}));
    QVERIFY(!f.overlay.loadingUp);
    QCOMPARE(calls, 0);
}

void TestCommChannel::updatePromptOpensAndQuits()
{
    CommFixture f;
    // A fixed random source makes the id predictable: 0.123456789 times 100000000 gives the
    // 12345678.9 expected below.
    SeeArray::setRandomSource([] { return 0.123456789; });
    int calls = 0;
    RequestCallbacks cb;
    cb.onSucc = [&](const QVariant &) { ++calls; };
    Comm::server_comm(COMM_URL::UPDATEAPP, cb, {QJsonObject{{"AppId", "38"}}});
    f.transport().answer(
        0,
        Answer::text(
            R"({"status":"1","msg":"发现新版本","AppVersion":5,"AppUrl":"https://dl.test/app.apk","Title":"更快"})"));
    // AppVersion arrives as the number 5 and appears as "5", and status is the text "1", so
    // neither field depends on its JSON type.
    QCOMPARE(f.overlay.noticeTexts(), QStringList{"发现新版本版本号：5\n更新内容：更快"});
    const auto &n = f.overlay.notices.first();
    QVERIFY(n.hasSureHandler);
    QVERIFY(!n.closeButtonShown);
    QVERIFY(n.isGpuLayer);
    QCOMPARE(Global::updateUrl, QStringLiteral("https://dl.test/app.apk?id=12345678.9"));
    // Showing the prompt neither opens the page nor quits. Both happen when sure is pressed, and
    // onSucc is not called at any point.
    QCOMPARE(f.quits, 0);
    f.overlay.pressSure();
    QCOMPARE(f.opened, QStringList{"https://dl.test/app.apk?id=12345678.9"});
    QCOMPARE(f.quits, 1);
    QCOMPARE(calls, 0);
}

// An address that is not a web page is not opened, but sure still quits the app.
void TestCommChannel::updatePromptOpensOnlyWebPages()
{
    CommFixture f;
    Comm::server_comm(COMM_URL::UPDATEAPP, {}, {QJsonObject{}});
    f.transport().answer(0, Answer::text(R"({"status":2,"msg":"m","AppUrl":"file:///etc/passwd"})"));
    QCOMPARE(f.overlay.notices.size(), 1);
    f.overlay.pressSure();
    QVERIFY(f.opened.isEmpty());
    QCOMPARE(f.quits, 1);
}

// With status 0 the text is shown if it differs from the stored one and is then stored. The first
// pass of the loop shows and stores it, the second finds it equal and stays silent.
void TestCommChannel::updateTextShownOncePerText()
{
    CommFixture f;
    // No configuration yet: nothing to show.
    Comm::server_comm(COMM_URL::UPDATEAPP, {}, {QJsonObject{}});
    f.transport().answer(0, Answer::text(R"({"status":0})"));
    QVERIFY(f.overlay.notices.isEmpty());

    Global::config = QJsonObject{{"updateContent", "本次更新"}};
    // Starts at 1 because index 0 was the request sent without a configuration.
    for (int i = 1; i <= 2; ++i) {
        Comm::server_comm(COMM_URL::UPDATEAPP, {}, {QJsonObject{}});
        f.transport().answer(i, Answer::text(R"({"status":0})"));
    }
    QCOMPARE(f.overlay.noticeTexts(), QStringList{"本次更新"});
    QCOMPARE(FileHandler::load("UPDATECONTENT"), QStringLiteral("本次更新"));
    QCOMPARE(f.quits, 0);
}

void TestCommChannel::loadingOverlayFollowsTheCall()
{
    CommFixture f;
    // The last argument turns the overlay off for this call, which then runs in the background.
    Comm::server_comm(COMM_URL::EXIT, {}, {QJsonObject{}}, false);
    QVERIFY(!f.overlay.loadingUp);
    QCOMPARE(f.overlay.loadingShows, 0);
    // A background answer closes an overlay another caller put up.
    Global::showLoading("showLoading");
    // Even an empty body counts as an answer and closes the overlay.
    f.transport().answer(0, Answer::text(""));
    QVERIFY(!f.overlay.loadingUp);
    Comm::server_comm(COMM_URL::EXIT, {}, {QJsonObject{}});
    QVERIFY(f.overlay.loadingUp);
    QVERIFY(!f.overlay.loadingIsProg);
}

#include "tst_comm_channel.moc"
// Lets main.cpp create the suite without seeing the class, which is defined only in this source
// file.
std::unique_ptr<QObject> makeCommChannelTests()
{
    return std::make_unique<TestCommChannel>();
}

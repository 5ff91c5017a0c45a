/*
 * Runs the chat connection against a real loopback server, while the farm server's pages are
 * answered by a fake transport and the retry timer follows a clock moved by hand. Each test signs
 * a pupil in, connects, then pushes frames, drops the link or changes the signed-in user, and
 * checks three sides: the frames the server received, the events the screen heard and the requests
 * sent to the farm. Socket traffic is asynchronous and needs waiting for, whereas timer ticks
 * happen when the clock is advanced. The signed-in pupil, the mode and the hub's lists are global,
 * so their order relative to connecting matters.
 */
#include "ChatFixture.h"
#include "Global.h"
#include "MEvent/Mode.h"
#include "comm/Comm.h"
#include "comp/SocketOnline.h"

#include "support/ChatServerFixture.h"
#include "support/FakeTransport.h"
#include "support/Fakes.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/net/ChatSocket.h"
#include "engine/net/JsonFrameSplitter.h"
#include "engine/services/Services.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using qxtest::FakeTransport;
using Answer = qxtest::FakeTransport::Answer;

namespace {

const QString kFarm = QStringLiteral("http://farm.test/");

// An undefined imgId leaves the key out altogether, which is a different case from an empty value.
// Taking a QJsonValue lets a test pass the avatar as a string or as a number.
QJsonObject pupilRecord(const QString &name, const QJsonValue &imgId = QJsonValue::Undefined)
{
    QJsonObject r{{"Name", name}, {"GradeName", "三年级"}, {"pk_student", "5a-1"}};
    if (!imgId.isUndefined())
        r.insert("ImgId", imgId);
    return r;
}

QByteArray compact(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// The signed-in pupil is always the ICardNo side here, and the sender goes into YCardNo.
QJsonObject liveFrame(const QString &from, const QString &msg)
{
    return QJsonObject{{"ICardNo", "10001"},
                       {"YCardNo", from},
                       {"Fun", "LS"},
                       {"Msg", msg},
                       {"DateTime", "2024/5/6 7:08:09"}};
}

// Numbers the cards from 20000 upward in the order of the names. No names gives a frame with an
// empty array, which is still a valid list.
QJsonObject listFrame(const QStringList &names)
{
    QJsonArray list;
    int n = 0;
    for (const QString &name : names)
        list.append(QJsonObject{{"cardNo", QString::number(20000 + n++)},
                                {"name", name},
                                {"avatarid", "1"},
                                {"grade", "三年级 ANDROID端在线"},
                                {"dk", "7"}});
    return QJsonObject{{"List", list}};
}

} // namespace

// The chat connection against a loopback chat server, with the farm server's fetches on the fake
// transport and the reconnect timer on a manual clock.
class TestSocketOnline : public QObject
{
    Q_OBJECT

    std::unique_ptr<ChatFixture> m_f;
    std::unique_ptr<qxtest::ChatServerFixture> m_server;
    std::unique_ptr<SocketOnline> m_online;

    FakeTransport &transport() { return qxtest::fakeTransport(); }
    // Matches on a part of the address, so a page name finds its requests whatever base or query
    // surrounds it. The result covers everything sent so far, so a test interested in one step has
    // to compare with an earlier count.
    QList<engine::net::HttpRequest> farmRequests(const QString &page)
    {
        QList<engine::net::HttpRequest> found;
        for (const auto &s : transport().sent())
            if (s.request.address.contains(page))
                found.append(s.request);
        return found;
    }
    // Sets together the three globals that decide whether a pupil may be announced: card number,
    // record and a mode other than the login screen.
    static void signIn(const QString &cardNo, const QJsonObject &record)
    {
        Global::cardNo = cardNo;
        Global::userinfo = record;
        Global::currModel = Mode::MENU;
    }
    // Every frame the server received, in order.
    QList<QJsonObject> written() const { return engine::net::JsonFrameSplitter().feed(m_server->received()); }
    // Waits for both ends, because the server accepting and the client noticing are separate
    // events, and then for data to reach the server. Returns false on a timeout, so callers wrap
    // it in QVERIFY.
    bool connectNow()
    {
        m_online->initSocket();
        return m_server->waitForClient() && QTest::qWaitFor([&] { return m_online->connected(); }, 10000) &&
               m_server->waitForReceived(1);
    }
    // Hands the server a counter of the bytes the client has read, so that delivery can be
    // followed piece by piece. The socket is taken at the moment of the call, so the connection
    // must already be up.
    bool deliver(const QList<QByteArray> &pieces)
    {
        return m_server->sendPieces(pieces, [s = m_online->clientSocket()] { return s->bytesReceived(); });
    }
    // Succeeds once the client has noticed the loss and its retry timer is running; an interval of
    // -1 means there is no timer. Tests can therefore advance the clock straight afterwards.
    bool dropFromServer()
    {
        m_server->closeClient();
        return QTest::qWaitFor([&] { return !m_online->connected() && m_online->interval() != -1; }, 10000);
    }
private slots:
    void init()
    {
        m_f = std::make_unique<ChatFixture>();
        m_server = std::make_unique<qxtest::ChatServerFixture>();
        // The server has to be listening before its port is read below, and the addresses and the
        // pupil are in place before the connection object is created.
        QVERIFY(m_server->start());
        auto &servers = engine::services::Services::servers();
        servers.farmBase = kFarm;
        servers.chatHost = QStringLiteral("127.0.0.1");
        servers.chatPort = m_server->port();
        signIn("10001", pupilRecord("王小明", "1"));
        m_online = std::make_unique<SocketOnline>();
    }
    void cleanup()
    {
        // Taken down in the reverse order of init, so the connection goes while its server and the
        // fixture with the clock still exist. Qt Test also calls this after a failed test.
        m_online.reset();
        m_server.reset();
        m_f.reset();
    }

    void presenceOnEveryConnect_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<bool>("ios");
        QTest::addColumn<QJsonObject>("frame");
        auto frame = [](const QString &avatar, const QString &grade) {
            return QJsonObject{
                {"cardNo", "10001"}, {"name", "王小明"}, {"avatarid", avatar}, {"grade", grade}};
        };
        const QString android = QStringLiteral("三年级 ANDROID端在线");
        QTest::newRow("avatar 3") << pupilRecord("王小明", "3") << false << frame("3", android);
        QTest::newRow("avatar as a number") << pupilRecord("王小明", 3) << false << frame("3", android);
        QTest::newRow("two characters") << pupilRecord("王小明", "12") << false << frame("12", android);
        // An avatar id is passed on up to two characters; a longer or missing one is announced as
        // "0". The number 3 and the string "3" give the same frame.
        QTest::newRow("three characters") << pupilRecord("王小明", "123") << false << frame("0", android);
        QTest::newRow("no avatar") << pupilRecord("王小明") << false << frame("0", android);
        QTest::newRow("iOS") << pupilRecord("王小明", "2") << true << frame("2", "三年级 IOS端在线");
    }
    void presenceOnEveryConnect()
    {
        QFETCH(QJsonObject, record);
        QFETCH(bool, ios);
        QFETCH(QJsonObject, frame);
        // Replaces the record that init signed in. The presence frame is built on connecting, so
        // this has to come first.
        Global::userinfo = record;
        Global::isIOS = ios;
        QVERIFY(connectNow());
        QTRY_COMPARE(written(), QList<QJsonObject>{frame});
        QCOMPARE(m_online->announced(), QStringLiteral("10001"));

        // After a drop the retry announces the pupil again.
        QVERIFY(dropFromServer());
        // Moves the manual clock by one full period, which fires the retry at once without any
        // real waiting.
        m_f->clock.advance(SocketOnline::RETRY_SECONDS);
        QVERIFY(m_server->waitForClient());
        QTRY_COMPARE(written(), (QList<QJsonObject>{frame, frame}));
    }

    void onlineList_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("keptInHub");
        QTest::addColumn<bool>("checksOffline");
        QTest::newRow("menu") << Mode::MENU << QStringList{"李小红", "张老师"} << true << true;
        QTest::newRow("menu, empty list") << Mode::MENU << QStringList{} << true << true;
        QTest::newRow("study circle keeps its own copy")
            << Mode::STUDYCIRCLE << QStringList{"李小红"} << false << false;
        QTest::newRow("farm") << Mode::FARM << QStringList{"李小红"} << true << false;
    }
    void onlineList()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, names);
        QFETCH(bool, keptInHub);
        QFETCH(bool, checksOffline);
        QVERIFY(connectNow());
        // Taken after connecting, so that the comparison at the end counts the effect of the list
        // frame alone.
        const auto checksBefore = farmRequests("HistoricalList.aspx").size();
        const QJsonArray old{QJsonObject{{"cardNo", "9"}}};
        // A recognisable old list: if it is still there afterwards, the new one was not copied
        // into the hub.
        Global::onlineArr = old;
        Global::currModel = mode;
        const QJsonObject frame = listFrame(names);
        QVERIFY(deliver({compact(frame)}));
        QTRY_COMPARE(m_f->heardNames(), QStringList{Mode::GET_FRIENDS});
        // The screen gets the list in every mode. The mode decides just two things: whether the
        // hub's copy is replaced and whether offline messages are asked for.
        QCOMPARE(m_f->events.first().obj.toJsonArray(), frame.value("List").toArray());
        QCOMPARE(Global::onlineArr, keptInHub ? frame.value("List").toArray() : old);
        QCOMPARE(farmRequests("HistoricalList.aspx").size(), checksBefore + (checksOffline ? 1 : 0));
    }

    // A live message that no chat screen takes waits in the hub for the next one: in the menu, and on
    // the farm and the learning screens too.
    void liveMessage_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("screenHears");
        QTest::addColumn<bool>("keptInHub");
        // A message is left out of the hub in one case, when the study circle is open and
        // listening. With any other mode, or with no listener, it is kept even if a screen heard
        // it.
        QTest::newRow("menu") << Mode::MENU << true << true;
        QTest::newRow("study circle") << Mode::STUDYCIRCLE << true << false;
        QTest::newRow("study circle still loading") << Mode::STUDYCIRCLE << false << true;
        QTest::newRow("farm") << Mode::FARM << true << true;
        QTest::newRow("practice") << Mode::PRATICE << false << true;
    }
    void liveMessage()
    {
        QFETCH(QString, mode);
        QFETCH(bool, screenHears);
        QFETCH(bool, keptInHub);
        QVERIFY(connectNow());
        Global::currModel = mode;
        // Stands in for a screen that has not registered yet. No event can be observed then, so
        // the wait below watches the hub's array instead.
        if (!screenHears)
            Global::removeEventListener(Mode::SHOW_MSGTIP, &m_f->screen);
        const QJsonObject frame = liveFrame("10002", "5L2g5aW9");
        QVERIFY(deliver({compact(frame)}));
        if (screenHears)
            QTRY_COMPARE(m_f->heardNames(), QStringList{Mode::SHOW_MSGTIP});
        else
            QTRY_COMPARE(Global::msgArr.size(), 1);
        if (screenHears)
            QCOMPARE(m_f->events.first().obj.toJsonObject(), frame);
        // The event carries the frame as it came, but the hub keeps it as a record: the sender
        // moves to ICardNo, the pupil to YCardNo, and Fun is gone.
        const QJsonArray expected{QJsonObject{{"ICardNo", "10002"},
                                              {"YCardNo", "10001"},
                                              {"Msg", "5L2g5aW9"},
                                              {"DateTime", "2024/5/6 7:08:09"}}};
        QCOMPARE(Global::msgArr, keptInHub ? expected : QJsonArray());
    }

    void framesWithoutEffect()
    {
        QVERIFY(connectNow());
        // A non-empty value, so that the empty array at the end proves that the last frame was
        // applied.
        Global::onlineArr = QJsonArray{1};
        // Each is consumed; the online list after them still arrives.
        QVERIFY(deliver({"  \r\n\t ", R"({"a":1})", R"({"List":0})", R"({"List":""})", R"({"List":null})",
                         R"({"YCardNo":""})", R"({"YCardNo":5})", R"({"List":"x"})", "123", "null", "[1,2]",
                         R"({"List":[]})"}));
        // Exactly one event for twelve pieces: a List that is a number, a string or null is not
        // taken for an empty list, and a YCardNo that is empty or a number is not taken for a
        // message.
        QTRY_COMPARE(m_f->heardNames(), QStringList{Mode::GET_FRIENDS});
        QCOMPARE(m_f->events.first().obj.toJsonArray(), QJsonArray());
        QCOMPARE(Global::onlineArr, QJsonArray());
        QVERIFY(Global::msgArr.isEmpty());
    }

    void framesSplitAndJoinedAtRandom_data()
    {
        // Fixed seeds make the random streams repeatable, and the seed in the row name lets a
        // failing one be run alone.
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
    void framesSplitAndJoinedAtRandom()
    {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        QVERIFY(connectNow());
        // The study circle also leaves the hub's list alone, so the test can judge by the events
        // and their order.
        Global::currModel = Mode::STUDYCIRCLE; // no offline checks in between
        // Lists and messages with multi-byte names, braces and escaped quotes in strings.
        QByteArray stream;
        QStringList expected;
        const QList<QByteArray> junk{" ", "\r\n", "123", "null", "true", "[1,2]", "xyz"};
        for (int i = 0; i < 40; ++i) {
            if (random.bounded(3) == 0) {
                // Braces, quotes and a backslash inside a string break any splitter that counts
                // braces without tracking strings and escapes.
                const QString name = QStringLiteral("学生{%1}\"引号\"\\").arg(i);
                stream += compact(listFrame({name}));
                expected << "list:" + name;
            } else {
                const QString msg = QStringLiteral("消息%1 {\"}").arg(i);
                stream += compact(liveFrame("10002", msg));
                expected << "msg:" + msg;
            }
            // About a quarter of the frames are followed by something that is no object. It has to
            // be skipped without swallowing the start of the next frame.
            if (random.bounded(4) == 0)
                stream += junk.at(random.bounded(int(junk.size())));
        }
        // Cut anywhere: inside characters, strings and escapes; several frames in one piece.
        QList<QByteArray> pieces;
        for (qsizetype at = 0; at < stream.size();) {
            // Pieces are 1 to 300 bytes long, and the last one is cut to what remains, so the
            // pieces joined again equal the stream.
            const qsizetype n = qMin<qsizetype>(1 + random.bounded(300), stream.size() - at);
            pieces << stream.mid(at, n);
            at += n;
        }
        QVERIFY(deliver(pieces));
        // Waits for the full number first; the order and content are compared afterwards, so a
        // wrong order shows up as a readable difference and not as a timeout.
        QTRY_COMPARE(m_f->events.size(), expected.size());
        QStringList got;
        for (const auto &h : m_f->events) {
            // A list event carries an array, so this object is empty for it and is used for
            // messages only.
            const QJsonObject o = h.obj.toJsonObject();
            if (h.name == Mode::GET_FRIENDS)
                got << "list:" + h.obj.toJsonArray().at(0).toObject().value("name").toString();
            else
                got << "msg:" + o.value("Msg").toString();
        }
        QCOMPARE(got, expected);
    }

    void sendWhileConnectedWritesTheRecord()
    {
        QVERIFY(connectNow());
        const QJsonObject record{
            {"ICardNo", "10001"}, {"YCardNo", "10002"}, {"Fun", "LS"}, {"Msg", "5L2g5aW9"}};
        Global::dispatchEvent(Mode::SENDMSG, record);
        // The presence frame from connecting comes first and the record second, unchanged. With
        // the link up, nothing goes to the farm server's store.
        QTRY_COMPARE(written().size(), 2);
        QCOMPARE(written().at(1), record);
        QVERIFY(farmRequests("SocketServer.aspx").isEmpty());
        QVERIFY(m_f->overlay.notices.isEmpty());
    }

    void sendWhileDownStoresOnceAndTriesOnce()
    {
        QVERIFY(connectNow());
        QVERIFY(dropFromServer());
        const int connections = m_server->connections();
        // Remembers the log's length at this point, so the later search looks only at bytes sent
        // after the drop.
        const QByteArray before = m_server->received();
        const QJsonObject record{
            {"ICardNo", "10001"}, {"YCardNo", "10002"}, {"Fun", "LS"}, {"Msg", "5L2g5aW9"}};
        Global::dispatchEvent(Mode::SENDMSG, record);

        // Read before the event loop runs again, so the store request has to go out within the
        // dispatch itself.
        const auto stores = farmRequests("SocketServer.aspx");
        QCOMPARE(stores.size(), 1);
        QCOMPARE(stores.first().method, engine::net::HttpRequest::Method::PostForm);
        // The stored form differs from the live one: the text moves from Msg to LSContent, and Fun
        // changes from LS to LX.
        QCOMPARE(QJsonDocument::fromJson(stores.first().value->toUtf8()).object(),
                 (QJsonObject{
                     {"ICardNo", "10001"}, {"YCardNo", "10002"}, {"LSContent", "5L2g5aW9"}, {"Fun", "LX"}}));
        QCOMPARE(m_f->overlay.noticeTexts(), QStringList{SocketOnline::DISCONNECTED});
        QCOMPARE(m_f->overlay.loadingShows, 0);
        // One attempt, which announces the pupil again; the message itself is not written.
        QVERIFY(m_server->waitForClient());
        QCOMPARE(m_server->connections(), connections + 1);
        QTRY_VERIFY(m_online->connected());
        QTRY_COMPARE(written().size(), 2);
        QCOMPARE(written().at(1).value("cardNo").toString(), QStringLiteral("10001"));
        QVERIFY(!m_server->received().mid(before.size()).contains("5L2g5aW9"));
        // Further periods pass without a second store, so a reconnect does not send the stored
        // message again.
        m_f->clock.advance(3 * SocketOnline::RETRY_SECONDS);
        QCOMPARE(farmRequests("SocketServer.aspx").size(), 1);
    }

    void failedSendAttemptStartsTheRetry()
    {
        // Without a listening server each attempt fails, which is what brings up the retry timer
        // below.
        m_server->stop();
        Global::dispatchEvent(Mode::SENDMSG,
                              QJsonObject{{"ICardNo", "10001"}, {"YCardNo", "10002"}, {"Msg", "eA=="}});
        QCOMPARE(farmRequests("SocketServer.aspx").size(), 0); // no listener before initSocket
        m_online->initSocket();
        QTRY_VERIFY(m_online->interval() != -1);
        m_online->closeSocket();
        QCOMPARE(m_online->interval(), -1);
        // The send path: one store, one attempt; its failure starts the timer.
        Global::dispatchEvent(Mode::SENDMSG,
                              QJsonObject{{"ICardNo", "10001"}, {"YCardNo", "10002"}, {"Msg", "eA=="}});
        // closeSocket ends the timer but keeps the listener for outgoing messages, so a message
        // sent afterwards is still stored.
        QCOMPARE(farmRequests("SocketServer.aspx").size(), 1);
        QCOMPARE(m_online->interval(), -1);
    }

    void retryStartsAndStops()
    {
        QVERIFY(connectNow());
        QCOMPARE(m_online->interval(), -1);
        QVERIFY(dropFromServer());
        const int connections = m_server->connections();
        // Stops a tenth of a second before the tick is due; the second advance completes the
        // period. The real wait in between gives a premature connection time to show itself.
        m_f->clock.advance(SocketOnline::RETRY_SECONDS - 0.1);
        QTest::qWait(50);
        QCOMPARE(m_server->connections(), connections);
        m_f->clock.advance(0.1);
        QVERIFY(m_server->waitForClient());
        QTRY_VERIFY(m_online->connected());
        // Reconnecting does not end the timer by itself. It runs on until its next tick finds the
        // connection up.
        QVERIFY(m_online->interval() != -1);
        // The first tick with the connection up ends the timer.
        m_f->clock.advance(SocketOnline::RETRY_SECONDS);
        QCOMPARE(m_online->interval(), -1);
        // The tick that ended the timer opened no further connection.
        QCOMPARE(m_server->connections(), connections + 1);
    }

    void closeSocketEndsTheRetryForGood()
    {
        QVERIFY(connectNow());
        QVERIFY(dropFromServer());
        m_online->closeSocket();
        QCOMPARE(m_online->interval(), -1);
        const int connections = m_server->connections();
        // Six periods would give several attempts if the timer were still alive, and the short
        // real wait lets the server notice one.
        m_f->clock.advance(6 * SocketOnline::RETRY_SECONDS);
        QTest::qWait(50);
        QCOMPARE(m_server->connections(), connections);
        QVERIFY(!m_online->connected());

        // A later initSocket followed by a drop starts the timer again.
        QVERIFY(connectNow());
        QVERIFY(dropFromServer());
        QVERIFY(m_online->interval() != -1);

        // An attempt under way is ended too, and a destroyed connection leaves no timer behind.
        m_f->clock.advance(SocketOnline::RETRY_SECONDS);
        m_online->closeSocket();
        // Counted after closing, so a presence frame from the abandoned attempt would raise the
        // number during the wait.
        const qsizetype frames = written().size();
        QTest::qWait(100);
        QCOMPARE(written().size(), frames);
        QVERIFY(!m_online->connected());
        m_online->initSocket();
        QTRY_VERIFY(m_online->connected());
        QTRY_COMPARE(written().size(), frames + 1);
        QVERIFY(dropFromServer());
        // Destroyed while its retry timer is running. Advancing the clock afterwards would call
        // into the deleted object if the timer were still registered.
        m_online.reset();
        m_f->clock.advance(3 * SocketOnline::RETRY_SECONDS);
    }

    void noPresenceForAStaleUser_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("duringAttempt");
        for (const char *change : {"signed out", "another pupil", "record gone"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 before the tick").arg(change))) << change << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 during the attempt").arg(change))) << change << true;
        }
    }
    void noPresenceForAStaleUser()
    {
        QFETCH(QString, change);
        QFETCH(bool, duringAttempt);
        QVERIFY(connectNow());
        QVERIFY(dropFromServer());
        const qsizetype frames = written().size();
        const int connections = m_server->connections();
        // Each change breaks one condition for announcing: the mode, the card number or the
        // record. Everything else stays as it was signed in.
        auto apply = [&] {
            if (change == "signed out")
                Global::currModel = Mode::LOGIN;
            else if (change == "another pupil")
                Global::cardNo = "10002";
            else
                Global::userinfo.reset();
        };
        if (!duringAttempt)
            apply();
        // The tick starts the attempt, but it completes in the event loop. A change applied right
        // after this line therefore falls between connecting and announcing.
        m_f->clock.advance(SocketOnline::RETRY_SECONDS);
        if (duringAttempt) {
            apply();
            QVERIFY(m_server->waitForClient());
        }
        QTRY_COMPARE(m_online->interval(), -1);
        QTest::qWait(100);
        QVERIFY(!m_online->connected());
        QCOMPARE(written().size(), frames);
        // A change before the tick means no attempt at all. A change during it lets the server
        // accept one connection, which is closed again without a frame.
        QCOMPARE(m_server->connections(), connections + (duringAttempt ? 1 : 0));
        // For good: later ticks try nothing.
        m_f->clock.advance(4 * SocketOnline::RETRY_SECONDS);
        QTest::qWait(50);
        QCOMPARE(m_server->connections(), connections + (duringAttempt ? 1 : 0));
        // The remembered card number is cleared as well, so nobody counts as announced any more.
        QVERIFY(m_online->announced().isEmpty());
    }

    void aNewPupilIsAnnouncedOnAnOpenConnection()
    {
        QVERIFY(connectNow());
        signIn("10002", pupilRecord("李小红", "2"));
        // Called while the link is still up. Since the announced card number differs from the
        // current one, a new connection is opened and the new pupil announced on it.
        m_online->initSocket();
        QVERIFY(m_server->waitForClient());
        QTRY_VERIFY(m_online->connected());
        QTRY_COMPARE(m_online->announced(), QStringLiteral("10002"));
        QTRY_COMPARE(written().size(), 2);
        QCOMPARE(written().at(1).value("cardNo").toString(), QStringLiteral("10002"));
        QCOMPARE(written().at(1).value("name").toString(), QStringLiteral("李小红"));
        // The same pupil again: the connection stays as it is.
        const int connections = m_server->connections();
        m_online->initSocket();
        QTest::qWait(50);
        // With the same pupil the call changes nothing: neither a new connection nor, therefore,
        // another presence frame.
        QCOMPARE(m_server->connections(), connections);
    }

    void offlineCheck_data()
    {
        QTest::addColumn<Answer>("offline");
        QTest::addColumn<Answer>("requests");
        QTest::addColumn<int>("tips");
        QTest::addColumn<int>("waiting");
        QTest::addColumn<bool>("asksRequests");
        QTest::addColumn<QStringList>("notices");
        const Answer oneMsg = Answer::text(R"({"List":[{"ICardNo":"10002","Msg":"eA=="}]})");
        const Answer oneAsk = Answer::text(R"({"FriendLists":[{"IcardNo":"10003"}]})");
        const Answer noneMsg = Answer::text(R"({"List":[]})");
        const Answer noneAsk = Answer::text(R"({"FriendLists":[]})");
        const QStringList none;
        const QStringList failed{SocketOnline::OFFLINE_CHECK_FAILED};
        // Each non-empty list gives one tip, but just the messages are held in outlineMsgArr. One
        // message and one friend request thus make 2 tips and 1 waiting.
        QTest::newRow("both wait") << oneMsg << oneAsk << 2 << 1 << true << none;
        QTest::newRow("messages wait") << oneMsg << noneAsk << 1 << 1 << true << none;
        QTest::newRow("an empty list still asks for requests") << noneMsg << oneAsk << 1 << 0 << true << none;
        QTest::newRow("missing lists count as empty")
            << Answer::text("{}") << Answer::text(R"({"SID":"201"})") << 0 << 0 << true << none;
        QTest::newRow("a list that is no list")
            << Answer::text(R"({"List":"x"})") << noneAsk << 0 << 0 << true << none;
        // An answer that cannot be parsed stops the check before the second request and without a
        // notice. A list of the wrong type, in the row above, counts as empty and the check goes
        // on.
        QTest::newRow("not JSON ends the check")
            << Answer::text("<html>") << oneAsk << 0 << 0 << false << none;
        QTest::newRow("first fetch fails") << Answer::failure() << oneAsk << 0 << 0 << false << failed;
        // The messages found by the first fetch stay, and so does their tip; the failure adds the
        // notice and nothing is undone.
        QTest::newRow("second fetch fails") << oneMsg << Answer::failure() << 1 << 1 << true << failed;
    }
    void offlineCheck()
    {
        QFETCH(Answer, offline);
        QFETCH(Answer, requests);
        QFETCH(int, tips);
        QFETCH(int, waiting);
        QFETCH(bool, asksRequests);
        QFETCH(QStringList, notices);
        // Both answers must be in place before connecting, because the check starts by itself once
        // the pupil is connected in the menu.
        transport().script("HistoricalList.aspx", offline);
        transport().script("Fram/friendInterface.aspx", requests);
        QVERIFY(connectNow());
        QTRY_VERIFY(!farmRequests("HistoricalList.aspx").isEmpty());
        // The first request has been seen by now. The wait leaves time for the second one and for
        // any tip or notice that should not be there.
        QTest::qWait(50);
        QCOMPARE(m_f->heardNames(), QStringList(tips, Mode::SHOW_MSGTIP));
        // These tips carry no data, unlike those for live messages, which bring the frame along.
        for (const auto &h : std::as_const(m_f->events))
            QVERIFY(!h.obj.isValid());
        QCOMPARE(m_online->outlineMsgArr.size(), waiting);
        QCOMPARE(m_f->overlay.noticeTexts(), notices);

        const auto offlineAsked = farmRequests("HistoricalList.aspx");
        QCOMPARE(offlineAsked.size(), 1);
        QCOMPARE(offlineAsked.first().address, kFarm + "HistoricalList.aspx?value=");
        // The value of Fun is compared letter for letter, so its spelling has to stay the same
        // here and in the code that sends it.
        QCOMPARE(QJsonDocument::fromJson(offlineAsked.first().value->toUtf8()).object(),
                 (QJsonObject{{"ICardNo", "10001"}, {"Fun", "Offlien"}}));
        const auto requestsAsked = farmRequests("Fram/friendInterface.aspx");
        QCOMPARE(requestsAsked.size(), asksRequests ? 1 : 0);
        // Without a second request the list is empty, and first() must not be called on it.
        if (asksRequests)
            QCOMPARE(QJsonDocument::fromJson(requestsAsked.first().value->toUtf8()).object(),
                     (QJsonObject{{"Fun", "SelTF"}, {"YCardUid", "10001"}}));
    }
};

// The caller owns the returned object; the connection and the server are created by init for each
// test and not here.
std::unique_ptr<QObject> makeSocketOnlineTests()
{
    return std::make_unique<TestSocketOnline>();
}

#include "tst_socketonline.moc"

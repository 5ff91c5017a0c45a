/*
 * Tests the chat server through real sockets, with several clients talking to one server that is
 * started afresh for each test. A client first announces itself with a presence frame and waits
 * for the online list, and only then can its messages be relayed. Waiting for each list before the
 * next step fixes the order in which the server sees the pupils. Where a frame must not arrive,
 * the tests let a later, valid one through and then look at what came.
 */
#include "ChatServer.h"
#include "DevServer.h"
#include "TestClients.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace devserver;
using devtest::cardsOf;
using devtest::ChatClient;

namespace {

// The frame that announces a pupil. The server takes later messages on the same connection only
// from the card number given here.
QJsonObject presence(const QString &cardNo, const QString &name)
{
    return QJsonObject{
        {"cardNo", cardNo}, {"name", name}, {"avatarid", "1"}, {"grade", "三年级 ANDROID端在线"}};
}

QJsonObject message(const QString &from, const QString &to, const QString &msg)
{
    return QJsonObject{{"ICardNo", from}, {"YCardNo", to}, {"Fun", "LS"}, {"Msg", msg}};
}

// Online lists carry no Msg key, so this picks the live messages out of a mixed stream.
bool isMessage(const QJsonObject &frame)
{
    return frame.contains("Msg");
}

} // namespace

// The chat server over real sockets: presence, online lists and live messages.
class TestChatServer : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<DevServer> m_server;

    quint16 port() const { return m_server->chatPort(); }

private slots:
    // Opens sessions for two pupils, since the chat accepts only signed-in ones. Any other card
    // number, such as 99999, is a stranger to the server.
    void init()
    {
        m_data = std::make_unique<QTemporaryDir>();
        m_server = std::make_unique<DevServer>(Options{0, 0, 0, m_data->path()});
        m_server->keepRequests(100); // these tests read what arrived
        QVERIFY(m_server->start());
        m_server->accounts().openSession("10001");
        m_server->accounts().openSession("10002");
    }
    // The server goes first, because its data lives in the temporary directory that m_data
    // deletes.
    void cleanup()
    {
        m_server.reset();
        m_data.reset();
    }

    void relaysPresenceAndMessages()
    {
        ChatClient a, b;
        QVERIFY(a.connectTo(port()));
        QVERIFY(b.connectTo(port()));

        a.send(presence("10001", "王小明"));
        // Waiting here puts 10001 on the list before 10002 announces itself, so that index 1 below
        // is surely the second pupil.
        QVERIFY(a.waitForList({"10001"}));
        b.send(presence("10002", "李小红"));
        const auto listAtA = a.waitForList({"10001", "10002"});
        const auto listAtB = b.waitForList({"10001", "10002"});
        QVERIFY(listAtA);
        QVERIFY(listAtB);
        const QJsonObject entry = listAtB->value("List").toArray().at(1).toObject();
        QCOMPARE(entry.value("name").toString(), QStringLiteral("李小红"));
        QCOMPARE(entry.value("avatarid").toString(), QStringLiteral("1"));
        QCOMPARE(entry.value("grade").toString(), QStringLiteral("三年级 ANDROID端在线"));
        QVERIFY(!entry.value("dk").toString().isEmpty());
        QVERIFY(entry.value("dk").toString() != QLatin1String("null"));

        a.send(message("10001", "10002", "5L2g5aW9"));
        const auto live = b.waitFor(isMessage);
        QVERIFY(live);
        // The receiver reads YCardNo as the sender.
        QCOMPARE(live->value("YCardNo").toString(), QStringLiteral("10001"));
        QCOMPARE(live->value("ICardNo").toString(), QStringLiteral("10002"));
        QCOMPARE(live->value("Msg").toString(), QStringLiteral("5L2g5aW9"));
        QVERIFY(!live->value("DateTime").toString().isEmpty());
        // The earlier waits took the lists out of a's frames, so anything left here would be an
        // echo of a's own message.
        QVERIFY(a.pending().isEmpty());

        // Closing the connection is enough to go offline: the server sends the remaining pupils a
        // new list without being asked.
        b.socket().disconnectFromHost();
        QVERIFY(a.waitForList({"10001"}));
        QCOMPARE(m_server->chatOnline(), QStringList{"10001"});
    }

    void takesFramesSplitAndBackToBack()
    {
        ChatClient a, b;
        QVERIFY(a.connectTo(port()));
        QVERIFY(b.connectTo(port()));
        const QByteArray first = QJsonDocument(presence("10001", "王小明")).toJson(QJsonDocument::Compact);
        // The cut falls inside the first key. Object keys are written in sorted order, so the
        // first piece ends with {"avata and the splitter has to hold it until the rest comes.
        a.sendRaw(" \n" + first.left(7));
        // Gives the first piece time to reach the server alone; otherwise both could be read
        // together and the split would not be tested.
        QTest::qWait(20);
        a.sendRaw(first.mid(7));
        QVERIFY(a.waitForList({"10001"}));
        // Both frames go out in one write, and the message is accepted only if the presence before
        // it has been handled. Its text holds a quote and an opening brace, so a splitter that
        // counted braces inside strings would never find the end of the frame.
        b.sendRaw(QJsonDocument(presence("10002", "李小红")).toJson(QJsonDocument::Compact) + "\r\n" +
                  QJsonDocument(message("10002", "10001", "{\"}")).toJson(QJsonDocument::Compact));
        const auto live = a.waitFor(isMessage);
        QVERIFY(live);
        QCOMPARE(live->value("Msg").toString(), QStringLiteral("{\"}"));
    }

    // Whoever sends must be the pupil the connection announced, and a signed-in one.
    void refusesUncheckedSenders()
    {
        ChatClient a, b, stranger;
        QVERIFY(a.connectTo(port()));
        QVERIFY(b.connectTo(port()));
        QVERIFY(stranger.connectTo(port()));
        a.send(presence("10001", "王小明"));
        QVERIFY(a.waitForList({"10001"}));
        b.send(presence("10002", "李小红"));
        QVERIFY(b.waitForList({"10001", "10002"}));

        stranger.send(message("10001", "10002", "not announced"));
        stranger.send(presence("99999", "陌生人"));
        // Frames of one connection are handled in order, so if this one were relayed, b would get
        // it before "after" and the comparison below would fail.
        a.send(message("10002", "10002", "spoofed sender"));
        a.send(message("10001", "10002", "after"));
        const auto live = b.waitFor(isMessage);
        QVERIFY(live);
        QCOMPARE(live->value("Msg").toString(), QStringLiteral("after"));
        QVERIFY(b.pending().isEmpty());
        QVERIFY(stranger.pending().isEmpty());
        QCOMPARE(m_server->chatOnline(), (QStringList{"10001", "10002"}));

        // A pupil who signed out cannot announce themselves.
        m_server->accounts().signOut("10002");
        ChatClient late;
        QVERIFY(late.connectTo(port()));
        late.send(presence("10002", "李小红"));
        // Signing out stops new announcements but does not cut off a connection announced earlier:
        // b, still connected, receives this message while the late connection gets nothing.
        a.send(message("10001", "10002", "still there"));
        QVERIFY(b.waitFor(isMessage));
        QVERIFY(late.pending().isEmpty());
    }

    void keepsAMessageToAnOfflineReceiverWaiting()
    {
        ChatClient a;
        QVERIFY(a.connectTo(port()));
        a.send(presence("10001", "王小明"));
        QVERIFY(a.waitForList({"10001"}));
        a.send(message("10001", "10002", "nobody home"));
        // The sender gets no answer about an offline receiver, so the request log is the sign that
        // the message was handled. The emptiness test must come first, as last() needs an entry.
        QTRY_VERIFY_WITH_TIMEOUT(!m_server->requestLog().isEmpty() &&
                                     m_server->requestLog().last().note.startsWith("receiver offline"),
                                 20000);
        const auto waiting = m_server->messages().waitingFor("10002");
        QCOMPARE(waiting.size(), 1);
        QCOMPARE(waiting.first().from, QStringLiteral("10001"));
        // What is logged of a message is its size, not its content.
        QVERIFY(!m_server->requestLog().last().record.value("Msg").toString().contains("nobody"));
    }

    void survivesJunkAndClosesOversizedFrames()
    {
        ChatClient a, junk;
        QVERIFY(a.connectTo(port()));
        QVERIFY(junk.connectTo(port()));
        // Stray brackets, bare numbers, arrays, broken objects and a cardNo of the wrong type:
        // none of it may stop the server.
        junk.sendRaw("]]]\"\\ 123 {\"a\":} {\"List\":[]} [1,2] {\"cardNo\":7}");
        // An object that never ends. Its opening takes 6 bytes, so with kMaxFrameBytes more it is
        // over the limit, and the server closes the connection instead of storing on.
        junk.sendRaw("{\"x\":\"" + QByteArray(ChatServer::kMaxFrameBytes, 'x'));
        QTRY_VERIFY_WITH_TIMEOUT(junk.socket().state() == QAbstractSocket::UnconnectedState, 20000);
        a.send(presence("10001", "王小明"));
        QVERIFY(a.waitForList({"10001"}));
    }

    // A newer connection of the same pupil takes over; the list names each pupil once.
    void listsEachPupilOnce()
    {
        ChatClient first, second, b;
        QVERIFY(first.connectTo(port()));
        QVERIFY(second.connectTo(port()));
        QVERIFY(b.connectTo(port()));
        first.send(presence("10001", "王小明"));
        QVERIFY(first.waitForList({"10001"}));
        second.send(presence("10001", "王小明"));
        QVERIFY(second.waitForList({"10001"}));
        b.send(presence("10002", "李小红"));
        QVERIFY(b.waitForList({"10001", "10002"}));
        // Both connections announced 10001; the message has to come out at the newer one.
        b.send(message("10002", "10001", "hi"));
        QVERIFY(second.waitFor(isMessage));
        first.socket().disconnectFromHost();
        // Nothing visible is expected from the close, so there is no frame to wait for, just time
        // for the server to notice it. The closing of the replaced connection must not take the
        // pupil offline.
        QTest::qWait(50);
        QCOMPARE(m_server->chatOnline(), (QStringList{"10001", "10002"}));
    }
};

std::unique_ptr<QObject> makeChatTests()
{
    return std::make_unique<TestChatServer>();
}

#include "tst_chat.moc"

#include "ChatFixture.h"
#include "DevServer.h"
#include "Global.h"
#include "MEvent/Mode.h"
#include "ScriptedPupil.h"
#include "comm/COMM_URL.h"
#include "comm/Comm.h"
#include "comp/SocketOnline.h"
#include "comp/studyCircle/ChatMsgContent.h"
#include "comp/studyCircle/ChatMsgStore.h"
#include "devserver/TestClients.h"

#include "support/SuiteRunner.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/net/QtTransport.h"
#include "engine/services/Services.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kA = QStringLiteral("10001");
const QString kB = QStringLiteral("10002");

QString textOf(const QJsonValue &msg)
{
    return ChatMsgContent::text(msg.toString()).value_or(QStringLiteral("(unreadable)"));
}

} // namespace

// Two pupils against one qxdevserver: the app's chat connection as one, a scripted client as the
// other. They see each other online and exchange messages live and while one of them is away.
class TestChatDevServer : public QObject
{
    Q_OBJECT

    std::unique_ptr<ChatFixture> m_f;
    std::unique_ptr<devserver::DevServer> m_server;
    engine::net::QtTransport *m_transport = nullptr;

    // A request of the app through its channel, waited for until the channel closes its overlay.
    QVariant call(const QString &type, const QJsonObject &record)
    {
        QVariant result;
        RequestCallbacks cb;
        cb.onSucc = [&result](const QVariant &v) { result = v.isValid() ? v : QVariant(true); };
        const int hides = m_f->overlay.loadingHides;
        Comm::server_comm(type, cb, {record});
        if (!QTest::qWaitFor([&] { return m_f->overlay.loadingHides > hides; }, 20000))
            qWarning() << "no answer to" << type;
        return result;
    }
    static QStringList cardsOf(const QJsonArray &list)
    {
        QStringList cards;
        for (const QJsonValue &v : list)
            cards << v.toObject().value("cardNo").toString();
        return cards;
    }
    bool aSeesOnline(const QStringList &cards)
    {
        return QTest::qWaitFor(
            [&] {
                const auto lists = m_f->heard(Mode::GET_FRIENDS);
                return !lists.isEmpty() && cardsOf(lists.last().toJsonArray()) == cards;
            },
            20000);
    }

private slots:
    void init()
    {
        m_f = std::make_unique<ChatFixture>();
        m_transport = new engine::net::QtTransport;
        engine::services::Services::setTransport(std::unique_ptr<engine::net::Transport>(m_transport));
        m_server =
            std::make_unique<devserver::DevServer>(devserver::Options{0, 0, 0, m_f->dir.path() + "/server"});
        QString error;
        QVERIFY2(m_server->start(&error), qPrintable(error));
        auto &servers = engine::services::Services::servers();
        servers.apiBase = m_server->apiBase().toString();
        servers.farmBase = m_server->farmBase().toString();
        servers.chatHost = QStringLiteral("127.0.0.1");
        servers.chatPort = m_server->chatPort();
    }
    void cleanup()
    {
        m_transport->clearConnectionCache();
        m_server.reset();
        m_f.reset();
    }

    void twoPupilsChatLiveAndOffline()
    {
        ScriptedPupil b(*m_server, kB);
        QVERIFY(b.signIn());
        QVERIFY(b.comeOnline());
        QVERIFY(b.chat().waitForList({kB}));

        // Pupil A signs in on the app's road; the user panel's record starts the chat connection.
        Global::cardNo = kA;
        QVERIFY(call(COMM_URL::LOGIN, {{"PhoneNum", kA},
                                       {"PassWord", "123456"},
                                       {"SessionId", "00000000-0000-0000-0000-000000000000"}})
                    .isValid());
        const QVariant record = call(COMM_URL::USERINFO_ACCESS, {{"Fun", "sel"}, {"CardNo", kA}});
        QVERIFY(record.toJsonObject().contains("Name"));
        Global::userinfo = record.toJsonObject();
        Global::currModel = Mode::MENU;
        SocketOnline online;
        online.initSocket();

        // Each sees the other online.
        QVERIFY(aSeesOnline({kA, kB}));
        QCOMPARE(cardsOf(Global::onlineArr), (QStringList{kA, kB}));
        const auto listAtB = b.chat().waitForList({kA, kB});
        QVERIFY(listAtB);
        const QJsonObject aAtB = listAtB->value("List").toArray().at(0).toObject();
        QCOMPARE(aAtB.value("name").toString(), QStringLiteral("王小明"));
        QVERIFY(aAtB.value("grade").toString().endsWith(QStringLiteral("ANDROID端在线")));
        // What waited for A (the demo's message and friend request) shows the unread tip.
        QTRY_COMPARE_WITH_TIMEOUT(online.outlineMsgArr.size(), 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(m_f->heard(Mode::SHOW_MSGTIP).size() >= 2, 20000);

        // A to B, live: the chat screen's store, then "sendMsg".
        ChatMsgStore::storeHistory(kA, kB, *ChatMsgContent::fromText("你好，小红！"), nullptr,
                                   [](const QJsonObject &r) { Global::dispatchEvent(Mode::SENDMSG, r); });
        const auto atB = b.chat().waitFor([](const QJsonObject &f) { return f.contains("Msg"); });
        QVERIFY(atB);
        QCOMPARE(atB->value("YCardNo").toString(), kA);
        QCOMPARE(textOf(atB->value("Msg")), QStringLiteral("你好，小红！"));
        QVERIFY(!atB->value("DateTime").toString().isEmpty());

        // B to A, live: in the menu it is kept for the chat screen and shows the tip.
        b.say(kA, "你好，小明！一起做作业吗？");
        QJsonObject live;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const QVariant &tip : m_f->heard(Mode::SHOW_MSGTIP))
                    if (tip.toJsonObject().contains("Msg"))
                        live = tip.toJsonObject();
                return !live.isEmpty();
            }(),
            20000);
        QCOMPARE(live.value("YCardNo").toString(), kB);
        QCOMPARE(textOf(live.value("Msg")), QStringLiteral("你好，小明！一起做作业吗？"));
        QCOMPARE(Global::msgArr.size(), 1);
        QCOMPARE(Global::msgArr.at(0).toObject().value("ICardNo").toString(), kB);
        QCOMPARE(Global::msgArr.at(0).toObject().value("YCardNo").toString(), kA);
        // Live messages wait for nobody.
        QCOMPARE(b.waiting().size(), 0);

        // B goes away: A sees it, and leaves two messages, one as the chat screen does for an offline
        // partner and one through the chat connection while it is down.
        b.goAway();
        QVERIFY(aSeesOnline({kA}));
        ChatMsgStore::storeOffline(kA, kB, *ChatMsgContent::fromText("明天见！"));
        // Kept before the next is sent: two stores in flight at once may arrive in either order.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->messages().waitingFor(kB).size(), 1, 20000);
        online.closeSocket();
        ChatMsgStore::storeHistory(kA, kB, *ChatMsgContent::fromText("别忘了带书。"), nullptr,
                                   [](const QJsonObject &r) { Global::dispatchEvent(Mode::SENDMSG, r); });
        QTRY_COMPARE_WITH_TIMEOUT(m_f->overlay.noticeTexts().count(SocketOnline::DISCONNECTED), 1, 20000);

        // A goes away too (back to the login screen); B comes back and finds both, each once.
        Global::currModel = Mode::LOGIN;
        QTRY_COMPARE_WITH_TIMEOUT(b.waiting().size(), 2, 20000);
        QVERIFY(b.comeOnline());
        QVERIFY(b.chat().waitForList({kB}));
        const QJsonArray forB = b.waiting();
        QCOMPARE(forB.size(), 2);
        QCOMPARE(forB.at(0).toObject().value("ICardNo").toString(), kA);
        QCOMPARE(textOf(forB.at(0).toObject().value("Msg")), QStringLiteral("明天见！"));
        QCOMPARE(textOf(forB.at(1).toObject().value("Msg")), QStringLiteral("别忘了带书。"));
        // Stored for the history and again while the connection was down: kept once.
        const auto &kept = m_server->messages().messages();
        QCOMPARE(std::count_if(kept.begin(), kept.end(),
                               [](const devserver::ChatMessage &m) {
                                   return textOf(m.content) == QStringLiteral("别忘了带书。");
                               }),
                 1);

        // B leaves A a message; A's next sign-in finds it waiting.
        b.leaveMessage(kA, "收到，谢谢！");
        Global::currModel = Mode::MENU;
        const qsizetype tipsBefore = m_f->heard(Mode::SHOW_MSGTIP).size();
        online.initSocket();
        QVERIFY(aSeesOnline({kA, kB}));
        QTRY_COMPARE_WITH_TIMEOUT(online.outlineMsgArr.size(), 2, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(m_f->heard(Mode::SHOW_MSGTIP).size() > tipsBefore, 20000);
        QCOMPARE(textOf(online.outlineMsgArr.at(1).toObject().value("Msg")), QStringLiteral("收到，谢谢！"));
        QCOMPARE(online.outlineMsgArr.at(1).toObject().value("ICardNo").toString(), kB);
        b.forget();
    }
};

QX_TEST_MAIN(QCoreApplication, TestChatDevServer)
#include "tst_chat_devserver.moc"

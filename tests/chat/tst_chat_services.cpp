/*
 * Sends the history and friend records to a development server running in the same process and
 * checks what comes back. Requests take two roads: ask() and store() use loaders of their own,
 * while channel() goes through Comm and is timed by the overlay. Fixture, transport and server are
 * built anew for each test. The expected lists include the server's demo records, and the steps
 * inside a test share one server, so a count depends on the writes made before it.
 */
#include "ChatFixture.h"
#include "DevServer.h"
#include "Global.h"
#include "comm/COMM_URL.h"
#include "comm/Comm.h"
#include "comm/FarmLoader.h"
#include "comm/FriendInterface.h"
#include "comm/HistoricalList.h"
#include "comp/studyCircle/ChatMsgContent.h"
#include "comp/studyCircle/ChatStoreLoader.h"

#include "support/SuiteRunner.h"

#include "engine/net/QtTransport.h"
#include "engine/services/Services.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QTest>

#include <memory>

namespace {

const QString kA = QStringLiteral("10001");
const QString kB = QStringLiteral("10003");
// The friend list is asked for by student id, not by card number; this id belongs to the same
// pupil as kA.
const QString kStudentA = QStringLiteral("5a000000-0000-4000-8000-000000000001");

// The key is a parameter because the answers spell it differently: "ICardNo", "YCardNo", "CardNo",
// "cardNo" and "IcardNo" all occur below. An entry without the key adds an empty string, so the
// result keeps the list's length and a comparison shows the gap.
QStringList cardsOf(const QJsonArray &list, const char *key)
{
    QStringList cards;
    for (const QJsonValue &v : list)
        cards << v.toObject().value(QLatin1String(key)).toString();
    return cards;
}

// Content that cannot be decoded becomes "?", so a comparison fails with a readable value and no
// empty optional is dereferenced.
QString textOf(const QJsonValue &msg)
{
    return ChatMsgContent::text(msg.toString()).value_or(QStringLiteral("?"));
}

} // namespace

// The chat history and friend services as the app sends them, one builder per operation, against
// the stand-in farm server over the life of a conversation and of a friend request.
class TestChatServices : public QObject
{
    Q_OBJECT

    std::unique_ptr<ChatFixture> m_f;
    std::unique_ptr<devserver::DevServer> m_server;
    // Borrowed: Services takes ownership in init(). The pointer is kept to reach
    // clearConnectionCache(), and must not be used once the fixture has torn the services down.
    engine::net::QtTransport *m_transport = nullptr;

    // A page on a loader of the caller's own, waited for.
    QJsonObject ask(const QString &page, const QJsonObject &record)
    {
        // The loader and the variables its callbacks write to are locals, so the function waits
        // here for the request to end before they go out of scope.
        FarmLoader loader;
        QJsonObject answer;
        bool done = false;
        loader.fetch(
            page, record,
            [&](const QJsonObject &a) {
                answer = a;
                done = true;
            },
            [&] { done = true; });
        // A text that is no JSON reaches nobody: the loader has no request pending any more.
        if (!QTest::qWaitFor([&] { return done || !loader.isPending(); }, 20000))
            qWarning() << "no answer to" << record;
        // The object is still empty after a failure, a text that is no JSON, or a timeout; a
        // timeout also leaves a warning in the log.
        return answer;
    }
    // The same through the request channel, as the contact list and the search send theirs.
    QVariant channel(const QString &type, const QJsonObject &record)
    {
        QVariant result;
        RequestCallbacks cb;
        // A success may carry no value. It is turned into true, so an invalid result means that no
        // success was reported, which onlyPupilsSignedInAreServed relies on.
        cb.onSucc = [&](const QVariant &v) { result = v.isValid() ? v : QVariant(true); };
        cb.onErrorNotice = true;
        // Counted before the call, so an answer that closes the overlay at once is not missed.
        // With 2 hides so far, the wait ends at 3, whether the request succeeded or was refused.
        const int hides = m_f->overlay.loadingHides;
        Comm::server_comm(type, cb, {record});
        if (!QTest::qWaitFor([&] { return m_f->overlay.loadingHides > hides; }, 20000))
            qWarning() << "no answer to" << type;
        return result;
    }
    // "LS" goes to the history call and any other value to the offline call. The text must be one
    // that fromText can encode, since its result is dereferenced directly.
    void store(const QString &fun, const QString &from, const QString &to, const QString &text)
    {
        ChatStoreLoader loader;
        bool done = false;
        if (fun == QLatin1String("LS"))
            loader.storeHistory(from, to, *ChatMsgContent::fromText(text),
                                [&](const QJsonObject &) { done = true; });
        else
            loader.storeOffline(from, to, *ChatMsgContent::fromText(text));
        // The offline call takes no callback, so for it the wait ends when nothing is pending. The
        // loader is local and has to live until then.
        if (!QTest::qWaitFor([&] { return done || loader.pending() == 0; }, 20000))
            qWarning() << "not stored:" << text;
    }

private slots:
    void init()
    {
        // The fixture comes first: its temporary folder will hold the server's data, and its
        // constructor installs the fake services before the Qt transport is set.
        m_f = std::make_unique<ChatFixture>();
        m_transport = new engine::net::QtTransport;
        engine::services::Services::setTransport(std::unique_ptr<engine::net::Transport>(m_transport));
        m_server =
            std::make_unique<devserver::DevServer>(devserver::Options{0, 0, 0, m_f->dir.path() + "/server"});
        QString error;
        QVERIFY2(m_server->start(&error), qPrintable(error));
        // The addresses are copied as text, so they are taken after start() and have to be taken
        // again after a restart, as keptAcrossARestart does.
        auto &servers = engine::services::Services::servers();
        servers.apiBase = m_server->apiBase().toString();
        servers.farmBase = m_server->farmBase().toString();
        // Opens the sessions directly on the server, without a login request. Without a session
        // the records would be answered with 201.
        m_server->accounts().openSession(kA);
        m_server->accounts().openSession(kB);
    }
    // The order matters. The transport drops its connections while the server still runs, and the
    // server goes before the fixture, whose temporary folder holds its data and whose destructor
    // tears down the services.
    void cleanup()
    {
        m_transport->clearConnectionCache();
        m_server.reset();
        m_f.reset();
    }

    void recordsOfEachOperation_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QJsonObject>("expected");
        QTest::newRow("List") << HistoricalList::List("a", "b")
                              << QJsonObject{{"Fun", "List"}, {"ICardNo", "a"}, {"YCardNo", "b"}};
        QTest::newRow("Offlien") << HistoricalList::Offlien("a")
                                 << QJsonObject{{"Fun", "Offlien"}, {"ICardNo", "a"}};
        QTest::newRow("Offliendelete")
            << HistoricalList::Offliendelete("a", "b")
            << QJsonObject{{"Fun", "Offliendelete"}, {"ICardNo", "a"}, {"YCardNo", "b"}};
        QTest::newRow("Teacher") << HistoricalList::Teacher() << QJsonObject{{"Fun", "Teacher"}};
        QTest::newRow("CardInfo") << HistoricalList::CardInfo("a")
                                  << QJsonObject{{"Fun", "CardInfo"}, {"ICardNo", "a"}};
        // "ICardUid" carries a student id in this record and "Status" selects which friend list is
        // wanted.
        QTest::newRow("friend List") << FriendInterface::List("pk", "0")
                                     << QJsonObject{{"Fun", "List"}, {"ICardUid", "pk"}, {"Status", "0"}};
        QTest::newRow("SelTF") << FriendInterface::SelTF("own")
                               << QJsonObject{{"Fun", "SelTF"}, {"YCardUid", "own"}};
        // Between "Add" and "DelTF" the asker and the asked swap keys.
        QTest::newRow("Add") << FriendInterface::Add("own", "asker")
                             << QJsonObject{{"Fun", "Add"}, {"ICardUid", "own"}, {"YCardUid", "asker"}};
        QTest::newRow("DelTF") << FriendInterface::DelTF("asker", "own")
                               << QJsonObject{{"Fun", "DelTF"}, {"ICardUid", "asker"}, {"YCardUid", "own"}};
        // The search text travels under "ICardUid", although it may be a name.
        QTest::newRow("Sel") << FriendInterface::Sel("请输入姓名或卡号")
                             << QJsonObject{{"Fun", "Sel"}, {"ICardUid", "请输入姓名或卡号"}};
        // The asked pupil is the first argument and the asker the second, so AddTF(kA, c) means
        // that c asks kA.
        QTest::newRow("AddTF") << FriendInterface::AddTF("asked", "own")
                               << QJsonObject{{"Fun", "AddTF"}, {"YCardUid", "asked"}, {"ICardUid", "own"}};
    }
    void recordsOfEachOperation()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QJsonObject, expected);
        // Whole objects are compared, so an extra key fails the row just as a missing or wrong one
        // does. No request is sent.
        QCOMPARE(record, expected);
    }

    // The readers must cope with an absent list and with a value of the wrong type, here a string
    // and a number. A code may arrive as a number or as text and reads the same: 106 becomes
    // "106".
    void missingListsAreEmpty()
    {
        QCOMPARE(HistoricalList::listOf({}), QJsonArray());
        QCOMPARE(HistoricalList::teachersOf({{"TeacherList", "x"}}), QJsonArray());
        QCOMPARE(HistoricalList::cardInfoOf({}), QJsonArray());
        QCOMPARE(FriendInterface::friendListsOf({{"FriendLists", 3}}), QJsonArray());
        QCOMPARE(FriendInterface::codeOf({{"SID", 106}}), QStringLiteral("106"));
        QCOMPARE(FriendInterface::codeOf({{"SID", "107"}}), QStringLiteral("107"));
    }

    void aConversationOverItsLife()
    {
        // The demo's history of the two pupils, newest first.
        QJsonArray list = HistoricalList::listOf(
            channel(COMM_URL::STUDYCIRCLE_ACCESS, HistoricalList::List(kA, kB)).toJsonObject());
        QCOMPARE(list.size(), 3);
        QCOMPARE(textOf(list.first().toObject().value("Msg")), QStringLiteral("太好了，明天教教我吧！"));

        store("LS", kA, kB, "一");
        // Both messages enter the history, but just the "LX" one is also kept waiting. That is why
        // B's waiting list below has a single entry from A after two stores.
        store("LX", kA, kB, "二");
        // Asked from B's side this time, to show that both pupils see one conversation. The 3 demo
        // records and the 2 just stored make 5, with the later one at index 0.
        list = HistoricalList::listOf(ask(HistoricalList::PAGE, HistoricalList::List(kB, kA)));
        QCOMPARE(list.size(), 5);
        QCOMPARE(textOf(list.at(0).toObject().value("Msg")), QStringLiteral("二"));
        QCOMPARE(textOf(list.at(1).toObject().value("Msg")), QStringLiteral("一"));
        QCOMPARE(list.at(0).toObject().value("ICardNo").toString(), kA);

        // What waited for B goes once B has read the conversation.
        QCOMPARE(cardsOf(HistoricalList::listOf(ask(HistoricalList::PAGE, HistoricalList::Offlien(kB))),
                         "ICardNo"),
                 QStringList{kA});
        // The reader is the first argument and the sender the second, so this removes what waits
        // for B from A. In a stored message the sender is the one under "ICardNo".
        ask(HistoricalList::PAGE, HistoricalList::Offliendelete(kB, kA));
        QVERIFY(HistoricalList::listOf(ask(HistoricalList::PAGE, HistoricalList::Offlien(kB))).isEmpty());
        // A's own waiting message from 10002 stays.
        QCOMPARE(HistoricalList::listOf(ask(HistoricalList::PAGE, HistoricalList::Offlien(kA))).size(), 1);

        const QJsonArray partners = HistoricalList::cardInfoOf(
            channel(COMM_URL::STUDYCIRCLE_ACCESS, HistoricalList::CardInfo(kA)).toJsonObject());
        // Partners are named under "YCardNo", as seen from the pupil who asks.
        QCOMPARE(cardsOf(partners, "YCardNo").first(), kB);
        QCOMPARE(partners.first().toObject().value("Name").toString(), QStringLiteral("李小雨"));
        const QJsonArray teachers = HistoricalList::teachersOf(
            channel(COMM_URL::STUDYCIRCLE_ACCESS, HistoricalList::Teacher()).toJsonObject());
        QCOMPARE(cardsOf(teachers, "CardNo"), (QStringList{"yuwen", "shuxue", "yingyu", "lizong"}));
        // A message to a teacher is kept for them.
        store("LX", kA, "yuwen", "老师好");
        // One record with this teacher was there already; the message just stored makes two.
        QCOMPARE(HistoricalList::listOf(ask(HistoricalList::PAGE, HistoricalList::List(kA, "yuwen"))).size(),
                 2);
    }

    void aFriendRequestOverItsLife()
    {
        const QString c = QStringLiteral("10004");
        // init() opens sessions for kA and kB alone, and C has to be signed in to send requests.
        m_server->accounts().openSession(c);
        // C finds A and asks; the second ask is one already sent.
        const QJsonArray found = FriendInterface::friendListsOf(
            channel(COMM_URL::FARMFRIENDS, FriendInterface::Sel("王小")).toJsonObject());
        QCOMPARE(cardsOf(found, "cardNo"), QStringList{kA});
        QVERIFY(FriendInterface::friendListsOf(
                    channel(COMM_URL::FARMFRIENDS, FriendInterface::Sel("没有这个人")).toJsonObject())
                    .isEmpty());
        channel(COMM_URL::FARMFRIENDS, FriendInterface::AddTF(kA, c));
        channel(COMM_URL::FARMFRIENDS, FriendInterface::AddTF(kA, c));
        // The full list of notices is compared, so this also shows that the two searches above
        // raised none.
        QCOMPARE(m_f->overlay.noticeTexts(), (QStringList{"请求信息发送成功！", "请求信息已发送！"}));

        // A's requests: the demo's from 10002 and 10006, then C's.
        QCOMPARE(
            cardsOf(FriendInterface::friendListsOf(ask(FriendInterface::PAGE, FriendInterface::SelTF(kA))),
                    "IcardNo"),
            (QStringList{"10002", "10006", c}));
        // The first acceptance is answered with 106 and a repeat with 107, the code for two pupils
        // who are friends already.
        QCOMPARE(FriendInterface::codeOf(ask(FriendInterface::PAGE, FriendInterface::Add(kA, c))),
                 QStringLiteral("106"));
        QCOMPARE(FriendInterface::codeOf(ask(FriendInterface::PAGE, FriendInterface::Add(kA, c))),
                 QStringLiteral("107"));
        // The asker comes first here, while Add above takes the accepting pupil first.
        ask(FriendInterface::PAGE, FriendInterface::DelTF(c, kA));
        QCOMPARE(
            cardsOf(FriendInterface::friendListsOf(ask(FriendInterface::PAGE, FriendInterface::SelTF(kA))),
                    "IcardNo"),
            (QStringList{"10002", "10006"}));
        // The friendship holds both ways; a pupil who never asked cannot be accepted.
        QCOMPARE(FriendInterface::codeOf(ask(FriendInterface::PAGE, FriendInterface::Add(c, kA))),
                 QStringLiteral("107"));
        // Pupil 10002 has a request open with A but none with C, hence 205.
        QCOMPARE(FriendInterface::codeOf(ask(FriendInterface::PAGE, FriendInterface::Add(c, "10002"))),
                 QStringLiteral("205"));

        // From now on "List" names C, for the study circle and for the farm.
        const QJsonArray contacts = FriendInterface::friendListsOf(
            channel(COMM_URL::FARMFRIENDS, FriendInterface::List(kStudentA, FriendInterface::CONTACTS))
                .toJsonObject());
        // The three demo friends come first and the new one last, so index 3 is C in this list and
        // in the farm list below.
        QCOMPARE(cardsOf(contacts, "CardNo"), (QStringList{"10002", kB, "10005", c}));
        QCOMPARE(contacts.at(3).toObject().value("name").toString(), QStringLiteral("赵小刚"));
        const QJsonArray farm = FriendInterface::friendListsOf(
            ask(FriendInterface::PAGE, FriendInterface::List(kStudentA, FriendInterface::FARM_FRIENDS)));
        QCOMPARE(farm.at(3).toObject().value("pk_student").toString(),
                 QStringLiteral("5a000000-0000-4000-8000-000000000004"));
        // The two fields differ in type: "Steal" is text, while "gender" is read as a number.
        QCOMPARE(farm.at(3).toObject().value("Steal").toString(), QStringLiteral("0"));
        QCOMPARE(farm.at(3).toObject().value("gender").toInt(), 1);
    }

    // Friendships and the history are kept in the data folder across a restart.
    void keptAcrossARestart()
    {
        // The third pupil needs a session too, because it sends the request that B then accepts.
        m_server->accounts().openSession("10002");
        channel(COMM_URL::FARMFRIENDS, FriendInterface::AddTF(kB, "10002"));
        ask(FriendInterface::PAGE, FriendInterface::Add(kB, "10002"));
        store("LS", kA, kB, "还记得吗");
        // Connections to the old server are dropped before it stops, so that later requests do not
        // try to reuse them.
        m_transport->clearConnectionCache();
        m_server->stop();
        QString error;
        QVERIFY2(m_server->start(&error), qPrintable(error));
        // The restarted server may have a new address. Just the farm base is renewed, as the
        // remaining requests all go to farm pages.
        engine::services::Services::servers().farmBase = m_server->farmBase().toString();
        // Opened again so that the test does not depend on sessions outlasting the restart. B is
        // the one pupil who asks from here on.
        m_server->accounts().openSession(kB);
        QCOMPARE(
            cardsOf(FriendInterface::friendListsOf(ask(
                        FriendInterface::PAGE, FriendInterface::List("5a000000-0000-4000-8000-000000000003",
                                                                     FriendInterface::CONTACTS))),
                    "CardNo"),
            (QStringList{kA, "10002"}));
        // The history starts with the newest record, so first() is the message stored just before
        // the restart.
        QCOMPARE(textOf(HistoricalList::listOf(ask(HistoricalList::PAGE, HistoricalList::List(kB, kA)))
                            .first()
                            .toObject()
                            .value("Msg")),
                 QStringLiteral("还记得吗"));
    }

    void onlyPupilsSignedInAreServed()
    {
        // Takes back the session that init() opened for A; B stays signed in.
        m_server->accounts().signOut(kA);
        // In each record A is the one acting, named by card number or student id. For DelTF that
        // is the second argument, the pupil who was asked. The refusal code has the same form on
        // both pages, so codeOf reads it from history answers as well.
        for (const auto &[page, record] : std::initializer_list<std::pair<QString, QJsonObject>>{
                 {HistoricalList::PAGE, HistoricalList::List(kA, kB)},
                 {HistoricalList::PAGE, HistoricalList::Offliendelete(kA, kB)},
                 {HistoricalList::PAGE, HistoricalList::CardInfo(kA)},
                 {FriendInterface::PAGE, FriendInterface::List(kStudentA, "0")},
                 {FriendInterface::PAGE, FriendInterface::Add(kA, "10002")},
                 {FriendInterface::PAGE, FriendInterface::DelTF("10002", kA)}})
            QCOMPARE(FriendInterface::codeOf(ask(page, record)), QStringLiteral("201"));
        // The friend request of a pupil who is not signed in is refused.
        QVERIFY(!channel(COMM_URL::FARMFRIENDS, FriendInterface::AddTF(kB, kA)).isValid());
        // The overlay is new for each test, so an empty list means that the refusal raised no
        // notice.
        QVERIFY(m_f->overlay.noticeTexts().isEmpty());
    }
};

QX_TEST_MAIN(QCoreApplication, TestChatServices)
#include "tst_chat_services.moc"

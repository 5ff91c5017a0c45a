/*
 * Walks through the farm's friend pages against a running DevServer, with pupil 10001 signed in
 * and the farm clock standing still. Requests to the friend page pass through friends(); list()
 * and askers() read the friendships and the waiting requests anew, so a test can tell what an
 * action changed. A request has two sides, the asker and the asked: accepting it makes the
 * friendship, and dropping it is a separate step that clears it from the list. startServer() keeps
 * the data folder, which lets a test restart the server and check what was stored.
 */
#include "DevServer.h"
#include "TestClients.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace devserver;
using devtest::HttpAnswer;

namespace {

const QString kDemo = QStringLiteral("10001");
// n must be a single digit: it fills the last of the twelve places in the id's final group.
QString pk(int n)
{
    return QStringLiteral("5a000000-0000-4000-8000-00000000000%1").arg(n);
}

QString jsonText(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

} // namespace

// The farm friend list's pages over real HTTP on loopback: the friends with their pick marks,
// a waiting request accepted and dropped, searches, requests sent, and the recent partners.
class TestFarmFriendRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<DevServer> m_server;
    std::unique_ptr<devtest::HttpClient> m_client;

    // Opens the demo pupil's session itself, so a test that restarts the server can send requests
    // at once.
    bool startServer()
    {
        m_client->forget();
        m_server.reset();
        Options options{0, 0, 0, m_data->path(), Content::builtInFolder(), {}};
        // A fixed time keeps the ripe crops, and with them the pick marks, the same in every run.
        options.farmClock = [] { return qint64(1767225600); };
        m_server = std::make_unique<DevServer>(options);
        QString error;
        const bool ok = m_server->start(&error);
        if (!ok)
            qWarning() << error;
        m_server->accounts().openSession(kDemo);
        return ok;
    }
    HttpAnswer friends(const QJsonObject &record)
    {
        return m_client->get(m_server->farmBase(), "Fram/friendInterface.aspx", jsonText(record));
    }
    // Status picks the form of the rows: "1" gives pk_student, name and Steal, "0" gives CardNo.
    QJsonArray list(const QString &status = "1")
    {
        return friends({{"Fun", "List"}, {"ICardUid", pk(1)}, {"Status", status}})
            .json()
            .value("FriendLists")
            .toArray();
    }
    // YCardUid is the pupil who was asked, and each row's IcardNo is a pupil who did the asking.
    QStringList askers()
    {
        QStringList out;
        for (const QJsonValue &v :
             friends({{"Fun", "SelTF"}, {"YCardUid", kDemo}}).json().value("FriendLists").toArray())
            out << v.toObject().value("IcardNo").toString();
        return out;
    }
    QString code(const HttpAnswer &a) { return a.json().value("SID").toString(); }

private slots:
    void init()
    {
        m_data = std::make_unique<QTemporaryDir>();
        m_client = std::make_unique<devtest::HttpClient>();
        QVERIFY(startServer());
    }
    void cleanup()
    {
        m_client->forget();
        m_server.reset();
        m_client.reset();
        m_data.reset();
    }

    // 10002 and 10003 have ripe crops a visitor may pick; 10005's ripe crop is kept by its owner.
    void listsTheFriendsWithTheirPickMarks()
    {
        const QJsonArray rows = list();
        QCOMPARE(rows.size(), 3);
        QStringList ids, steal;
        for (const QJsonValue &v : rows) {
            ids << v.toObject().value("pk_student").toString();
            steal << v.toObject().value("Steal").toString();
        }
        QCOMPARE(ids, (QStringList{pk(2), pk(3), pk(5)}));
        QCOMPARE(steal, (QStringList{"1", "1", "0"}));
        const QJsonObject red = rows.at(1).toObject();
        QCOMPARE(red.value("name"), QJsonValue("李小雨"));
        QCOMPARE(red.value("avatarid"), QJsonValue("2"));
        QCOMPARE(red.value("gender"), QJsonValue(2));
        QCOMPARE(rows.at(2).toObject().value("gender"), QJsonValue(1));
        // The study circle's form names card numbers.
        QCOMPARE(list("0").at(0).toObject().value("CardNo"), QJsonValue("10002"));
        // Not signed in: nothing.
        m_server->accounts().signOut(kDemo);
        QCOMPARE(code(friends({{"Fun", "List"}, {"ICardUid", pk(1)}, {"Status", "1"}})),
                 QStringLiteral("201"));
    }

    // The request walk as the farm drives it: accept ("Add"), then drop it ("DelTF").
    void acceptsAWaitingRequest()
    {
        QCOMPARE(askers(), (QStringList{"10002", "10006"}));
        // Not yet friends: no visit.
        const auto visit = [this] {
            return m_client->get(m_server->farmBase(), "Fram/LandInfo.aspx",
                                 jsonText({{"Fun", "List"}, {"userID", pk(1)}, {"Friend", pk(6)}}));
        };
        QCOMPARE(visit().text(), QStringLiteral("失败"));
        // For Add, ICardUid is the one who accepts and YCardUid the one who asked. DelTF below has
        // them the other way round: ICardUid is the asker.
        QCOMPARE(code(friends({{"Fun", "Add"}, {"ICardUid", kDemo}, {"YCardUid", "10006"}})),
                 QStringLiteral("106"));
        // Three friends from the start and 10006 make four.
        QCOMPARE(list().size(), 4);
        QVERIFY(visit().json().contains("LandLists"));
        // The request stays until it is dropped; accepting again says they are friends.
        QCOMPARE(code(friends({{"Fun", "Add"}, {"ICardUid", kDemo}, {"YCardUid", "10006"}})),
                 QStringLiteral("107"));
        // The answer holds the requests still waiting: of 10002 and 10006 only 10002 is left.
        const QJsonObject left =
            friends({{"Fun", "DelTF"}, {"ICardUid", "10006"}, {"YCardUid", kDemo}}).json();
        QCOMPARE(left.value("FriendLists").toArray(), (QJsonArray{QJsonObject{{"IcardNo", "10002"}}}));
        QCOMPARE(askers(), (QStringList{"10002"}));
        // Dropping it again changes nothing.
        QCOMPARE(friends({{"Fun", "DelTF"}, {"ICardUid", "10006"}, {"YCardUid", kDemo}}).json(), left);
        QCOMPARE(askers(), (QStringList{"10002"}));
        // 10002 asked too, and is a friend already.
        QCOMPARE(code(friends({{"Fun", "Add"}, {"ICardUid", kDemo}, {"YCardUid", "10002"}})),
                 QStringLiteral("107"));
        // Kept: a restarted server knows the friendship and the dropped request.
        QVERIFY(startServer());
        QCOMPARE(list().size(), 4);
        QCOMPARE(askers(), (QStringList{"10002"}));
    }

    void acceptsOnlyWhatWasAsked()
    {
        // Without this session the answer would be 201, and the missing request would not be what
        // is tested.
        m_server->accounts().openSession("10005");
        // 10004 never asked 10005.
        QCOMPARE(code(friends({{"Fun", "Add"}, {"ICardUid", "10005"}, {"YCardUid", "10004"}})),
                 QStringLiteral("205"));
        // Someone not signed in accepts nothing.
        QCOMPARE(code(friends({{"Fun", "Add"}, {"ICardUid", "10003"}, {"YCardUid", "10004"}})),
                 QStringLiteral("201"));
        QCOMPARE(code(friends({{"Fun", "Add"}, {"ICardUid", kDemo}, {"YCardUid", "99999"}})),
                 QStringLiteral("205"));
    }

    void searches_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("a card number") << "10003" << QStringList{"10003"};
        // The search includes the pupil who is signed in, 10001, and the matches must come in this
        // order.
        QTest::newRow("part of a name") << "小" << QStringList{"10001", "10003", "10004", "10005", "10006"};
        QTest::newRow("nobody") << "无此人" << QStringList{};
        // Empty text is part of every name, so a plain substring match would find everyone; the
        // page must find nobody.
        QTest::newRow("nothing typed") << "" << QStringList{};
    }
    void searches()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        QStringList cards;
        // The key is cardNo here, CardNo in list("0") and IcardNo in askers(); JSON keys are
        // case-sensitive.
        for (const QJsonValue &v :
             friends({{"Fun", "Sel"}, {"ICardUid", text}}).json().value("FriendLists").toArray())
            cards << v.toObject().value("cardNo").toString();
        QCOMPARE(cards, found);
    }

    void sendsARequestOnce()
    {
        const auto ask = [this](const QString &card) {
            return friends({{"Fun", "AddTF"}, {"YCardUid", card}, {"ICardUid", kDemo}}).text();
        };
        m_server->accounts().openSession("10004");
        // Accepting before anything was sent fails with 205. The same call gives 106 later, so the
        // request sent in between makes the difference.
        QCOMPARE(code(friends({{"Fun", "Add"}, {"ICardUid", "10004"}, {"YCardUid", kDemo}})),
                 QStringLiteral("205"));
        QCOMPARE(ask("10004"), QStringLiteral("成功"));
        QCOMPARE(ask("10004"), QStringLiteral("以发送"));
        QCOMPARE(code(friends({{"Fun", "Add"}, {"ICardUid", "10004"}, {"YCardUid", kDemo}})),
                 QStringLiteral("106"));
        // Friends already, oneself, nobody: nothing is sent.
        QCOMPARE(ask("10003"), QStringLiteral("失败"));
        QCOMPARE(ask(kDemo), QStringLiteral("失败"));
        QCOMPARE(ask("99999"), QStringLiteral("失败"));
    }

    void listsTheRecentPartners()
    {
        const QJsonObject answer = m_client
                                       ->get(m_server->farmBase(), "HistoricalList.aspx",
                                             jsonText({{"Fun", "CardInfo"}, {"ICardNo", kDemo}}))
                                       .json();
        // The array is compared as a whole, so the order and the exact fields count. Partners need
        // not have a numeric card, as yuwen shows, and for 10002 the Name is the card number.
        QCOMPARE(answer.value("CardInfo").toArray(),
                 (QJsonArray{QJsonObject{{"YCardNo", "10002"}, {"Name", "10002"}, {"avatarid", "0"}},
                             QJsonObject{{"YCardNo", "yuwen"}, {"Name", "王老师（语文）"}, {"avatarid", "3"}},
                             QJsonObject{{"YCardNo", "10003"}, {"Name", "李小雨"}, {"avatarid", "2"}}}));
    }
};

// Hands the class out as a plain QObject, so the caller needs no declaration of it. The moc file
// is included below because the Q_OBJECT class is defined in a .cpp.
std::unique_ptr<QObject> makeFarmFriendTests()
{
    return std::make_unique<TestFarmFriendRoutes>();
}

#include "tst_farmfriends.moc"

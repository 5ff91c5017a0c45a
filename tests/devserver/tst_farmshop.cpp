/*
 * Runs the server on loopback with a new temporary data folder for every test function and data
 * row, and drives its shop, sale and decoration pages through an HTTP client. A test sets the
 * pupil's gold and level straight in the account store, sends a record, and then looks at the
 * outcome from two sides: the stats in the account store and the warehouse list asked for over
 * HTTP. Both must agree with the answer, for refusals as well as for successes. startServer() can
 * be called again inside a test to put a new server on the same folder, which serves as a restart.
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

// The same pupil under two names: the account store is asked for kDemo, while the farm pages are
// sent kOwn. A change made under one must show under the other.
const QString kDemo = QStringLiteral("10001");
const QString kOwn = QStringLiteral("5a000000-0000-4000-8000-000000000001");

// Gives the record as compact JSON on one line; get() hands this text to the client as the
// request's value.
QString jsonText(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

} // namespace

// The farm server's shop, sale and decoration pages over real HTTP on loopback: the server keeps
// the money and the goods, checks each change against them and stores it with them, or refuses it
// and changes nothing.
class TestFarmShopRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_data;
    // Keeps its files in m_data's folder, so it has to be gone before the folder is removed.
    // Members are destroyed in reverse order of declaration, which holds to this even without
    // cleanup().
    std::unique_ptr<DevServer> m_server;
    std::unique_ptr<devtest::HttpClient> m_client;

    // Puts a new server on m_data's folder in place of the running one, if there is one, and signs
    // the demo pupil in. The stored accounts carry over; a session does not, so it is opened again
    // at the end.
    bool startServer()
    {
        // m_client is used without a check, so it must exist before the first call; init() creates
        // it ahead of the server for that reason.
        m_client->forget();
        // The old server is destroyed first, so two servers never work on one data folder. A plain
        // assignment of the new server would build it while the old one still lived.
        m_server.reset();
        // The three ports of 0 let the system choose free ones, so runs do not collide; farmBase()
        // then tells the address to use.
        Options options{0, 0, 0, m_data->path(), Content::builtInFolder(), {}};
        // A clock that stands still, so the farm's time is the same on every run and does not move
        // on during a test.
        options.farmClock = [] { return qint64(1767225600); };
        m_server = std::make_unique<DevServer>(options);
        QString error;
        const bool ok = m_server->start(&error);
        if (!ok)
            qWarning() << error;
        // Opens the session in the account store itself, without a sign-in request. The pages
        // refuse a pupil who has none, see refusesWhoIsNotSignedIn().
        m_server->accounts().openSession(kDemo);
        return ok;
    }
    HttpAnswer get(const char *page, const QJsonObject &record)
    {
        return m_client->get(m_server->farmBase(), page, jsonText(record));
    }
    // Gives the SID as text, and an empty text for an answer without one.
    QString code(const HttpAnswer &a) { return a.json().value("SID").toString(); }
    // Reads the account store in this process, not a page's answer; a stat that is not there reads
    // as 0.
    int stat(const char *key) { return m_server->accounts().find(kDemo)->stats.value(key).toInt(); }
    // What the warehouse lists of a seed's seeds ("seeds") or fruits.
    int held(const char *kind, const QString &seed)
    {
        const char *list = qstrcmp(kind, "seeds") == 0 ? "SeedList" : "FruitList";
        for (const QJsonValue &v : warehouse().value(QLatin1String(list)).toArray())
            if (v.toObject().value("SeedID").toString() == seed)
                return v.toObject().value("Num").toInt();
        // A seed that is not listed counts as 0, so sold out and never held look the same to the
        // tests.
        return 0;
    }
    // Asks anew on each call, so the lists show the server's state at that moment and must be read
    // again after a change.
    QJsonObject warehouse() { return get("Fram/ShopInfo.aspx", {{"Fun", "List"}, {"UserID", kOwn}}).json(); }
    // "1" is a decoration in use and "0" one that is owned but not put up. An empty text means the
    // pupil does not own it.
    QString decorationStatus(const QString &id)
    {
        for (const QJsonValue &v : warehouse().value("DecorateSList").toArray())
            if (v.toObject().value("Id").toString() == id)
                return v.toObject().value("Status").toString();
        return {};
    }
    // Sets both stats in one change of the account. A failing QVERIFY leaves this helper and not
    // the calling test, which is marked as failed but runs on.
    void setStats(int golds, int levels)
    {
        QVERIFY(m_server->accounts().change(kDemo, [&](Account &a) {
            a.stats.insert("golds", golds);
            a.stats.insert("levels", levels);
        }));
    }
    // Takes the count as a JSON value, so it can send a kind other than a number too. The pupil's
    // key is spelt by operation, and JSON keys are case-sensitive: UserId here, UserID for List,
    // userID for Seed and for the sales.
    HttpAnswer buySeeds(const QJsonValue &count, const QString &seed)
    {
        return get("Fram/ShopInfo.aspx",
                   {{"Fun", "Add"}, {"SeedCount", count}, {"UserId", kOwn}, {"SeedId", seed}});
    }

private slots:
    // The folder and the client come before the server, because startServer() uses both. If it
    // fails here, Qt Test does not run the test function.
    void init()
    {
        m_data = std::make_unique<QTemporaryDir>();
        m_client = std::make_unique<devtest::HttpClient>();
        QVERIFY(startServer());
    }
    // Goes backwards through the dependencies: the client lets go, the server ends, and the folder
    // is removed last, when nothing writes to it any more.
    void cleanup()
    {
        m_client->forget();
        m_server.reset();
        m_client.reset();
        m_data.reset();
    }

    void listsTheStore()
    {
        const QJsonObject answer = get("Fram/ShopInfo.aspx", {{"Fun", "Seed"}, {"userID", kOwn}}).json();
        const QJsonArray seeds = answer.value("SeedList").toArray();
        QCOMPARE(seeds.size(), 10);
        const QJsonObject radish = seeds.at(0).toObject();
        // The keys are looked for in the first seed alone. Its ID is then compared as a JSON
        // value, so the text "1" passes and the number 1 would not.
        for (const char *key :
             {"ID", "seedName", "seedPrice", "fruitPrice", "growLevel", "outputNum", "ripeTime", "SeedExp"})
            QVERIFY2(radish.contains(key), key);
        QCOMPARE(radish.value("ID"), QJsonValue("1"));
        const QJsonArray decorations = answer.value("DecorateSList").toArray();
        QCOMPARE(decorations.size(), 7);
        QStringList owned;
        // Ownership is told by the text "true", not by a JSON boolean. The pupil starts with four
        // of the seven, which leaves 1, 3 and 7 for buysADecorationOnce().
        for (const QJsonValue &v : decorations)
            if (v.toObject().value("purchase") == QJsonValue("true"))
                owned << v.toObject().value("ID").toString();
        QCOMPARE(owned, (QStringList{"2", "4", "5", "6"}));
    }

    // A purchase that goes through leaves golds - count * 40 and adds count seeds. Too little gold
    // or too low a level is a normal answer with 802, while a count outside 1 to 99 or an unknown
    // seed is status 400. An empty sid means that the code is not compared.
    void buysSeeds_data()
    {
        QTest::addColumn<int>("golds");
        QTest::addColumn<int>("levels");
        QTest::addColumn<QJsonValue>("count");
        QTest::addColumn<QString>("seed");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("sid");
        QTest::addColumn<int>("goldsAfter");
        QTest::addColumn<int>("gained");
        // Seed 2 costs 40 and needs level 2.
        QTest::newRow("three") << 1000 << 5 << QJsonValue(3) << "2" << 200 << "801" << 880 << 3;
        // 3 * 40 = 120, so having exactly the price is enough; the next row is one gold short and
        // keeps its 119.
        QTest::newRow("the gold exactly") << 120 << 5 << QJsonValue(3) << "2" << 200 << "801" << 0 << 3;
        QTest::newRow("beyond the gold") << 119 << 5 << QJsonValue(3) << "2" << 200 << "802" << 119 << 0;
        QTest::newRow("level not reached") << 1000 << 1 << QJsonValue(1) << "2" << 200 << "802" << 1000 << 0;
        // The largest count that is taken: 99 * 40 = 3960, and 5000 - 3960 = 1040.
        QTest::newRow("ninety-nine") << 5000 << 5 << QJsonValue(99) << "2" << 200 << "801" << 1040 << 99;
        // 0 and 100 lie just outside the accepted counts. The row with 100 has 9000 gold for a
        // price of 4000, so it is the count that is refused and not the purse.
        QTest::newRow("none") << 1000 << 5 << QJsonValue(0) << "2" << 400 << "" << 1000 << 0;
        QTest::newRow("a hundred") << 9000 << 5 << QJsonValue(100) << "2" << 400 << "" << 9000 << 0;
        QTest::newRow("no such seed") << 1000 << 5 << QJsonValue(1) << "11" << 400 << "" << 1000 << 0;
    }
    void buysSeeds()
    {
        QFETCH(int, golds);
        QFETCH(int, levels);
        QFETCH(QJsonValue, count);
        QFETCH(QString, seed);
        QFETCH(int, status);
        QFETCH(QString, sid);
        QFETCH(int, goldsAfter);
        QFETCH(int, gained);
        setStats(golds, levels);
        // The pupil may hold some of this seed from the start, so the test compares the growth and
        // not the number itself.
        const int before = held("seeds", seed);
        const HttpAnswer answer = buySeeds(count, seed);
        QCOMPARE(answer.status, status);
        if (!sid.isEmpty())
            QCOMPARE(code(answer), sid);
        QCOMPARE(stat("golds"), goldsAfter);
        QCOMPARE(held("seeds", seed), before + gained);
    }

    void buysADecorationOnce()
    {
        setStats(1500, 12);
        // The starting experience is not fixed by setStats(), so it is noted here and the gain of
        // 40 is measured against it.
        const int exp = stat("experience");
        // 7, the balloon shop, costs 1000 and brings 40 experience; a price the app names is not read.
        const HttpAnswer bought =
            get("Fram/ShopInfo.aspx", {{"Fun", "Dec"}, {"UserID", kOwn}, {"decorateId", "7"}, {"price", 1}});
        // The code for a bought decoration ends in a question mark, so it has to be compared as
        // text and never as a number.
        QCOMPARE(code(bought), QStringLiteral("10?"));
        QCOMPARE(stat("golds"), 500);
        QCOMPARE(stat("experience"), exp + 40);
        QCOMPARE(decorationStatus("7"), QStringLiteral("0")); // owned, not yet put up
        // Only 500 gold is left and 7 costs 1000, yet the answer is 224 and not the 222 for
        // missing gold: that the pupil owns it already is what counts first.
        const HttpAnswer again =
            get("Fram/ShopInfo.aspx", {{"Fun", "Dec"}, {"UserID", kOwn}, {"decorateId", "7"}});
        QCOMPARE(code(again), QStringLiteral("224"));
        QCOMPARE(stat("golds"), 500);
        // 1 costs 500: the gold exactly is enough; then nothing is left for 3 (600).
        QCOMPARE(code(get("Fram/ShopInfo.aspx", {{"Fun", "Dec"}, {"UserID", kOwn}, {"decorateId", "1"}})),
                 QStringLiteral("10?"));
        QCOMPARE(code(get("Fram/ShopInfo.aspx", {{"Fun", "Dec"}, {"UserID", kOwn}, {"decorateId", "3"}})),
                 QStringLiteral("222"));
        QCOMPARE(stat("golds"), 0);
        QVERIFY(decorationStatus("3").isEmpty());
    }

    void listsWhatThePupilHolds()
    {
        const QJsonArray bag =
            get("Fram/ShopInfo.aspx", {{"Fun", "Sel"}, {"UserID", kOwn}}).json().value("SeedList").toArray();
        QCOMPARE(bag.size(), 6);
        // The whole entry is compared, so an added or renamed key fails as well as a wrong number.
        QCOMPARE(bag.at(0).toObject(), (QJsonObject{{"SeedID", "1"}, {"SeedName", "方块萝卜"}, {"Num", 5}}));
        const QJsonObject store = warehouse();
        const QJsonObject seed = store.value("SeedList").toArray().at(0).toObject();
        // Seed 1 costs 20 in the store, as the sum in keepsItAcrossARestart() shows, so it is
        // worth 10 here. This is a JSON number, while a fruit's SeedPrice below is the text "0".
        QCOMPARE(seed.value("SeedPrice"), QJsonValue(10)); // half of what it cost
        const QJsonObject fruit = store.value("FruitList").toArray().at(0).toObject();
        QCOMPARE(fruit.value("SeedID"), QJsonValue("2"));
        QCOMPARE(fruit.value("SeedPrice"), QJsonValue("0")); // so its own price counts
        QCOMPARE(fruit.value("price"), QJsonValue(8));
        const QJsonArray decorations = store.value("DecorateSList").toArray();
        QCOMPARE(decorations.size(), 4);
        QCOMPARE(decorations.at(0).toObject().value("decoType"), QJsonValue("1"));
        QCOMPARE(decorations.at(0).toObject().value("Status"), QJsonValue("1"));
        QCOMPARE(decorations.at(3).toObject().value("Status"), QJsonValue("0"));
    }

    // The key of the count depends on the operation: Seed reads Count and Sell reads fruitNum, so
    // each row names its own. A sale pays count * price and leaves held - count, for example 6 * 8
    // = 48 with no fruit left. A refusal, 902, pays nothing and leaves the stock as it was.
    void sells_data()
    {
        QTest::addColumn<QString>("fun");
        QTest::addColumn<QString>("countKey");
        QTest::addColumn<QString>("seed");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("sid");
        QTest::addColumn<int>("paid");
        QTest::addColumn<int>("left");
        // The pupil holds 5 seeds of 1 (sold back at 10) and 6 fruits of 2 (at 8).
        QTest::newRow("seeds") << "Seed"
                               << "Count"
                               << "1" << 2 << "901" << 20 << 3;
        QTest::newRow("every seed") << "Seed"
                                    << "Count"
                                    << "1" << 5 << "901" << 50 << 0;
        QTest::newRow("more seeds than held") << "Seed"
                                              << "Count"
                                              << "1" << 6 << "902" << 0 << 5;
        QTest::newRow("fruits") << "Sell"
                                << "fruitNum"
                                << "2" << 6 << "901" << 48 << 0;
        QTest::newRow("more fruits than held") << "Sell"
                                               << "fruitNum"
                                               << "2" << 7 << "902" << 0 << 6;
        // A sale of nothing is answered with 902, whereas a purchase of nothing is refused with
        // status 400.
        QTest::newRow("none") << "Sell"
                              << "fruitNum"
                              << "2" << 0 << "902" << 0 << 6;
        QTest::newRow("seeds never held") << "Seed"
                                          << "Count"
                                          << "4" << 1 << "902" << 0 << 0;
    }
    void sells()
    {
        QFETCH(QString, fun);
        QFETCH(QString, countKey);
        QFETCH(QString, seed);
        QFETCH(int, count);
        QFETCH(QString, sid);
        QFETCH(int, paid);
        QFETCH(int, left);
        const int golds = stat("golds");
        const char *kind = fun == QLatin1String("Seed") ? "seeds" : "fruits";
        // The request names a price of 100000, but paid is worked out from the server's own
        // prices, so the named price must have no effect.
        const HttpAnswer answer =
            get("Fram/Sell.aspx",
                {{"Fun", fun}, {"userID", kOwn}, {"seedID", seed}, {countKey, count}, {"price", 100000}});
        QCOMPARE(code(answer), sid);
        QCOMPARE(stat("golds"), golds + paid);
        QCOMPARE(held(kind, seed), left);
    }

    void putsUpOneDecorationPerBuilding()
    {
        // Without an id the key is left out of the record, which asks to take down whatever is in
        // use on that building.
        const auto up = [this](const QString &type, const QString &id) {
            QJsonObject r{{"Fun", "Up"}, {"UserId", kOwn}, {"decoType", type}};
            if (!id.isEmpty())
                r.insert("Id", id);
            return get("Fram/Decorate.aspx", r);
        };
        // The flower bed's 4 goes up.
        QCOMPARE(up("2", "4").json().value("DecorateList").toArray().size(), 4);
        QCOMPARE(decorationStatus("4"), QStringLiteral("1"));
        // A second fence for the fence: the one in use (2) comes down as 1 goes up.
        QCOMPARE(code(get("Fram/ShopInfo.aspx", {{"Fun", "Dec"}, {"UserID", kOwn}, {"decorateId", "1"}})),
                 QStringLiteral("10?"));
        QVERIFY(up("1", "1").status == 200);
        QCOMPARE(decorationStatus("1"), QStringLiteral("1"));
        QCOMPARE(decorationStatus("2"), QStringLiteral("0"));
        // Taken down: the fence is plain; again, nothing is left to take down.
        QVERIFY(up("1", {}).json().contains("DecorateList"));
        QCOMPARE(decorationStatus("1"), QStringLiteral("0"));
        // This page refuses with a plain text and not with a record holding an SID, so the tests
        // compare text().
        QCOMPARE(up("1", {}).text(), QStringLiteral("失败"));
        // Not the pupil's, or not for that building: refused, nothing changes.
        QCOMPARE(up("5", "7").text(), QStringLiteral("失败"));
        QCOMPARE(up("1", "5").text(), QStringLiteral("失败"));
        // 5 belongs to the pupil but to another building: the refused try must not take it down
        // from where it is.
        QCOMPARE(decorationStatus("5"), QStringLiteral("1"));
        // The scene shows what is in use.
        const QJsonArray scene = get("Fram/ShopInfo.aspx", {{"Fun", "DecList"}, {"UserID", kOwn}})
                                     .json()
                                     .value("DecorateList")
                                     .toArray();
        QStringList inUse;
        for (const QJsonValue &v : scene)
            if (v.toObject().value("Status") == QJsonValue("1"))
                inUse << v.toObject().value("Id").toString();
        // Of the fence's two, 2 came down for 1 and 1 was then taken down, so neither is left
        // here. The order of the list is part of the check.
        QCOMPARE(inUse, (QStringList{"5", "6", "4"}));
    }

    // Purchases and sales are stored with the gold: a restarted server has both.
    void keepsItAcrossARestart()
    {
        setStats(1000, 12);
        QCOMPARE(code(buySeeds(2, "1")), QStringLiteral("801"));
        QCOMPARE(
            code(get("Fram/Sell.aspx",
                     {{"Fun", "Sell"}, {"userID", kOwn}, {"seedID", "4"}, {"fruitNum", 3}, {"price", 0}})),
            QStringLiteral("901"));
        QVERIFY(startServer());
        // Two seeds at 20 and three fruits at 12: 1000 - 40 + 36 = 996. The price of 0 named in
        // the sale plays no part.
        QCOMPARE(stat("golds"), 1000 - 40 + 3 * 12);
        // Five at the start and two bought.
        QCOMPARE(held("seeds", "1"), 7);
        QCOMPARE(held("fruits", "4"), 0);
    }

    // Each page refuses in its own way: the store and the decorations with a plain text, a
    // purchase with 802 and a sale with 902. The last two are also the codes for missing gold and
    // missing goods, so the code alone does not tell the reason.
    void refusesWhoIsNotSignedIn()
    {
        m_server->accounts().signOut(kDemo);
        const int golds = stat("golds");
        QCOMPARE(get("Fram/ShopInfo.aspx", {{"Fun", "Seed"}, {"userID", kOwn}}).text(),
                 QStringLiteral("失败"));
        QCOMPARE(code(buySeeds(1, "1")), QStringLiteral("802"));
        QCOMPARE(
            code(get("Fram/Sell.aspx", {{"Fun", "Seed"}, {"userID", kOwn}, {"seedID", "1"}, {"Count", 1}})),
            QStringLiteral("902"));
        QCOMPARE(get("Fram/Decorate.aspx", {{"Fun", "Up"}, {"UserId", kOwn}, {"decoType", "2"}, {"Id", "4"}})
                     .text(),
                 QStringLiteral("失败"));
        QCOMPARE(stat("golds"), golds);
    }

    // A record that lacks a key or names an unknown operation gets status 400, unlike a
    // well-formed wish that the rules turn down, which is answered with status 200 and a code.
    void checksTheRecords_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QJsonObject>("record");
        QTest::newRow("an unknown operation")
            << "Fram/ShopInfo.aspx" << QJsonObject{{"Fun", "Free"}, {"UserID", kOwn}};
        QTest::newRow("the store without its pupil") << "Fram/ShopInfo.aspx" << QJsonObject{{"Fun", "Seed"}};
        QTest::newRow("a purchase without a count")
            << "Fram/ShopInfo.aspx" << QJsonObject{{"Fun", "Add"}, {"UserId", kOwn}, {"SeedId", "1"}};
        // Count belongs to the sale of seeds. A sale of fruits looks for fruitNum, so this record
        // has no count for it.
        QTest::newRow("a sale without its count")
            << "Fram/Sell.aspx"
            << QJsonObject{{"Fun", "Sell"}, {"userID", kOwn}, {"seedID", "2"}, {"Count", 1}};
        QTest::newRow("a decoration without its building")
            << "Fram/Decorate.aspx" << QJsonObject{{"Fun", "Up"}, {"UserId", kOwn}, {"Id", "4"}};
    }
    void checksTheRecords()
    {
        QFETCH(QString, page);
        QFETCH(QJsonObject, record);
        const int golds = stat("golds");
        // The bytes behind qPrintable() live until the end of this full expression, which covers
        // the call; kept in a variable, the pointer would dangle.
        QCOMPARE(get(qPrintable(page), record).status, 400);
        QCOMPARE(stat("golds"), golds);
    }
};

// Hands the tests out as a plain QObject, so the class can stay private to this source. That is
// also why the moc output is included below.
std::unique_ptr<QObject> makeFarmShopTests()
{
    return std::make_unique<TestFarmShopRoutes>();
}

#include "tst_farmshop.moc"

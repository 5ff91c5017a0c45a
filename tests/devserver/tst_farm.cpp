/*
 * Starts a real DevServer for each test and checks the farm's plot pages from outside, by their
 * HTTP answers, and from inside, by reading the stored account. land() and sow() send the
 * requests, while plots() and plot() fetch the list again after an action, so a check sees what
 * the server kept and not just what it answered. The tests share a data folder, a server, a client
 * and a clock value that the server reads through a callback. init() renews all four, and
 * startServer() alone gives a restart on the same folder.
 */
#include "DevServer.h"
#include "TestClients.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace devserver;
using devtest::HttpAnswer;

namespace {

const QString kDemo = QStringLiteral("10001");
const QString kFriendCard = QStringLiteral("10002");
// kOwn and kDemo name the same pupil: the pages here take this id, while accounts() is searched by
// card number.
const QString kOwn = QStringLiteral("5a000000-0000-4000-8000-000000000001");
const QString kFriend = QStringLiteral("5a000000-0000-4000-8000-000000000002");
constexpr qint64 kStart = 1767225600; // the test clock's start

QString jsonText(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

} // namespace

// The farm server's plot pages over real HTTP on loopback, on a clock the test moves.
class TestFarmRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<DevServer> m_server;
    std::unique_ptr<devtest::HttpClient> m_client;
    // The server's clock callback reads this member at each call, so adding seconds here moves
    // farm time without a restart.
    qint64 m_now = kStart;

    // Also serves as a restart in the middle of a test: m_data stays, so the new server finds what
    // the old one stored. m_client must exist already, because it is used at once. No session is
    // opened here; the callers do that afterwards.
    bool startServer()
    {
        m_client->forget();
        // The old server must be gone before the new one starts on the same folder. Assigning over
        // it at make_unique would build the new object while the old one still lived.
        m_server.reset();
        Options options{0, 0, 0, m_data->path(), Content::builtInFolder(), {}};
        options.farmClock = [this] { return m_now; };
        m_server = std::make_unique<DevServer>(options);
        QString error;
        const bool ok = m_server->start(&error);
        if (!ok)
            qWarning() << error;
        return ok;
    }
    // userID is filled in only when the record has none, which lets a test speak for another pupil
    // by setting it beforehand. JSON keys are case-sensitive: this page gets userID, while sow()
    // sends UserID.
    HttpAnswer land(QJsonObject record)
    {
        if (!record.contains("userID"))
            record.insert("userID", kOwn);
        return m_client->get(m_server->farmBase(), "Fram/LandInfo.aspx", jsonText(record));
    }
    // Friend is sent only for another pupil's farm. An answer without LandLists gives an empty
    // array, so a size check fails in the normal way.
    QJsonArray plots(const QString &owner = kOwn)
    {
        QJsonObject r{{"Fun", "List"}};
        if (owner != kOwn)
            r.insert("Friend", owner);
        return land(r).json().value("LandLists").toArray();
    }
    // Depends on the list being in landNum order without gaps: plot 8 is read from index 7. A
    // number past the end gives an empty object, whose fields equal none of the expected values.
    QJsonObject plot(int landNum, const QString &owner = kOwn)
    {
        return plots(owner).at(landNum - 1).toObject();
    }
    QJsonObject stats(const QString &cardNo) { return m_server->accounts().find(cardNo)->stats; }
    int fruits(const QString &cardNo, const QString &seed)
    {
        for (const QJsonValue &v : m_server->accounts().find(cardNo)->farm.value("fruits").toArray())
            if (v.toObject().value("SeedID").toString() == seed)
                return v.toObject().value("Num").toInt();
        return 0;
    }
    HttpAnswer sow(int landNum, const QString &seed)
    {
        return m_client->get(
            m_server->farmBase(), "Fram/pick.aspx",
            jsonText({{"UserID", kOwn},
                      {"data", QJsonArray{QJsonObject{{"landNum", landNum}, {"seedID", seed}}}}}));
    }

private slots:
    // Qt Test runs this before every test function and every data row, so no test sees the plots,
    // gold or clock changes of another. The client is created first because startServer() uses it.
    void init()
    {
        m_data = std::make_unique<QTemporaryDir>();
        m_client = std::make_unique<devtest::HttpClient>();
        m_now = kStart;
        QVERIFY(startServer());
        m_server->accounts().openSession(kDemo);
    }
    void cleanup()
    {
        m_client->forget();
        m_server.reset();
        m_client.reset();
        m_data.reset();
    }

    // The demo pupil's farm holds every kind of plot, as the content describes it.
    void listsTheDemoFarm()
    {
        const QJsonArray list = plots();
        QCOMPARE(list.size(), 10);
        const QJsonObject ripe = list.at(0).toObject();
        // QJsonValue compares the type as well as the value, so these lines also fix which fields
        // are numbers and which are texts: landNum is 1, but state is "1".
        QCOMPARE(ripe.value("landNum"), QJsonValue(1));
        QCOMPARE(ripe.value("state"), QJsonValue("1"));
        QCOMPARE(ripe.value("difference"), QJsonValue(0));
        QCOMPARE(ripe.value("fruitNum"), QJsonValue(18));
        QCOMPARE(ripe.value("UserID"), QJsonValue(kOwn));
        QCOMPARE(ripe.value("Remova"), QJsonValue("1")); // as a text
        QCOMPARE(list.at(2).toObject().value("grassNum"), QJsonValue(2));
        // State "0" is an empty plot, "1" one with a crop and "2" a withered one, as the harvest
        // and clearing tests show.
        QCOMPARE(list.at(3).toObject().value("state"), QJsonValue("0"));
        QCOMPARE(list.at(4).toObject().value("insectNum"), QJsonValue(1));
        QCOMPARE(list.at(5).toObject().value("isDrought"), QJsonValue("True"));
        QCOMPARE(list.at(6).toObject().value("state"), QJsonValue("2"));
        QCOMPARE(list.at(7).toObject().value("difference"), QJsonValue(135));
        for (int i = 0; i < list.size(); ++i)
            QCOMPARE(list.at(i).toObject().value("landNum"), QJsonValue(i + 1));
    }

    // Crops grow on the farm's clock: the minutes left fall, and reach 0 when ripe.
    void cropsGrowOnTheClock()
    {
        QCOMPARE(plot(8).value("difference"), QJsonValue(135));
        // These are 60.5 minutes; the odd half minute tells rounding up from rounding down, which
        // would give 74.
        m_now += 60 * 60 + 30;
        QCOMPARE(plot(8).value("difference"), QJsonValue(75)); // 74.5 minutes: a started minute counts
        // Now 135.5 minutes have passed for a crop that needed 135, so this also checks that the
        // time left stops at 0 and does not turn negative.
        m_now += 75 * 60;
        QCOMPARE(plot(8).value("difference"), QJsonValue(0));
        // Sown on the moved clock, so the count starts at the time of sowing: ripeTime 2 is in
        // hours and gives 2 * 60 = 120 minutes.
        const QJsonObject sowed = sow(4, "1").json().value("LandInfo").toObject();
        QCOMPARE(sowed.value("difference"), QJsonValue(120));
        QCOMPARE(sowed.value("ripeTime"), QJsonValue(2));
        m_now += 2 * 3600;
        QCOMPARE(plot(4).value("difference"), QJsonValue(0));
    }

    // Every page acts only for a pupil who is signed in; on another farm only on a friend's.
    void actsOnlyForItsPupil_data()
    {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("answer");
        const QJsonObject weed{{"Fun", "Del"}, {"landNum", "3"}, {"grassNum", "1"}};
        QTest::newRow("list, signed out") << "out" << QJsonObject{{"Fun", "List"}} << "失败";
        QTest::newRow("weeding, signed out") << "out" << weed << "失败";
        QTest::newRow("harvest, signed out")
            << "out" << QJsonObject{{"Fun", "Har"}, {"landNum", "1"}} << R"({"SID":"806"})";
        QTest::newRow("an unknown pupil") << "unknown" << QJsonObject{{"Fun", "List"}} << "失败";
        QTest::newRow("a farm that is no friend's")
            << "in" << QJsonObject{{"Fun", "List"}, {"Friend", "5a000000-0000-4000-8000-00000000ffff"}}
            << "失败";
        // kFriend is a real friend whose farm may be visited, so this row and the next test the
        // action and not the friendship.
        QTest::newRow("clearing a friend's plot")
            << "in" << QJsonObject{{"Fun", "Era"}, {"landNum", "1"}, {"Friend", kFriend}} << "失败";
        QTest::newRow("buying for a friend")
            << "in" << QJsonObject{{"Fun", "Buy"}, {"LandNum", "9"}, {"Friend", kFriend}} << "失败";
    }
    void actsOnlyForItsPupil()
    {
        QFETCH(QString, who);
        QFETCH(QJsonObject, record);
        QFETCH(QString, answer);
        if (who == "out")
            m_server->accounts().signOut(kDemo);
        if (who == "unknown")
            record.insert("userID", "5a000000-0000-4000-8000-00000000aaaa");
        const QByteArray before = QJsonDocument(m_server->accounts().find(kDemo)->farm).toJson();
        QCOMPARE(land(record).text(), answer);
        QCOMPARE(QJsonDocument(m_server->accounts().find(kDemo)->farm).toJson(), before);
    }

    void tendsItsPlots_data()
    {
        QTest::addColumn<int>("landNum");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("field");
        // Plot 3 has two weeds in the demo farm, yet the "1" sent here leaves 0: it asks for
        // weeding and is not a number of weeds to remove.
        QTest::newRow("weeds") << 3 << "grassNum"
                               << "1"
                               << "grassNum";
        QTest::newRow("insects") << 5 << "insectNum"
                                 << "1"
                                 << "insectNum";
        QTest::newRow("water") << 6 << "isDrought"
                               << "True"
                               << "isDrought";
    }
    void tendsItsPlots()
    {
        QFETCH(int, landNum);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, field);
        const int exp = stats(kDemo).value("experience").toInt();
        const QJsonObject record{{"Fun", "Del"}, {"landNum", QString::number(landNum)}, {key, value}};
        QVERIFY(land(record).json().contains("LandInfo"));
        const QJsonValue after = plot(landNum).value(field);
        // One check serves all three rows: the counters end at the number 0, isDrought at the text
        // "False".
        QVERIFY(after == QJsonValue(0) || after == QJsonValue("False"));
        QCOMPARE(stats(kDemo).value("experience").toInt(), exp + 2);
        // Nothing left to do: refused, nothing gained.
        QCOMPARE(land(record).text(), QStringLiteral("失败"));
        QCOMPARE(stats(kDemo).value("experience").toInt(), exp + 2);
    }

    void refusesBadRecords_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::newRow("no Fun") << QJsonObject{{"landNum", "3"}};
        QTest::newRow("unknown Fun") << QJsonObject{{"Fun", "Dig"}};
        QTest::newRow("two needs at once")
            << QJsonObject{{"Fun", "Del"}, {"landNum", "3"}, {"grassNum", "1"}, {"insectNum", "1"}};
        QTest::newRow("no need") << QJsonObject{{"Fun", "Del"}, {"landNum", "3"}};
        QTest::newRow("plot 19") << QJsonObject{{"Fun", "Har"}, {"landNum", "19"}};
        QTest::newRow("plot 0") << QJsonObject{{"Fun", "Era"}, {"landNum", "0"}};
        // Numbers that do not fit an int or are not whole must be refused and not cut down to some
        // valid plot: 2.5 must not become 2.
        QTest::newRow("plot 1e300") << QJsonObject{{"Fun", "Har"}, {"landNum", 1e300}};
        QTest::newRow("plot 2.5") << QJsonObject{{"Fun", "Har"}, {"landNum", 2.5}};
        QTest::newRow("a purchase by number") << QJsonObject{{"Fun", "Buy"}, {"LandNum", 11}};
        // The demo farm has ten plots, so 11 is the next to be sold and 13 would leave a gap.
        QTest::newRow("a purchase out of order") << QJsonObject{{"Fun", "Buy"}, {"LandNum", "13"}};
    }
    void refusesBadRecords()
    {
        QFETCH(QJsonObject, record);
        const QJsonObject before = m_server->accounts().find(kDemo)->stats;
        QCOMPARE(land(record).status, 400);
        QCOMPARE(m_server->accounts().find(kDemo)->stats, before);
    }

    // A harvest moves the yield into the warehouse and withers the plot; clearing empties it.
    void harvestsAndClears()
    {
        const int exp = stats(kDemo).value("experience").toInt();
        QVERIFY(land({{"Fun", "Har"}, {"landNum", "1"}}).json().contains("LandInfo"));
        QCOMPARE(fruits(kDemo, "1"), 18);
        QCOMPARE(plot(1).value("state"), QJsonValue("2"));
        QCOMPARE(stats(kDemo).value("experience").toInt(), exp + 10); // the seed's experience
        // The plot is withered now, so a second harvest is refused and the 18 fruits are not
        // counted twice.
        QCOMPARE(land({{"Fun", "Har"}, {"landNum", "1"}}).text(), QStringLiteral(R"({"SID":"806"})"));
        QCOMPARE(land({{"Fun", "Har"}, {"landNum", "2"}}).text(),
                 QStringLiteral(R"({"SID":"806"})")); // growing
        QVERIFY(land({{"Fun", "Era"}, {"landNum", "1"}}).json().contains("LandInfo"));
        QCOMPARE(plot(1).value("state"), QJsonValue("0"));
        QCOMPARE(plot(1).value("seedID"), QJsonValue(""));
        QCOMPARE(land({{"Fun", "Era"}, {"landNum", "2"}}).text(), QStringLiteral("失败"));
    }

    // Sowing takes one seed of the pupil's and an empty plot.
    void sows()
    {
        QCOMPARE(sow(3, "1").text(), QStringLiteral("失败")); // not empty
        QCOMPARE(sow(4, "5").text(), QStringLiteral("失败")); // no such seed held
        QCOMPARE(sow(4, "99").text(), QStringLiteral("失败"));
        QVERIFY(sow(4, "1").json().contains("LandInfo"));
        QCOMPARE(plot(4).value("state"), QJsonValue("1"));
        QCOMPARE(plot(4).value("seedID"), QJsonValue("1"));
        QCOMPARE(plot(4).value("fruitNum"), QJsonValue(18));
        int held = 0;
        for (const QJsonValue &v : m_server->accounts().find(kDemo)->farm.value("seeds").toArray())
            if (v.toObject().value("SeedID") == QJsonValue("1"))
                held = v.toObject().value("Num").toInt();
        // At one seed per sowing this means five at the start: the three refused tries took none.
        QCOMPARE(held, 4);
        // Plot 4 is taken by now, yet the answer is 400 and not the word given for an occupied
        // plot, so the type of landNum is checked before the plot's state.
        const HttpAnswer byText =
            m_client->get(m_server->farmBase(), "Fram/pick.aspx",
                          jsonText({{"UserID", kOwn},
                                    {"data", QJsonArray{QJsonObject{{"landNum", "4"}, {"seedID", "1"}}}}}));
        QCOMPARE(byText.status, 400);
    }

    // A purchase takes LandNum x 1000 gold and opens the plot in one step, or answers a code.
    void buysPlots()
    {
        QCOMPARE(land({{"Fun", "Buy"}, {"LandNum", "3"}}).text(), QStringLiteral(R"({"SID":"223"})"));
        // The price is 11 * 1000 = 11000, which takes the gold from 15000 to the 4000 checked
        // next.
        QCOMPARE(land({{"Fun", "Buy"}, {"LandNum", "11"}}).text(), QStringLiteral(R"({"SID":"10?"})"));
        QCOMPARE(stats(kDemo).value("golds").toInt(), 4000);
        QCOMPARE(plots().size(), 11);
        QCOMPARE(plot(11).value("state"), QJsonValue("0"));
        // Plot 12 would cost 12000 and only 4000 is held; neither the gold nor the number of plots
        // may change.
        QCOMPARE(land({{"Fun", "Buy"}, {"LandNum", "12"}}).text(), QStringLiteral(R"({"SID":"222"})"));
        QCOMPARE(stats(kDemo).value("golds").toInt(), 4000);
        QCOMPARE(plots().size(), 11);
        // Kept under the data folder: a restart finds it.
        QVERIFY(startServer());
        // The new server gets a session before the list is read, since a pupil who is signed out
        // is refused it.
        m_server->accounts().openSession(kDemo);
        QCOMPARE(plots().size(), 11);
        QCOMPARE(stats(kDemo).value("golds").toInt(), 4000);
    }

    // A visitor tends a friend's farm, and picks once where the owner leaves picking open.
    void visitsAFriend()
    {
        QCOMPARE(plots(kFriend).size(), 8);
        const QJsonObject weed{{"Fun", "Del"}, {"landNum", "3"}, {"grassNum", "1"}, {"Friend", kFriend}};
        QVERIFY(land(weed).json().contains("LandInfo"));
        QCOMPARE(plot(3, kFriend).value("grassNum"), QJsonValue(0));
        const QJsonObject pick{{"Fun", "Har"}, {"landNum", "1"}, {"Friend", kFriend}};
        QVERIFY(land(pick).json().contains("LandInfo"));
        // The pick leaves 15 here and puts 5 into the visitor's own warehouse, checked below; the
        // rest stays for the owner.
        QCOMPARE(plot(1, kFriend).value("fruitNum"), QJsonValue(15));
        QCOMPARE(plot(1, kFriend).value("Remova"), QJsonValue("0"));
        QCOMPARE(plot(1, kFriend).value("state"), QJsonValue("1")); // the owner's to harvest
        QCOMPARE(fruits(kDemo, "9"), 5);
        QCOMPARE(land(pick).text(), QStringLiteral(R"({"SID":"806"})")); // once
        QCOMPARE(land({{"Fun", "Har"}, {"landNum", "2"}, {"Friend", kFriend}}).text(),
                 QStringLiteral(R"({"SID":"806"})")); // Remova "0"
        QCOMPARE(plot(2, kFriend).value("fruitNum"), QJsonValue(22));
    }

    void listsDecorations()
    {
        const HttpAnswer own = m_client->get(m_server->farmBase(), "Fram/ShopInfo.aspx",
                                             jsonText({{"Fun", "DecList"}, {"UserID", kOwn}}));
        const QJsonArray list = own.json().value("DecorateList").toArray();
        QCOMPARE(list.size(), 4);
        // The inner parentheses are needed because the macro would otherwise split the braces at
        // their commas. Comparing the whole object also rejects an extra field.
        QCOMPARE(list.at(0).toObject(), (QJsonObject{{"Id", "2"}, {"decoType", "1"}, {"Status", "1"}}));
        QCOMPARE(list.at(3).toObject().value("Status"), QJsonValue("0"));
        // A friend's farm shows its decorations to visitors.
        const HttpAnswer other = m_client->get(m_server->farmBase(), "Fram/ShopInfo.aspx",
                                               jsonText({{"Fun", "DecList"}, {"UserID", kFriend}}));
        QCOMPARE(other.json().value("DecorateList").toArray().size(), 3);
    }
};

std::unique_ptr<QObject> makeFarmTests()
{
    return std::make_unique<TestFarmRoutes>();
}

#include "tst_farm.moc"

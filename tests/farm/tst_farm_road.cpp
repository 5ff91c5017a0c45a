/*
 * Plays each plot action of the farm screen against a loopback server and then compares both ends:
 * what the screen draws and what the server's account holds. One fixture, one server and one farm
 * serve the whole class, and Qt Test runs the slots in the order they are declared, so a test
 * starts from what the earlier ones left. An action runs from a tap to the raised question,
 * through passGate() to the server, and ends when the redrawn farm raises UPDATE_FRIENDLIST.
 * Moving or skipping a slot changes what later ones find, such as 11 plots and 4000 gold.
 */
#include "FarmFixture.h"
#include "FarmServer.h"

#include "DevServer.h"
#include "Global.h"
#include "game/farm/FarmGlobal.h"
#include "game/farm/FarmMain.h"
#include "game/farm/UI/LandManageUI.h"
#include "game/farm/UI/SceneBoxUI.h"
#include "game/farm/events/UIEvent.h"

#include "support/SuiteRunner.h"

#include <QApplication>
#include <QJsonArray>
#include <QTest>

namespace {
// The card number finds an account on the server; the long id is what the screen uses for the
// farm's owner.
const QString kCard = QStringLiteral("10001");
const QString kOwn = QStringLiteral("5a000000-0000-4000-8000-000000000001");
const QString kFriendCard = QStringLiteral("10002");
const QString kFriend = QStringLiteral("5a000000-0000-4000-8000-000000000002");
} // namespace

// The road of a plot action, from the tap to the reloaded farm, for each action the farm
// screen sends: the demo pupil against the stand-in servers on loopback, on the manual clock.
// The test plays the question gate: it raises QUESTION_ANSWERED where the gate would.
class TestFarmRoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<FarmFixture> f;
    std::unique_ptr<FarmServer> stand;
    // Borrowed from stand, so it must not be used once stand is reset.
    devserver::DevServer *server = nullptr;
    // Turns null by itself when the farm is deleted, and is still null if the setup failed before
    // building one.
    QPointer<FarmMain> farm;

    LandManageUI *lands() const { return farm->scene()->lanManage(); }
    // Plots are numbered from 1 and the list from 0, so land(1) is entry 0; n must lie within the
    // list.
    LandSprite *land(int n) const { return lands()->lands().at(n - 1); }
    // The count covers the whole run and does not start again for each test, so a caller reads it
    // first and then waits for one more.
    int farmsShown() const { return int(f->raised(UIEvent::UPDATE_FRIENDLIST).size()); }
    // Gives the newest question as name:count, for example 除草:1, or an empty string when none was
    // raised yet. Earlier questions stay on record, so after a tap that raised nothing this still
    // returns the previous one.
    QString asked() const
    {
        const auto q = f->raised(UIEvent::SHOW_QUESTION);
        if (q.isEmpty())
            return {};
        const QJsonObject o = q.last().obj.toJsonObject();
        return o.value("name").toString() + ":" + QString::number(o.value("num").toInt());
    }
    // Lets the network and the clock run until the farm has been drawn `n` times in all.
    bool settle(int n)
    {
        if (!FarmServer::until(*f, [&] { return farmsShown() >= n; }))
            return false;
        f->advance(1.0); // whatever bounces comes to rest
        return true;
    }
    // Passes the gate and follows the chain to the farm drawn again.
    bool passGate()
    {
        // Read before the answer goes out, so that the redraw it causes is the one waited for.
        const int shown = farmsShown();
        // The payload is the text true, not a bool.
        Global::dispatchEvent(UIEvent::QUESTION_ANSWERED, QStringLiteral("true"));
        if (!settle(shown + 1))
            return false;
        closeNotice(); // what the action brought
        return true;
    }
    // The pupil closes the box: while it is up it blurs the farm and holds its touches.
    void closeNotice()
    {
        if (f->overlay.noticeUp)
            f->overlay.pressClose();
    }
    // Reads the account on the server, not the screen, with n counted from 1. The card must belong
    // to a known account, since the result of find() is used directly.
    QJsonObject serverPlot(const QString &card, int n) const
    {
        return server->accounts().find(card)->farm.value("plots").toArray().at(n - 1).toObject();
    }
    // Takes the first entry with this seed under the given key, "fruits" or "seeds" here. Zero
    // means either no entry or an entry with nothing left.
    int held(const QString &card, const char *kind, const QString &seed) const
    {
        for (const QJsonValue &v : server->accounts().find(card)->farm.value(kind).toArray())
            if (v.toObject().value("SeedID").toString() == seed)
                return v.toObject().value("Num").toInt();
        return 0;
    }
    // Looks only at the pupil's own account; a missing key reads as 0.
    int stat(const char *key) const { return server->accounts().find(kCard)->stats.value(key).toInt(); }

private slots:
    void initTestCase()
    {
        f = std::make_unique<FarmFixture>();
        stand = std::make_unique<FarmServer>();
        QString error;
        QVERIFY2(stand->start(&error), qPrintable(error));
        server = &stand->server();
        // Listening starts before the farm exists, so that its very first redraw is counted and
        // settle(1) can end.
        f->listen({UIEvent::UPDATE_FRIENDLIST, UIEvent::SHOW_QUESTION});
        QVERIFY(f->loadPack());
        farm = new FarmMain;
        f->stage().gpu()->addChild(farm);
        QVERIFY(settle(1));
    }
    void cleanupTestCase()
    {
        // The farm goes first, while the stage and the server it talks to are still there.
        if (farm)
            farm->destroy();
        stand.reset();
        f.reset();
    }

    // The notice box blurs the farm and takes its touches until the pupil closes it.
    void init()
    {
        // Matters after a test that stopped at a failed check before closing its own notice.
        if (f->overlay.noticeUp)
            f->overlay.pressSure();
    }

    void opensTheOwnFarm()
    {
        QCOMPARE(FarmGlobal::currentUser, kOwn);
        // Ten plots are open, so plot 10 takes touches, plot 11 does not, and 11 is the one
        // offered for sale.
        QCOMPARE(lands()->useLandNum(), 10u);
        QVERIFY(land(10)->touchable() && !land(11)->touchable());
        QCOMPARE(land(1)->cropClip()->currentLabel(), QStringLiteral("成熟"));
        QCOMPARE(land(1)->yieldText()->text(), QStringLiteral("产量：18棵"));
        QCOMPARE(land(8)->vo.restTime, 135);
        QVERIFY(lands()->reclaim()->visible());
        QCOMPARE(lands()->reclaimID(), 11u);
        QCOMPARE(farm->scene()->building("fence")->currentFrame(), 2);
        QCOMPARE(farm->scene()->building("Warehouse")->currentFrame(), 1);
        QCOMPARE(farm->scene()->building("home")->currentFrame(), 1);
        QCOMPARE(farm->scene()->building("shop")->currentFrame(), 0);
        QVERIFY(f->overlay.notices.isEmpty());
    }

    void weeding()
    {
        QVERIFY(land(3)->isWeedy());
        f->tapPlot(land(3));
        QCOMPARE(asked(), QStringLiteral("除草:1"));
        QVERIFY(passGate());
        // The server is checked first, then the screen: the second part shows that the reload
        // really brought the new state.
        QCOMPARE(serverPlot(kCard, 3).value("grassNum").toInt(), 0);
        QVERIFY(!land(3)->isWeedy());
        QVERIFY(!land(3)->hintIcon()->visible());
        QCOMPARE(stat("experience"), 862);
        // The text starts with a line break because the gold sentence that would stand before it
        // is absent. The notice is already closed here, but its text stays in the log.
        QCOMPARE(f->overlay.noticeTexts().last(), QStringLiteral("\n获得2点经验。"));
    }

    void harvest()
    {
        f->tapPlot(land(1));
        QCOMPARE(asked(), QStringLiteral("摘取:2")); // both ripe plots
        QVERIFY(passGate());
        // The same 18 that the plot showed as its yield in opensTheOwnFarm().
        QCOMPARE(held(kCard, "fruits", "1"), 18);
        QCOMPARE(serverPlot(kCard, 1).value("state").toString(), QStringLiteral("2"));
        QCOMPARE(land(1)->cropClip()->currentLabel(), QStringLiteral("枯萎"));
        QVERIFY(!land(1)->yieldText());
        QCOMPARE(land(9)->cropClip()->currentLabel(), QStringLiteral("成熟")); // only the tapped plot
    }

    void clearing()
    {
        f->tapPlot(land(7));
        QCOMPARE(asked(), QStringLiteral("铲地:2")); // plots 1 and 7 are withered now
        QVERIFY(passGate());
        QCOMPARE(serverPlot(kCard, 7).value("state").toString(), QStringLiteral("0"));
        QVERIFY(land(7)->isEmpty());
        QVERIFY(!land(7)->cropClip());
        // The question counted two withered plots, but only the tapped one is cleared.
        QVERIFY(land(1)->isWithered());
    }

    void sowing()
    {
        f->tapPlot(land(4)); // the seed bag opens here; the test chooses for it
        // The seed event carries no plot, so the tap has to leave plot 4 as the current one.
        QCOMPARE(lands()->currentLand(), land(4));
        auto seed = UserSeedVO::fromEntry({{"SeedID", "2"}, {"SeedName", "玛瑙果"}, {"Num", 3}});
        Global::dispatchEvent(UIEvent::SELECT_USER_SEED_EVENT, QVariant::fromValue(seed));
        QCOMPARE(asked(), QStringLiteral("播种:1"));
        QVERIFY(passGate());
        // The event carries a pointer to this seed object, not a copy, so the bag's count going
        // from 3 to 2 can be seen from here.
        QCOMPARE(seed->totalNum, 2);
        QCOMPARE(serverPlot(kCard, 4).value("seedID").toString(), QStringLiteral("2"));
        QCOMPARE(held(kCard, "seeds", "2"), 2);
        QCOMPARE(land(4)->cropClip()->currentLabel(), QStringLiteral("种子"));
        QVERIFY(land(4)->havePlant);
    }

    void buyingWithEnoughGold()
    {
        const int shown = farmsShown();
        // A point inside the sign, turned into stage coordinates, so the tap lands wherever the
        // sign stands.
        f->tapAt(lands()->reclaim()->localToGlobal(QPointF(50, 34)));
        QCOMPARE(f->overlay.noticeTexts().last(), QStringLiteral("是否确定用11000金币开通土地？"));
        f->overlay.pressSure();
        QVERIFY(settle(shown + 1));
        // Searches the whole log, since the reload may add a notice after this one.
        QVERIFY(f->overlay.noticeTexts().contains(QStringLiteral("开通成功！")));
        // 15000 before, less the 11000 for plot 11.
        QCOMPARE(stat("golds"), 4000);
        QCOMPARE(server->accounts().find(kCard)->farm.value("plots").toArray().size(), 11);
        QCOMPARE(lands()->useLandNum(), 11u);
        QVERIFY(land(11)->touchable());
        QCOMPARE(lands()->reclaimID(), 12u);
        QCOMPARE(farm->userInfo()->skin()->child<engine::display::TextField>("coinNum")->text(),
                 QStringLiteral("4000"));
        closeNotice();
    }

    void buyingWithoutEnoughGold()
    {
        f->tapAt(lands()->reclaim()->localToGlobal(QPointF(50, 34)));
        QCOMPARE(f->overlay.noticeTexts().last(), QStringLiteral("是否确定用12000金币开通土地？"));
        // Taken before the press, so that only a notice raised by the refusal ends the wait.
        const int notices = int(f->overlay.notices.size());
        f->overlay.pressSure();
        // A refused purchase redraws no farm, so settle() would have nothing to wait for. The
        // limit is 20 seconds of real time; if it runs out, the last text is still the price
        // question and the next check fails.
        QDeadlineTimer deadline(20000);
        while (f->overlay.notices.size() == notices && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCOMPARE(f->overlay.noticeTexts().last(), QStringLiteral("金币不足！"));
        closeNotice();
        QCOMPARE(stat("golds"), 4000);
        QCOMPARE(server->accounts().find(kCard)->farm.value("plots").toArray().size(), 11);
        QCOMPARE(lands()->useLandNum(), 11u);
    }

    void visitWithAPick()
    {
        const int shown = farmsShown();
        Global::dispatchEvent(UIEvent::LAND_USER_CHANGE, kFriend); // as the friend list does
        QVERIFY(settle(shown + 1));
        QVERIFY(!lands()->selfScreen());
        // The friend has 8 plots and the pupil 11, which tells the two farms apart here and at the
        // end.
        QCOMPARE(lands()->useLandNum(), 8u);
        QVERIFY(!lands()->reclaim()->visible());
        QCOMPARE(farm->scene()->building("fence")->currentFrame(), 1);
        QCOMPARE(farm->scene()->building("parterre")->currentFrame(), 2);
        QCOMPARE(farm->scene()->building("shop")->currentFrame(), 1);
        QCOMPARE(land(1)->hintIcon()->currentLabel(), QStringLiteral("pick"));
        // What the owner keeps for itself is not for visitors.
        f->tapPlot(land(2));
        QCOMPARE(f->overlay.noticeTexts().last(), QStringLiteral("做人不能贪得无贪！"));
        closeNotice();
        f->tapPlot(land(1));
        QCOMPARE(asked(), QStringLiteral("摘取:1"));
        QVERIFY(passGate());
        // The 5 fruits picked are now the pupil's, and 15 stay on the friend's plot.
        QCOMPARE(serverPlot(kFriendCard, 1).value("fruitNum").toInt(), 15);
        QCOMPARE(held(kCard, "fruits", "9"), 5);
        // The reload after an action ends on the own farm.
        QVERIFY(lands()->selfScreen());
        QCOMPARE(lands()->currentUser(), kOwn);
        QCOMPARE(lands()->useLandNum(), 11u);
    }
};

QX_TEST_MAIN(QApplication, TestFarmRoad)

#include "tst_farm_road.moc"

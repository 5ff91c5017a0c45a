/*
 * Checks the farm's group of 18 plots by raising events on the global dispatcher, tapping the
 * stage and scripting the server's answers. A test calls build(), then show() to put a farm's plot
 * list on screen. A tap on a plot may raise SHOW_QUESTION, pass() stands in for the gate's reply,
 * and the request that follows waits until f->answer() supplies its result. A good result starts a
 * bounce on the manual clock, and UPDATE_USERINFO comes at its end. The user and level live in
 * FarmGlobal, outside the fixture, so build() sets them for each test.
 */
#include "FarmFixture.h"

#include "Global.h"
#include "game/farm/FarmGlobal.h"
#include "game/farm/UI/LandManageUI.h"
#include "game/farm/UI/icos/ICOID.h"
#include "game/farm/events/UIEvent.h"

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextField.h"

#include <QJsonDocument>
#include <QTest>

#include <memory>

using namespace farmtest;

namespace {
const QString kOwn = QStringLiteral("own-1");
const QString kFriend = QStringLiteral("friend-2");
const QString kLand = QStringLiteral("LandInfo.aspx");
const QString kPick = QStringLiteral("pick.aspx");

// A growing crop with two weeds and 100 minutes left. It is not ripe, so weeding is the one action
// it calls for.
QJsonObject weedy(int n, const QString &owner)
{
    return crop(n, owner, "3", 5, 100, {{"grassNum", 2}});
}
} // namespace

// The plot group alone on a stage, against a scripted farm server.
class TestLands : public QObject
{
    Q_OBJECT

    std::unique_ptr<FarmFixture> f;
    // Null while no group exists. A test that destroys the group itself must set this back to
    // null, because cleanup() destroys whatever it still points to.
    LandManageUI *lands = nullptr;

    // The default level 12 is high enough for the next plot to be offered whenever a test opens
    // only a few plots. Tests about the offer pass their own level.
    void build(uint level = 12)
    {
        f = std::make_unique<FarmFixture>();
        QVERIFY(f->loadPack());
        // The user and level are in place before the group is built and before any list arrives,
        // since the own-farm check and the offer of the next plot depend on them.
        FarmGlobal::currentUser = kOwn;
        FarmGlobal::level = level;
        lands = new LandManageUI;
        lands->setPosition(800, 414);
        f->stage().gpu()->addChild(lands);
        // These are the four events the tests read back through raised(). A test that checks
        // another event has to add it here.
        f->listen({UIEvent::SHOW_QUESTION, UIEvent::DATA, UIEvent::UPDATE_USERINFO,
                   UIEvent::SCENE_BOX_USER_CHANGE});
    }
    // Shows a farm and answers its list.
    void show(const QString &owner, const QJsonArray &plots)
    {
        // The event makes the group ask for the farm's list, so it must come first: the answer
        // below is for that waiting request. Each call therefore adds one List record to kLand,
        // which the tests' request counts include.
        Global::dispatchEvent(UIEvent::LAND_USER_CHANGE, owner);
        QVERIFY(f->answer(kLand, list(plots)));
    }
    // Plot numbers start at 1 as on the server, while the list starts at 0: land(18) is entry 17.
    // Numbers outside 1 to 18 are not allowed.
    LandSprite *land(int landNum) const { return lands->lands().at(landNum - 1); }
    // Gives the latest question as "name:num", for example "除草:2" for weeding two plots, or an
    // empty string when no question was raised since the last clearing.
    QString question() const
    {
        const auto asked = f->raised(UIEvent::SHOW_QUESTION);
        if (asked.isEmpty())
            return {};
        const QJsonObject o = asked.last().obj.toJsonObject();
        return o.value("name").toString() + ":" + QString::number(o.value("num").toInt());
    }
    void pass() { Global::dispatchEvent(UIEvent::QUESTION_ANSWERED, QStringLiteral("true")); }

private slots:
    // The group goes before the fixture, because it sits on the fixture's stage. The null check
    // covers a test that has already destroyed its group.
    void cleanup()
    {
        if (lands)
            lands->destroy();
        lands = nullptr;
        f.reset();
    }

    // The offer is the plot after the open ones, and it needs a level at least equal to that
    // plot's number. With 6 open, level 6 offers nothing and level 7 offers plot 7. After 18 there
    // is no further plot, and a visitor gets no offer even where the level would allow plot 3.
    void offersTheNextPlot_data()
    {
        QTest::addColumn<int>("open");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("friendFarm");
        QTest::addColumn<int>("offered"); // 0: no offer
        QTest::newRow("none open at level 1") << 0 << 1 << false << 1;
        QTest::newRow("none open at level 0") << 0 << 0 << false << 0;
        QTest::newRow("6 open at level 6") << 6 << 6 << false << 0;
        QTest::newRow("6 open at level 7") << 6 << 7 << false << 7;
        QTest::newRow("18 open") << 18 << 30 << false << 0;
        QTest::newRow("a friend's farm") << 2 << 9 << true << 0;
    }
    void offersTheNextPlot()
    {
        QFETCH(int, open);
        QFETCH(int, level);
        QFETCH(bool, friendFarm);
        QFETCH(int, offered);
        build(uint(level));
        const QString owner = friendFarm ? kFriend : kOwn;
        QJsonArray plots;
        for (int i = 1; i <= open; ++i)
            plots.append(plot(i, owner));
        show(owner, plots);
        QCOMPARE(lands->useLandNum(), uint(open));
        QCOMPARE(lands->reclaim()->visible(), offered > 0);
        for (int i = 1; i <= 18; ++i)
            QCOMPARE(land(i)->landClip()->currentFrame(), i <= open ? 0 : 1); // open or locked look
        // Rows without an offer end here, since the position, price and purchase below need an
        // offered plot; land(0) would index entry -1.
        if (!offered)
            return;
        QCOMPARE(lands->reclaimID(), uint(offered));
        QCOMPARE(QPointF(lands->reclaim()->x(), lands->reclaim()->y()),
                 QPointF(land(offered)->x() - 50, land(offered)->y() - 50));
        // The point is local to the sign and is converted to stage coordinates, so the tap follows
        // the sign to whichever plot is offered. The price rises with the number: plot 7 asks for
        // 7000 gold.
        f->tapAt(lands->reclaim()->localToGlobal(QPointF(50, 34)));
        QCOMPARE(f->overlay.noticeTexts().last(),
                 QStringLiteral("是否确定用%1金币开通土地？").arg(offered * 1000));
        QVERIFY(f->overlay.notices.last().closeButtonShown);
        f->overlay.pressClose(); // close buys nothing
        // The one record is the List request from show(), so closing the notice sent no purchase.
        QCOMPARE(f->records(kLand).size(), 1);
        f->tapAt(lands->reclaim()->localToGlobal(QPointF(50, 34)));
        f->overlay.pressSure();
        // A purchase spells its key "LandNum" with a capital L, whereas weeding, harvesting and
        // clearing send "landNum". In both forms the number travels as text.
        QCOMPARE(f->records(kLand).last(),
                 (QJsonObject{{"Fun", "Buy"}, {"userID", kOwn}, {"LandNum", QString::number(offered)}}));
    }

    void listAnswers()
    {
        build();
        // The owner is compared without regard to case.
        show(kOwn, {weedy(1, "OWN-1"), plot(2, "OWN-1")});
        QVERIFY(land(1)->touchable());
        QCOMPARE(f->raised(UIEvent::SCENE_BOX_USER_CHANGE).size(), 1);
        QCOMPARE(f->raised(UIEvent::SCENE_BOX_USER_CHANGE).last().obj.toString(), kOwn);
        QCOMPARE(lands->currentLand(), land(2)); // the first empty plot
        // A list of a farm no longer on show changes nothing.
        Global::dispatchEvent(UIEvent::LAND_USER_CHANGE, kFriend);
        // Changing the farm locks the plots at once, before the new list arrives, so no tap can
        // act on the previous farm's records.
        QVERIFY(!land(1)->touchable());
        // The farm on show is now the friend's, but the records name the own user as owner. The
        // list is dropped whole: no crop appears, and the box event count stays at 1.
        QVERIFY(f->answer(kLand, list({weedy(1, kOwn)})));
        QVERIFY(!land(1)->touchable());
        QVERIFY(!land(1)->cropClip());
        QCOMPARE(f->raised(UIEvent::SCENE_BOX_USER_CHANGE).size(), 1);
        // An answer that is no plot list ends the chain there.
        Global::dispatchEvent(UIEvent::LAND_USER_CHANGE, kOwn);
        QVERIFY(f->answer(kLand, QJsonObject{{"SID", "201"}}));
        QCOMPARE(f->raised(UIEvent::SCENE_BOX_USER_CHANGE).size(), 1);
        // The request names the farm on show only when it is a friend's.
        QCOMPARE(f->records(kLand).at(0), (QJsonObject{{"Fun", "List"}, {"userID", kOwn}}));
        // "userID" stays the player's own id during a visit; the visited farm goes into the
        // separate "Friend" key.
        QCOMPARE(f->records(kLand).at(1),
                 (QJsonObject{{"Fun", "List"}, {"userID", kOwn}, {"Friend", kFriend}}));
    }

    // Server numbers pick plots: a record naming none of the 18 is left out.
    void recordsOutsideThePlotsAreSkipped()
    {
        build();
        // Of the six records, the numbers 0, 19, -3 and "three" name no plot. Plots 1 and 2
        // remain, so two count as open and plot 3 is the next offer.
        QJsonArray plots{plot(1, kOwn), plot(0, kOwn), plot(19, kOwn), plot(-3, kOwn), weedy(2, kOwn)};
        QJsonObject noNumber = plot(3, kOwn);
        noNumber.insert("landNum", "three");
        plots.append(noNumber);
        show(kOwn, plots);
        QCOMPARE(lands->useLandNum(), 2u);
        QVERIFY(land(1)->touchable() && land(2)->touchable());
        for (int i = 3; i <= 18; ++i)
            QVERIFY(!land(i)->touchable());
        QCOMPARE(lands->reclaimID(), 3u);
    }

    // Each kind of hint goes to the first plot that needs it; some only on the own farm.
    void hints_data()
    {
        QTest::addColumn<bool>("friendFarm");
        QTest::addColumn<QStringList>("labels"); // per plot 1..6; "" none
        QTest::newRow("own") << false << QStringList{"shovel", "sow", "weed", "", "pick", "watering"};
        QTest::newRow("friend's") << true << QStringList{"", "", "weed", "", "", "watering"};
    }
    // Plot 4 is as weedy as plot 3 but stays without an icon, because the weed hint is spent on
    // the first plot that needs it. The shovel, sow and pick hints appear on the own farm and not
    // in the visitor's row, while weed and watering show on both.
    void hints()
    {
        QFETCH(bool, friendFarm);
        QFETCH(QStringList, labels);
        build();
        const QString o = friendFarm ? kFriend : kOwn;
        show(o, {plot(1, o, {{"state", "2"}, {"seedID", "6"}}), plot(2, o), weedy(3, o), weedy(4, o),
                 crop(5, o, "8", 12, 0, {{"Remova", "0"}}), crop(6, o, "2", 4, 50, {{"isDrought", "True"}})});
        for (int i = 0; i < labels.size(); ++i) {
            const engine::display::MovieClip *icon = land(i + 1)->hintIcon();
            QCOMPARE(icon->visible(), !labels.at(i).isEmpty());
            if (icon->visible())
                QCOMPARE(icon->currentLabel(), labels.at(i));
        }
    }

    void tapPriority_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<bool>("friendFarm");
        QTest::addColumn<QString>("expected");
        const QJsonObject growing{{"state", "1"}, {"seedID", "2"}, {"ripeTime", 4}, {"difference", 100}};
        // The object is taken by value, so the shared base records stay unchanged from row to row.
        // An inserted key replaces one already there, which is how "ripe" turns a difference of
        // 100 into 0.
        auto with = [&](QJsonObject o, const QJsonObject &more) {
            for (auto it = more.begin(); it != more.end(); ++it)
                o.insert(it.key(), it.value());
            return o;
        };
        const QJsonObject ripe = with(growing, {{"difference", 0}});
        const QJsonObject withered{{"state", "2"}, {"seedID", "2"}};
        // Plot 2 is always weedy: weeding counts both.
        QTest::newRow("weedy, own") << with(growing, {{"grassNum", 1}}) << false << "ask:除草:2";
        QTest::newRow("weedy, friend's") << with(growing, {{"grassNum", 1}}) << true << "nothing";
        QTest::newRow("infested, own") << with(growing, {{"insectNum", 3}}) << false << "ask:除虫:1";
        QTest::newRow("infested, friend's") << with(growing, {{"insectNum", 3}}) << true << "nothing";
        QTest::newRow("dry, own") << with(growing, {{"isDrought", "True"}}) << false << "ask:铲地:1";
        QTest::newRow("dry, friend's") << with(growing, {{"isDrought", "True"}}) << true << "nothing";
        QTest::newRow("ripe, own") << ripe << false << "ask:摘取:1";
        // No free harvest: the owner's ripe crop counts whatever it leaves to visitors.
        QTest::newRow("ripe, own, closed to visitors")
            << with(ripe, {{"Remova", "0"}}) << false << "ask:摘取:1";
        QTest::newRow("ripe, friend's, open") << ripe << true << "ask:摘取:1";
        QTest::newRow("ripe, friend's, closed")
            << with(ripe, {{"Remova", "0"}}) << true << "notice:做人不能贪得无贪！";
        QTest::newRow("withered, own") << withered << false << "ask:铲地:1";
        QTest::newRow("withered, friend's") << withered << true << "nothing";
        QTest::newRow("empty, own") << QJsonObject{{"state", "0"}} << false << "bag";
        QTest::newRow("empty, friend's") << QJsonObject{{"state", "0"}} << true << "nothing";
        QTest::newRow("growing, own") << growing << false << "info";
        QTest::newRow("growing, friend's") << growing << true << "info";
        QTest::newRow("weeds come before the harvest")
            << with(ripe, {{"grassNum", 1}}) << false << "ask:除草:2";
    }
    // Each row fixes what one tap on plot 1 leads to. The plot becomes the current one in every
    // case, even when the tap has no other effect.
    void tapPriority()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(bool, friendFarm);
        QFETCH(QString, expected);
        build();
        const QString o = friendFarm ? kFriend : kOwn;
        // The weedy neighbour shows which plots a question counts. Weeding plot 1 gives "除草:2",
        // while removing insects gives "除虫:1" because plot 2 has none.
        show(o, {plot(1, o, fields), weedy(2, o)});
        f->tapPlot(land(1));
        QCOMPARE(lands->currentLand(), land(1));
        // The outcomes are tested in a fixed order and the first one found is the verdict.
        // "nothing" therefore means no question, no data event, no info box and no notice.
        QString got = "nothing";
        if (!question().isEmpty())
            got = "ask:" + question();
        else if (!f->raised(UIEvent::DATA).isEmpty())
            got = f->raised(UIEvent::DATA).last().obj.toString() == ICOID::BAG ? "bag" : "data";
        else if (lands->infoBox()->visible())
            got = "info";
        else if (!f->overlay.notices.isEmpty())
            got = "notice:" + f->overlay.noticeTexts().last();
        QCOMPARE(got, expected);
        // Section 2 of "ask:除草:2" is "2", so two plots must be queued for the bounce. The number
        // the gate is given and the length of the queue have to agree.
        if (expected.startsWith("ask:"))
            QCOMPARE(lands->tweenArr().size(), expected.section(':', 2).toInt());
    }

    // What the gate's answer buys is the action it was opened for, on that farm, while the plot
    // still needs it.
    void gateBuysWhatItWasOpenedFor_data()
    {
        QTest::addColumn<QString>("between");
        QTest::addColumn<bool>("sends");
        QTest::newRow("as asked") << "" << true;
        QTest::newRow("another answer than true") << "false answer" << false;
        QTest::newRow("the farm changed") << "visit" << false;
        QTest::newRow("the plot no longer needs it") << "weeded" << false;
        QTest::newRow("the gate answers twice") << "twice" << true;
    }
    // Each row puts one event between the question and its answer, then counts the weeding
    // requests. The gate's answer carries no plot or farm, so the group itself must remember what
    // was asked and check that it still holds.
    void gateBuysWhatItWasOpenedFor()
    {
        QFETCH(QString, between);
        QFETCH(bool, sends);
        build();
        show(kOwn, {weedy(1, kOwn)});
        f->tapPlot(land(1));
        QCOMPARE(question(), QStringLiteral("除草:1"));
        if (between == "visit") {
            // The friend's plot 1 is weedy as well, so the plot number and its need still match.
            // The change of farm alone has to stop the request.
            show(kFriend, {weedy(1, kFriend)});
        } else if (between == "weeded") {
            // The new list shows the same farm with the same crop but no weeds, which leaves the
            // pending weeding without a purpose.
            show(kOwn, {crop(1, kOwn, "3", 5, 90)});
        }
        if (between == "false answer")
            Global::dispatchEvent(UIEvent::QUESTION_ANSWERED, QStringLiteral("false"));
        else
            pass();
        if (between == "twice")
            pass();
        // The kLand records also hold the List requests, so the weeding ones are picked out by
        // their "Fun" value before counting.
        QList<QJsonObject> dels;
        for (const QJsonObject &r : f->records(kLand))
            if (r.value("Fun") == QJsonValue("Del"))
                dels << r;
        QCOMPARE(dels.size(), sends ? 1 : 0);
        // The request sends "grassNum" as "1" although the list gave the plot two weeds: the value
        // is not the plot's own count.
        if (sends)
            QCOMPARE(dels.first(),
                     (QJsonObject{{"Fun", "Del"}, {"userID", kOwn}, {"landNum", "1"}, {"grassNum", "1"}}));
    }

    // A seed chosen after tapping a friend's weedy plot (the bag stays open) must not weed it.
    void seedAfterAFriendsWeedyPlotSendsNothing()
    {
        build();
        show(kOwn, {plot(1, kOwn)});
        f->tapPlot(land(1)); // the bag opens
        QCOMPARE(f->raised(UIEvent::DATA).size(), 1);
        show(kFriend, {weedy(1, kFriend)});
        // This tap moves the current plot to the friend's farm while the bag opened at home is
        // still in use. The seed chosen next therefore meets a plot that is neither empty nor the
        // player's.
        f->tapPlot(land(1)); // a visitor's tap on weeds: nothing, but the plot is the current one
        QVERIFY(question().isEmpty());
        auto seed = std::make_shared<UserSeedVO>();
        seed->seedID = "2";
        seed->totalNum = 3;
        Global::dispatchEvent(UIEvent::SELECT_USER_SEED_EVENT, QVariant::fromValue(seed));
        // The question is still raised for the seed, so the refusal has to come when the gate
        // answers. No request goes out and the seed count stays at 3.
        QCOMPARE(question(), QStringLiteral("播种:1"));
        pass();
        QCOMPARE(f->records(kLand).size(), 2); // the two lists, nothing more
        QCOMPARE(f->records(kPick).size(), 0);
        QCOMPARE(seed->totalNum, 3);
    }

    // Follows one sowing from the bag to the reload. The seed count falls from 5 to 4 and the plot
    // counts as planted as soon as the gate answers, before the server has replied.
    void sows()
    {
        build();
        show(kOwn, {crop(1, kOwn, "1", 2, 30), plot(2, kOwn)});
        f->tapPlot(land(2));
        QCOMPARE(f->raised(UIEvent::DATA).last().obj.toString(), ICOID::BAG);
        auto seed = UserSeedVO::fromEntry({{"SeedID", "2"}, {"SeedName", "玛瑙果"}, {"Num", 5}});
        Global::dispatchEvent(UIEvent::SELECT_USER_SEED_EVENT, QVariant::fromValue(seed));
        QCOMPARE(question(), QStringLiteral("播种:1"));
        pass();
        QCOMPARE(f->records(kPick).size(), 1);
        // Sowing goes to its own page and differs in form: the user key is "UserID" and "landNum"
        // is a number, while the plot requests to kLand send it as text.
        QCOMPARE(
            f->records(kPick).first(),
            QJsonDocument::fromJson(R"({"UserID":"own-1","data":[{"landNum":2,"seedID":"2"}]})").object());
        QCOMPARE(seed->totalNum, 4);
        QVERIFY(land(2)->havePlant);
        // Until the next list, the plot takes no second sowing and opens no bag.
        f->clearRaised();
        f->tapPlot(land(2));
        QVERIFY(f->raised(UIEvent::DATA).isEmpty());
        // The seed is chosen and the gate answered a second time while the first request is still
        // open. The count of one record shows that the planted mark alone blocks a double sowing.
        Global::dispatchEvent(UIEvent::SELECT_USER_SEED_EVENT, QVariant::fromValue(seed));
        pass();
        QCOMPARE(f->records(kPick).size(), 1);
        // The sowing bounces the seed bag over the plot, then the record reloads.
        QVERIFY(f->answer(kPick, QJsonObject{{"LandInfo", QJsonObject{}}}));
        QVERIFY(lands->tweenTarget()->visible());
        QCOMPARE(lands->tweenTarget()->currentFrame(), 3);
        // One bounce is over within 0.85 seconds of manual time, and the user record is refreshed
        // after it rather than when the answer arrives.
        f->advance(0.85);
        QCOMPARE(f->raised(UIEvent::UPDATE_USERINFO).size(), 1);
    }

    // Weeding: one request names the tapped plot; the tool bounces over every weedy plot.
    void toolBouncesOverEveryCountedPlot()
    {
        build();
        show(kOwn, {weedy(1, kOwn), crop(2, kOwn, "1", 2, 10), weedy(3, kOwn)});
        f->tapPlot(land(3));
        QCOMPARE(question(), QStringLiteral("除草:2"));
        pass();
        // The request names plot 3, the one tapped, but the bounce below starts at plot 1: the
        // tool follows plot order, not the tap.
        QCOMPARE(f->records(kLand).last().value("landNum"), QJsonValue("3"));
        QVERIFY(f->answer(kLand, QJsonObject{{"LandInfo", QJsonObject{}}}));
        engine::display::MovieClip *tool = lands->tweenTarget();
        QVERIFY(tool->visible());
        QCOMPARE(tool->currentFrame(), 1);
        QCOMPARE(QPointF(tool->x(), tool->y()), QPointF(land(1)->x(), land(1)->y() + 20));
        f->advance(0.4);
        QVERIFY(tool->y() < land(1)->y() + 20);
        // The clock now stands at 0.85 seconds, so the first bounce is over and the tool is at
        // plot 3. Plot 2 has no weeds and is passed over.
        f->advance(0.45);
        QCOMPARE(tool->x(), land(3)->x());
        QVERIFY(f->raised(UIEvent::UPDATE_USERINFO).isEmpty());
        // At 1.65 seconds both bounces are done. The refresh comes once for the whole run, not
        // once per plot.
        f->advance(0.8);
        QVERIFY(!tool->visible());
        QCOMPARE(f->raised(UIEvent::UPDATE_USERINFO).size(), 1);
    }

    // The harvest bounces each plot's fruit; a seed without a fruit frame shows frame 0.
    void fruitBounces()
    {
        build();
        // Both crops have no time left, so one harvest counts both. Seed "8" shows frame 11, which
        // means the frame is not the seed number itself; seed "99" has no fruit and falls back to
        // frame 0.
        show(kOwn, {crop(1, kOwn, "8", 12, 0), crop(2, kOwn, "99", 1, 0)});
        f->tapPlot(land(1));
        QCOMPARE(question(), QStringLiteral("摘取:2"));
        pass();
        QCOMPARE(f->records(kLand).last(), (QJsonObject{{"Fun", "Har"}, {"userID", kOwn}, {"landNum", "1"}}));
        QVERIFY(f->answer(kLand, QJsonObject{{"LandInfo", QJsonObject{}}}));
        engine::display::MovieClip *fruit = lands->tweenTarget();
        QCOMPARE(fruit->currentFrame(), 11);
        QCOMPARE(QPointF(fruit->x(), fruit->y()), QPointF(land(1)->x() - 20, land(1)->y() - 50));
        f->advance(0.85);
        QCOMPARE(fruit->currentFrame(), 0);
        f->advance(0.8);
        QCOMPARE(f->raised(UIEvent::UPDATE_USERINFO).size(), 1);
    }

    void failedHarvestRunsNothing()
    {
        build();
        show(kOwn, {crop(1, kOwn, "8", 12, 0)});
        f->tapPlot(land(1));
        pass();
        QVERIFY(f->answer(kLand, QJsonObject{{"SID", "806"}}));
        QCOMPARE(f->overlay.noticeTexts().last(), QStringLiteral("摘取失败"));
        QVERIFY(!lands->tweenTarget()->visible());
        // Two seconds is longer than a single bounce takes, so a bounce started in spite of the
        // failure would have ended and raised the refresh by now.
        f->advance(2);
        QVERIFY(f->raised(UIEvent::UPDATE_USERINFO).isEmpty());
    }

    void clearsAWitheredPlot()
    {
        build();
        show(kOwn, {plot(1, kOwn, {{"state", "2"}, {"seedID", "6"}})});
        QVERIFY(land(1)->havePlant);
        f->tapPlot(land(1));
        QCOMPARE(question(), QStringLiteral("铲地:1"));
        pass();
        QCOMPARE(f->records(kLand).last(), (QJsonObject{{"Fun", "Era"}, {"userID", kOwn}, {"landNum", "1"}}));
        // The plot is marked free when the request goes out; no answer has been given at this
        // point in the test.
        QVERIFY(!land(1)->havePlant); // at once, before the answer
    }

    void buyAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("bought") << R"({"SID":"10?"})"
                                << "开通成功！" << true;
        QTest::newRow("gold short") << R"({"SID":"222"})"
                                    << "金币不足！" << false;
        QTest::newRow("already open") << R"({"SID":"223"})"
                                      << "土地已经开通！" << false;
        // The codes are compared as text: the number 222 does not count as "222", so no notice
        // appears and nothing reloads.
        QTest::newRow("numeric 222") << R"({"SID":222})"
                                     << "" << false;
        QTest::newRow("another code") << R"({"SID":"101"})"
                                      << "" << false;
    }
    void buyAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(QString, notice);
        QFETCH(bool, reloads);
        build();
        show(kOwn, {plot(1, kOwn)});
        f->tapAt(lands->reclaim()->localToGlobal(QPointF(50, 34)));
        f->overlay.pressSure();
        // The confirming notice is already in the list, so the count is taken after it was
        // accepted. The answer may add one notice or none.
        const int before = int(f->overlay.notices.size());
        QVERIFY(f->answer(kLand, answer));
        QCOMPARE(int(f->overlay.notices.size()), before + (notice.isEmpty() ? 0 : 1));
        if (!notice.isEmpty())
            QCOMPARE(f->overlay.noticeTexts().last(), notice);
        QCOMPARE(f->raised(UIEvent::UPDATE_USERINFO).size(), reloads ? 1 : 0);
    }

    // Once a minute every open plot redraws its crop and counts down, never below one minute;
    // the count stops at the first plot that is not open.
    void minuteTick()
    {
        build();
        // Plot 3 is left out on purpose. The countdown walks from plot 1 and stops at the gap, so
        // plot 4 keeps its 100 minutes.
        show(kOwn, {crop(1, kOwn, "7", 10, 135), crop(2, kOwn, "1", 2, 1), crop(4, kOwn, "2", 4, 100)});
        const engine::display::MovieClip *firstCrop = land(1)->cropClip();
        f->tapPlot(land(1));
        const auto *state = lands->infoBox()->child<engine::display::TextField>("plantState");
        // 135 minutes are written as 2 hours and 15 minutes. The text is made when the box opens,
        // so a tick leaves it alone and a new tap brings it up to date.
        QCOMPARE(state->text(), QStringLiteral("还有2小时15分成熟"));
        QCOMPARE(lands->infoBox()->child<engine::display::TextField>("plantName")->text(),
                 QStringLiteral("霸王花(大叶子期)"));
        f->advance(59.9);
        QCOMPARE(land(1)->vo.restTime, 135);
        // The clock moves from 59.9 to 60.1 seconds, just past the tick. Plot 1 goes from 135 to
        // 134, and plot 2 stays at 1.
        f->advance(0.2);
        QCOMPARE(land(1)->vo.restTime, 134);
        QCOMPARE(land(2)->vo.restTime, 1);
        QCOMPARE(land(4)->vo.restTime, 100);                          // behind the closed plot 3
        QVERIFY(land(1)->cropClip() != firstCrop);                    // a fresh clip each tick
        QCOMPARE(state->text(), QStringLiteral("还有2小时15分成熟")); // an open box is not rewritten
        f->tapPlot(land(1));
        QCOMPARE(state->text(), QStringLiteral("还有2小时14分成熟"));
        f->advance(60 * 5);
        // After five more ticks plot 2 still has one minute and is not ripe. The local countdown
        // never ripens a crop; in these tests ripeness comes with a list whose time left is 0.
        QCOMPARE(land(2)->vo.restTime, 1);
        QVERIFY(!land(2)->isRipe());
        // A farm change starts the period again.
        f->advance(30);
        // Thirty seconds of the running minute have passed here. Without a restart the next tick
        // would fall within the 40 seconds below; with it the tick comes 60 seconds after this
        // list, between 40 and 60.1.
        show(kOwn, {crop(1, kOwn, "7", 10, 135)});
        f->advance(40);
        QCOMPARE(land(1)->vo.restTime, 135);
        f->advance(20.1);
        QCOMPARE(land(1)->vo.restTime, 134);
    }

    // The crop is a fresh clip on its growth label; a ripe crop carries its yield inside it.
    void plotView()
    {
        build();
        show(kOwn, {crop(1, kOwn, "1", 2, 0, {{"fruitNum", 18}}), crop(2, kOwn, "1", 2, 80),
                    plot(3, kOwn, {{"state", "2"}, {"seedID", "4"}}), crop(4, kOwn, "42", 2, 50)});
        const engine::display::MovieClip *ripe = land(1)->cropClip();
        QCOMPARE(ripe->currentLabel(), QStringLiteral("成熟"));
        const engine::display::TextField *yield = land(1)->yieldText();
        QVERIFY(yield);
        QCOMPARE(yield->parentSprite(), ripe);
        QCOMPARE(yield->text(), QStringLiteral("产量：18棵"));
        QCOMPARE(QSizeF(yield->boxWidth(), yield->boxHeight()), QSizeF(140, 25));
        // Half of the 140 width to the left centres the text on the clip's origin, and the
        // negative height puts it at the top of the crop.
        QCOMPARE(QPointF(yield->x(), yield->y()), QPointF(-70, -ripe->height()));
        QCOMPARE(yield->fontSize(), 18.0);
        QCOMPARE(yield->color(), QColor(Qt::white));
        QCOMPARE(land(2)->cropClip()->currentLabel(), QStringLiteral("小叶子"));
        QVERIFY(!land(2)->yieldText());
        QCOMPARE(land(3)->cropClip()->currentLabel(), QStringLiteral("枯萎"));
        QVERIFY(!land(4)->cropClip()); // a seed the farm does not know
        land(2)->showWater();
        land(2)->showGrass();
        // Both hints were requested, and the later weed hint replaces the watering one: a plot has
        // a single icon.
        QCOMPARE(land(2)->hintIcon()->currentLabel(), QStringLiteral("weed"));
        // A reset returns the plot to the locked look, frame 1, and hides the hint, so nothing of
        // the previous farm stays visible.
        land(2)->resetLand();
        QCOMPARE(land(2)->landClip()->currentFrame(), 1);
        QVERIFY(!land(2)->hintIcon()->visible());
    }

    // Gone means gone: no tick, no bounce, no answer reaches a destroyed group.
    void nothingOutlivesDestroy()
    {
        build();
        show(kOwn, {weedy(1, kOwn), weedy(2, kOwn)});
        f->tapPlot(land(1));
        pass();
        QVERIFY(f->answer(kLand, QJsonObject{{"LandInfo", QJsonObject{}}}));
        QVERIFY(lands->tweenTarget()->visible());
        Global::dispatchEvent(UIEvent::LAND_USER_CHANGE, kOwn); // a list waits
        lands->destroy();
        // Set to null so that cleanup() does not destroy the group a second time.
        lands = nullptr;
        QVERIFY(!Global::gevent().hasEventListener(UIEvent::LAND_USER_CHANGE));
        QVERIFY(!Global::gevent().hasEventListener(UIEvent::QUESTION_ANSWERED));
        QVERIFY(!Global::gevent().hasEventListener(UIEvent::SELECT_USER_SEED_EVENT));
        // The open request still gets its answer after the group has gone. The box event count
        // stays at the 1 raised by the first list.
        QVERIFY(f->answer(kLand, list({weedy(1, kOwn)})));
        // Long enough for the rest of the bounce and for two minute ticks, had either survived.
        f->advance(120);
        QVERIFY(f->raised(UIEvent::UPDATE_USERINFO).isEmpty());
        QCOMPARE(f->raised(UIEvent::SCENE_BOX_USER_CHANGE).size(), 1);
    }
};

// The test class is defined in this source file, so this function is how other code obtains it.
// The caller owns the returned object.
std::unique_ptr<QObject> makeLandTests()
{
    return std::make_unique<TestLands>();
}

#include "tst_lands.moc"

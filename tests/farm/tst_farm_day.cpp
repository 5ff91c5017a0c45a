#include "FarmFixture.h"
#include "FarmServer.h"

#include "DevServer.h"
#include "Global.h"
#include "comm/Comm.h"
#include "display/topic/AnswerKey.h"
#include "display/topic/Component.h"
#include "game/farm/FarmGlobal.h"
#include "game/farm/FarmMain.h"
#include "game/farm/UI/LandManageUI.h"
#include "game/farm/UI/SceneBoxUI.h"
#include "game/farm/UI/controls/Boxbar.h"
#include "game/farm/UI/controls/FriendLabelUI.h"
#include "game/farm/UI/controls/LandSprite.h"
#include "game/farm/UI/icos/DecorateICO.h"
#include "game/farm/UI/icos/FruitICO.h"
#include "game/farm/UI/icos/ICOID.h"
#include "game/farm/UI/icos/ICOSprite.h"
#include "game/farm/UI/icos/MyDecorateIco.h"
#include "game/farm/UI/icos/SeedICO.h"
#include "game/farm/UI/icos/UserSeedICO.h"
#include "game/farm/events/UIEvent.h"

#include "support/SuiteRunner.h"

#include "engine/display/MovieClip.h"
#include "engine/display/TextField.h"

#include <QApplication>
#include <QTest>

#include <functional>

namespace {
const QString kCard = QStringLiteral("10001");
const QString kOwn = QStringLiteral("5a000000-0000-4000-8000-000000000001");
const QString kFriend = QStringLiteral("5a000000-0000-4000-8000-000000000002");
const QString kFriendCard = QStringLiteral("10002");
const QString kExercises = QStringLiteral("GetExercises.aspx");
} // namespace

// A day on the farm as the demo pupil plays it, against the stand-in servers on loopback and on
// the manual clock: every window opened and used as a pupil does, the question gate answered
// with the bank's questions, and after each step the server's gold and goods against what the
// screen shows.
class TestFarmDay : public QObject
{
    Q_OBJECT

    std::unique_ptr<FarmFixture> f;
    std::unique_ptr<FarmServer> stand;
    devserver::DevServer *server = nullptr;
    QPointer<FarmMain> farm;
    QStringList choices; // the bank's choice questions of the pupil's grade

    bool until(const std::function<bool()> &done) { return FarmServer::until(*f, done); }
    int logged(const QString &page, const QString &selector) const
    {
        int n = 0;
        for (const auto &r : server->requestLog())
            n += r.page.compare(page, Qt::CaseInsensitive) == 0 && r.selector == selector;
        return n;
    }
    // Runs `step` and lets the chain it starts go on until the own farm is drawn again and its
    // friend list asked for the waiting requests.
    bool chain(const std::function<void()> &step, bool closing = true)
    {
        const int before = logged("Fram/friendInterface.aspx", "SelTF");
        step();
        if (!until([&] {
                return logged("Fram/friendInterface.aspx", "SelTF") > before &&
                       !Comm::isPending(Comm::currentRequest());
            }))
            return false;
        f->advance(1.5); // whatever bounces comes to rest
        FarmFixture::pump();
        if (closing)
            closeNotices(); // what the step brought
        return true;
    }
    void closeNotices()
    {
        if (f->overlay.noticeUp)
            f->overlay.pressSure();
    }

    LandManageUI *lands() const { return farm->scene()->lanManage(); }
    LandSprite *land(int n) const { return lands()->lands().at(n - 1); }
    QuestionBoxUI *gate() const { return farm->questionBox(); }
    auto account(const QString &card = kCard) const { return server->accounts().find(card); }
    int gold() const { return account()->stats.value("golds").toInt(); }
    // A pupil's farm as the server holds it: the demo's until it first changed.
    QJsonObject farmOf(const QString &card) const
    {
        if (!account(card)->farm.isEmpty())
            return account(card)->farm;
        return server->content().farm().value("farms").toObject().value(account(card)->pkStudent).toObject();
    }
    int held(const char *kind, const QString &seed, const QString &card = kCard) const
    {
        for (const QJsonValue &v : farmOf(card).value(kind).toArray())
            if (v.toObject().value("SeedID").toString() == seed)
                return v.toObject().value("Num").toInt();
        return 0;
    }
    QString coinShown() const
    {
        return farm->userInfo()->skin()->child<engine::display::TextField>("coinNum")->text();
    }
    void tapIcon(const QString &id)
    {
        for (ICOSprite *icon : farm->boxbar()->icons())
            if (icon && icon->icoId == id)
                f->stage().tap(icon);
    }
    // Opens the warehouse from the icon bar and waits for what the server holds now.
    void openWarehouse()
    {
        const int lists = logged("Fram/ShopInfo.aspx", "List");
        tapIcon(ICOID::WARE_HOUSE);
        QVERIFY(until([&] {
            return logged("Fram/ShopInfo.aspx", "List") > lists && !Comm::isPending(Comm::currentRequest());
        }));
        FarmFixture::pump();
        closeNotices();
    }
    // Passes the gate as it stands open: `wrong` wrong answers first, then right ones until it closes.
    bool answerGate(int wrong)
    {
        const auto ready = [this] {
            return gate()->isShown() && gate()->topic() && !gate()->feedback() &&
                   !gate()->topic()->disabled();
        };
        while (gate()->isShown() || !ready()) {
            if (!until([&] { return ready() || !gate()->isShown(); }))
                return false;
            if (!gate()->isShown())
                break;
            QStringList parts = topic::AnswerKey::choiceParts(gate()->topicObj().key);
            if (wrong > 0) {
                parts[0] = parts[0] == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
                --wrong;
            }
            gate()->topic()->setValue(parts.join(','));
            f->stage().tap(gate()->skin()->getChildByName("sureBtn"));
            f->advance(0.85);
        }
        return true;
    }
    void batch() { stand->batch(choices); }

private slots:
    void initTestCase()
    {
        f = std::make_unique<FarmFixture>();
        stand = std::make_unique<FarmServer>();
        QString error;
        QVERIFY2(stand->start(&error), qPrintable(error));
        server = &stand->server();
        server->keepRequests(400);
        QVERIFY(f->loadPack());
        farm = new FarmMain([] { return 1.0; }); // every batch 数学
        f->stage().gpu()->addChild(farm);
        QVERIFY(chain([] {}, false)); // the walk's first notice stays up
        choices = stand->mathChoices(Global::userinfo->value("Grade").toString());
        QVERIFY(choices.size() >= 3);
    }
    void cleanupTestCase()
    {
        if (farm)
            farm->destroy();
        stand.reset();
        f.reset();
    }

    // The walk over the requests waiting at the start: 10002 is a friend already, 10006 becomes one.
    void acceptsTheWaitingRequests()
    {
        QVERIFY(until([this] { return f->overlay.noticeUp; }));
        QCOMPARE(f->overlay.noticeTexts().last(), QStringLiteral("10002请求加你为好友！是否同意？"));
        f->overlay.pressSure();
        QVERIFY(until([this] { return f->overlay.noticeTexts().last() == QStringLiteral("好友已添加"); }));
        f->overlay.pressSure();
        QVERIFY(until([this] { return f->overlay.noticeTexts().last().startsWith("10006"); }));
        f->overlay.pressSure();
        QVERIFY(until([this] { return f->overlay.noticeTexts().last() == QStringLiteral("添加好友成功"); }));
        f->overlay.pressSure();
        QVERIFY(
            until([this] { return server->friends().askersOf(kCard).isEmpty() && !f->overlay.loadingUp; }));
        f->advance(1.5);
        QCOMPARE(f->overlay.notices.size(), 4); // no request is left to ask about
        QCOMPARE(coinShown(), QString::number(gold()));
    }

    void buysSeeds()
    {
        const int before = gold(), seeds = held("seeds", "1");
        tapIcon(ICOID::STORE);
        QVERIFY(until([this] { return !farm->store()->list().isEmpty(); }));
        auto *radish = qobject_cast<SeedICO *>(farm->store()->list().first());
        QCOMPARE(radish->data.seedID, QStringLiteral("1"));
        f->stage().tap(radish->buyBtn());
        QVERIFY(farm->buySeed()->isShown());
        f->advance(1.05);
        f->stage().tap(farm->buySeed()->counter()->nextBtn());
        f->stage().tap(farm->buySeed()->counter()->nextBtn());
        QCOMPARE(farm->buySeed()->total(), 3 * radish->data.seedPrice);
        QVERIFY(chain([this] { f->stage().tap(farm->buySeed()->skin()->getChildByName("sureBtn")); }));
        QCOMPARE(held("seeds", "1"), seeds + 3);
        QCOMPARE(gold(), before - 3 * 20); // the server's price
        QCOMPARE(coinShown(), QString::number(gold()));
        closeNotices();
        f->stage().tap(farm->store()->skin()->getChildByName("closeBtn"));
        QVERIFY(!farm->store()->isShown());
    }

    // Sowing the radish on the empty plot 4 through the gate: one wrong answer, then a right one.
    void sowsThroughTheGate()
    {
        const int seeds = held("seeds", "1");
        closeNotices();
        f->tapPlot(land(4));
        QVERIFY(until([this] { return farm->seedList()->list().size() > 0; }));
        UserSeedICO *radish = nullptr;
        for (UserSeedICO *item : farm->seedList()->list())
            if (item->data->seedID == "1")
                radish = item;
        QVERIFY(radish);
        QCOMPARE(radish->data->totalNum, seeds);
        batch();
        f->stage().tap(radish);
        QVERIFY(gate()->isShown());
        QCOMPARE(gate()->succNum(), 1);
        QVERIFY(chain([this] { QVERIFY(answerGate(1)); }));
        QCOMPARE(logged(kExercises, "AddQuestionsResult"), 1);
        QCOMPARE(held("seeds", "1"), seeds - 1);
        QCOMPARE(account()->farm.value("plots").toArray().at(3).toObject().value("seedID").toString(), "1");
        QCOMPARE(land(4)->cropClip()->currentLabel(), QStringLiteral("种子"));
    }

    // Two hours later on the server's clock the radish is ripe; the harvest asks for one right
    // answer per ripe plot.
    void harvests()
    {
        stand->now += 2 * 3600 + 60;
        closeNotices();
        QVERIFY(chain([] { Global::dispatchEvent(UIEvent::UPDATE_USERINFO); }));
        QVERIFY(land(4)->isRipe());
        const int fruits = held("fruits", "1");
        closeNotices();
        batch();
        f->tapPlot(land(4));
        QVERIFY(gate()->isShown());
        QVERIFY(gate()->succNum() >= 3); // one per ripe plot: 1, 4, 9 and what ripened with them
        QVERIFY(chain([this] { QVERIFY(answerGate(0)); }));
        QVERIFY(held("fruits", "1") > fruits);
        QVERIFY(!land(4)->isRipe());
    }

    void sellsTheFruits()
    {
        const int fruits = held("fruits", "1"), before = gold();
        closeNotices();
        openWarehouse();
        f->stage().tap(farm->wareHouse()->skin()->getChildByName("fruitBtn"));
        FruitICO *radish = nullptr;
        for (FarmItem *item : farm->wareHouse()->list())
            if (auto *stack = qobject_cast<FruitICO *>(item); stack && stack->data.seedID == "1")
                radish = stack;
        QVERIFY(radish);
        QCOMPARE(radish->data.fruitTotalNum, fruits); // the screen shows what the server holds
        f->stage().tap(radish->sellBtn());
        QVERIFY(farm->sellHandle()->isShown());
        f->advance(1.05);
        QVERIFY(chain([this] { f->stage().tap(farm->sellHandle()->skin()->getChildByName("sellAllBtn")); }));
        QCOMPARE(held("fruits", "1"), 0);
        QCOMPARE(gold(), before + fruits * 5); // the server's fruit price
        QCOMPARE(coinShown(), QString::number(gold()));
        QCOMPARE(farm->wareHouse()->wareHouseIndex(), WareHouseUI::FRUITS);
        for (FarmItem *item : farm->wareHouse()->list())
            QVERIFY(qobject_cast<FruitICO *>(item)->data.seedID != "1");
        closeNotices();
        f->stage().tap(farm->wareHouse()->skin()->getChildByName("closeBtn"));
        QVERIFY(!farm->wareHouse()->isShown());
    }

    // The sunflower bed is bought in the store and put up from the warehouse.
    void decorates()
    {
        const int before = gold();
        closeNotices();
        tapIcon(ICOID::STORE);
        QVERIFY(until([this] { return !farm->store()->list().isEmpty(); }));
        f->stage().tap(farm->store()->skin()->getChildByName("decoratebtn"));
        DecorateICO *bed = nullptr;
        for (FarmItem *item : farm->store()->list())
            if (auto *d = qobject_cast<DecorateICO *>(item); d && d->data.value("ID").toString() == "3")
                bed = d;
        QVERIFY(bed && !bed->owned());
        QVERIFY(chain([&] { f->stage().tap(bed->buyBtn()); }));
        QCOMPARE(gold(), before - 600);
        QCOMPARE(coinShown(), QString::number(gold()));
        closeNotices();
        f->stage().tap(farm->store()->skin()->getChildByName("closeBtn"));
        QVERIFY(!farm->store()->isShown());

        closeNotices();
        openWarehouse();
        f->stage().tap(farm->wareHouse()->skin()->getChildByName("decorateBtn"));
        MyDecorateIco *mine = nullptr;
        for (FarmItem *item : farm->wareHouse()->list())
            if (auto *d = qobject_cast<MyDecorateIco *>(item); d && d->data.value("ID").toString() == "3")
                mine = d;
        QVERIFY(mine);
        QVERIFY(!mine->skin()->getChildByName("usedPic")->visible());
        // The new bed is last in the row: the pupil drags the row along to it.
        ScrollPaneUI *row = farm->wareHouse()->pane();
        f->stage().drag(f->stage().centreOf(row),
                        QPointF(-row->maxHorizontalScrollPosition() * row->scaleX() * 2, 0));
        f->advance(2.0);
        QVERIFY(row->horizontalScrollPosition() > 0);
        QVERIFY(chain([&] { f->stage().tap(mine->useBtn()); }));
        f->advance(0.6);
        QStringList inUse;
        for (const QJsonValue &v : account()->farm.value("decorations").toArray())
            if (v.toObject().value("Status").toString() == "1")
                inUse << v.toObject().value("Id").toString();
        QVERIFY(inUse.contains("3"));
        QVERIFY(!inUse.contains("4")); // one in use per building
        QCOMPARE(farm->wareHouse()->wareHouseIndex(), WareHouseUI::DECORATIONS);
        bool shownInUse = false;
        for (FarmItem *item : farm->wareHouse()->list())
            if (auto *d = qobject_cast<MyDecorateIco *>(item); d && d->data.value("ID").toString() == "3")
                shownInUse = d->skin()->getChildByName("usedPic")->visible();
        QVERIFY(shownInUse);
        closeNotices();
        f->stage().tap(farm->wareHouse()->skin()->getChildByName("closeBtn"));
        QVERIFY(!farm->wareHouse()->isShown());
    }

    // From the drawer to 10002's farm, where a ripe crop waits that visitors may pick.
    void visitsAFriendAndPicks()
    {
        closeNotices();
        FriendLabelUI *row = nullptr;
        for (FriendLabelUI *r : farm->friendList()->listArr())
            if (r->userId == kFriend)
                row = r;
        QVERIFY(row);
        QCOMPARE(row->status, 1u);
        QCOMPARE(farm->friendList()->listArr().size(), 4); // 10006 is a friend now
        auto *button = farm->friendList()->skin()->getChildByName("showListBtn");
        const QRectF edge = button->bounds(f->stage().gpu());
        f->tapAt(QPointF(edge.left() + 10, edge.center().y()));
        f->advance(1.2);
        QVERIFY(chain([&] { f->stage().tap(row); }));
        QVERIFY(!lands()->selfScreen());
        f->stage().tap(button); // the drawer closes over the farm
        f->advance(1.2);
        QCOMPARE(farm->friendList()->skin()->x(), farm->friendList()->closedX());
        const int picked = held("fruits", "9");
        const int onPlot =
            farmOf(kFriendCard).value("plots").toArray().at(0).toObject().value("fruitNum").toInt();
        closeNotices();
        batch();
        f->tapPlot(land(1));
        QVERIFY(gate()->isShown());
        QVERIFY(chain([this] { QVERIFY(answerGate(0)); }));
        const int got = held("fruits", "9") - picked;
        QVERIFY(got > 0);
        QCOMPARE(farmOf(kFriendCard).value("plots").toArray().at(0).toObject().value("fruitNum").toInt(),
                 onPlot - got);
        QVERIFY(lands()->selfScreen()); // the reload after an action ends on the own farm
        QCOMPARE(coinShown(), QString::number(gold()));
    }
};

QX_TEST_MAIN(QApplication, TestFarmDay)

#include "tst_farm_day.moc"

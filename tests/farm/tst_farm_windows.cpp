/*
 * Tests the farm's windows one by one on a bare layer, without the farm screen around them. The
 * fixture keeps each record a window sends under its page, and the test plays the server by
 * answering that page with JSON or plain text. Windows are reached through taps on children found
 * by name, or through events on the global bus, and judged by the next record, the notices, the
 * events raised and the items shown. Gold, level and user are globals, so a test sets those it
 * needs before it acts. Data rows carry the limits, with values just below, at or above them.
 */
#include "FarmFixture.h"

#include "Global.h"
#include "game/farm/FarmGlobal.h"
#include "game/farm/UI/BuySeedUI.h"
#include "game/farm/UI/FriendListUI.h"
#include "game/farm/UI/QuestionBoxUI.h"
#include "game/farm/UI/SeedListUI.h"
#include "game/farm/UI/SellHandleUI.h"
#include "game/farm/UI/StoreUI.h"
#include "game/farm/UI/WareHouseUI.h"
#include "game/farm/UI/controls/CounterUI.h"
#include "game/farm/UI/icos/DecorateICO.h"
#include "game/farm/UI/icos/FruitICO.h"
#include "game/farm/UI/icos/MyDecorateIco.h"
#include "game/farm/UI/icos/SeedICO.h"
#include "game/farm/UI/icos/UserSeedICO.h"
#include "game/farm/UI/tools/ShopRequest.h"
#include "game/farm/UI/tools/TurnID.h"
#include "game/farm/UI/vo/FruitVO.h"
#include "game/farm/UI/vo/SeedVO.h"
#include "game/farm/events/UIEvent.h"

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

#include <QTest>

#include <memory>

using engine::display::DisplayObject;
using engine::display::Sprite;
using engine::display::TextField;

namespace {
const QString kShop = QStringLiteral("ShopInfo.aspx");
const QString kSell = QStringLiteral("Sell.aspx");
const QString kDecorate = QStringLiteral("Decorate.aspx");
const QString kOwn = QStringLiteral("5a000000-0000-4000-8000-000000000001");

// One seed and one decoration, with numbers the tests rely on: the seed costs 100 and needs level
// 3, the decoration costs 300. The owned flag is text, "false" or "true", not a bool.
QJsonObject seedShop()
{
    return {{"SeedList", QJsonArray{QJsonObject{{"ID", "1"},
                                                {"seedName", "萝卜"},
                                                {"seedPrice", 100},
                                                {"fruitPrice", 20},
                                                {"growLevel", 3},
                                                {"outputNum", 10},
                                                {"ripeTime", 4},
                                                {"SeedExp", 5}}}},
            {"DecorateSList", QJsonArray{QJsonObject{{"ID", "3"},
                                                     {"DecorateName", "红木栅栏"},
                                                     {"price", 300},
                                                     {"decorExp", 12},
                                                     {"purchase", "false"}}}}};
}

// One entry for each tab. The fruit's own price is the text "0", so its value comes from the
// second price field, 60. The decoration has Status "1", which means it is in use, and its id is
// spelled "Id" here while the store writes "ID".
QJsonObject warehouse()
{
    return {{"SeedList",
             QJsonArray{QJsonObject{{"SeedID", "4"}, {"SeedName", "玉米"}, {"Num", 5}, {"SeedPrice", 30}}}},
            {"FruitList",
             QJsonArray{QJsonObject{
                 {"SeedID", "4"}, {"SeedName", "玉米"}, {"Num", 8}, {"SeedPrice", "0"}, {"price", 60}}}},
            {"DecorateSList", QJsonArray{QJsonObject{{"Id", "2"},
                                                     {"DecorateName", "花坛"},
                                                     {"price", 200},
                                                     {"decorExp", 8},
                                                     {"decoType", "2"},
                                                     {"Status", "1"}}}}};
}
} // namespace

// The farm's windows on a fake channel: the stepper, the records they send, the store and its
// purchase dialog, the seed bag, the warehouse and the sell dialog.
class TestFarmWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<FarmFixture> f;
    // Turns null if a test deletes the layer, so cleanup() does not remove it twice.
    QPointer<Sprite> layer;

    // Shows a window and runs its drop to the end, where it sends its first request.
    void dropped() { f->advance(1.05); }
    // An empty object when nothing was sent, so a comparison fails cleanly instead of reading from
    // an empty list.
    QJsonObject lastRecord(const QString &page) const
    {
        const auto r = f->records(page);
        return r.isEmpty() ? QJsonObject() : r.last();
    }
    // Counts by the "Fun" field, because several kinds of request go to the same page. Each
    // comparison adds 0 or 1.
    int count(const QString &page, const QString &fun) const
    {
        int n = 0;
        for (const QJsonObject &r : f->records(page))
            n += r.value("Fun").toString() == fun;
        return n;
    }
    // The pump afterwards lets queued work, such as deferred deletions, finish before the test
    // looks at the result. A failed check ends only this helper, not the calling test.
    void answer(const QString &page, const QString &text)
    {
        QVERIFY(f->answer(page, text));
        FarmFixture::pump();
    }

private slots:
    void init()
    {
        f = std::make_unique<FarmFixture>();
        QVERIFY(f->loadPack());
        // The windows put this user into their records, so it has to be set before one is shown.
        FarmGlobal::currentUser = kOwn;
        layer = new Sprite;
        f->stage().gpu()->addChild(layer);
        // Only events no window under test listens to: the bus keeps one listener per name.
        f->listen({UIEvent::UPDATE_USERINFO, UIEvent::SELECT_USER_SEED_EVENT, UIEvent::LAND_USER_CHANGE});
    }
    void cleanup()
    {
        // The layer and what hangs on it go while the stage still exists; the pump then carries
        // out queued deletions before the fixture itself is dropped.
        if (layer)
            layer->removeFromParent(true);
        FarmFixture::pump();
        f.reset();
    }

    // Every skin the windows build from, with the children they look up by name (case exact) and
    // the frames their clips need.
    void packNames_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QStringList>("children");
        QTest::addColumn<QStringList>("clips"); // "name:frames"
        // The numbers after the colon are the least a clip must have: "seedBtn:2" asks for two
        // frames, and more are fine. A window looks its children up at run time, so a renamed
        // child would otherwise show only when that window is used.
        QTest::newRow("store") << "spr_StoreUI" << QStringList{"list_mc", "closeBtn"}
                               << QStringList{"seedBtn:2", "decoratebtn:2"};
        QTest::newRow("seed item") << "spr_shopItem"
                                   << QStringList{"buyBtn", "price",     "timeNeed", "profit",
                                                  "expNum", "outputNum", "plantName"}
                                   << QStringList{"icoMc:10"};
        QTest::newRow("decoration item")
            << "spr_shopItem2" << QStringList{"buyBtn", "price", "expNum", "plantName", "hasPic"}
            << QStringList{"decorateIco:7"};
        QTest::newRow("buy dialog") << "spr_buySure"
                                    << QStringList{"closeBtn", "sureBtn", "num_mc", "totalPrice"}
                                    << QStringList{};
        QTest::newRow("bag") << "spr_SeedListUI" << QStringList{"tip", "list_mc", "closeBtn"}
                             << QStringList{};
        QTest::newRow("bag item") << "spr_mySeedItem" << QStringList{"PlantName", "plantNum", "ico_mc"}
                                  << QStringList{};
        QTest::newRow("warehouse") << "spr_warehouse" << QStringList{"list_mc", "closeBtn"}
                                   << QStringList{"seedBtn:2", "fruitBtn:2", "decorateBtn:2"};
        QTest::newRow("stack") << "spr_warehouseItem"
                               << QStringList{"itemName", "itemNum", "itemPrice", "sellBtn"}
                               << QStringList{"fruitMc:20"};
        QTest::newRow("owned decoration")
            << "spr_decorateItem" << QStringList{"useBtn", "itemPrice", "itemNum", "itemName", "usedPic"}
            << QStringList{"mc:7"};
        QTest::newRow("sell dialog") << "spr_sellSureBox"
                                     << QStringList{"closeBtn", "sellBtn", "sellAllBtn", "num_mc",
                                                    "totalPrice"}
                                     << QStringList{};
        QTest::newRow("gate") << "spr_topic" << QStringList{"sureBtn", "closeBtn", "tipTxt", "numTxt"}
                              << QStringList{};
        QTest::newRow("drawer") << "spr_friendListUI" << QStringList{"searchBtn"}
                                << QStringList{"showListBtn:2"};
        // This symbol and "spr_frienditem" below differ only in the case of one letter and are two
        // separate skins with different children.
        QTest::newRow("friend row") << "spr_friendItem" << QStringList{"canPick", "nickName"}
                                    << QStringList{"ico_mc:4", "sex:2"};
        QTest::newRow("search") << "spr_searchpanel"
                                << QStringList{"inputTxt", "resultTxt", "closeBtn", "searchBtn"}
                                << QStringList{};
        QTest::newRow("search row") << "spr_frienditem" << QStringList{"txt", "addBtn"}
                                    << QStringList{"photoMc:4"};
    }
    void packNames()
    {
        QFETCH(QString, symbol);
        QFETCH(QStringList, children);
        QFETCH(QStringList, clips);
        // The sprite is on no stage here, so the pointer has to delete it.
        std::unique_ptr<Sprite> skin(Global::FARM_SWF->createSprite(symbol));
        QVERIFY2(skin, qPrintable(symbol));
        for (const QString &name : children)
            QVERIFY2(skin->getChildByName(name), qPrintable(name));
        for (const QString &clip : clips) {
            const QStringList parts = clip.split(':');
            auto *mc = skin->child<engine::display::MovieClip>(parts.at(0));
            QVERIFY2(mc, qPrintable(parts.at(0)));
            // Frames are counted from 0, so a clip that must show frame 1 needs at least two.
            QVERIFY2(mc->numFrames() >= parts.at(1).toInt(), qPrintable(clip));
        }
        // The prompt in the skin and the constant in the code have to be the same text.
        if (symbol == "spr_searchpanel")
            QCOMPARE(skin->child<TextField>("inputTxt")->text(), FriendListUI::PROMPT);
        // Pictures that are created by name at run time and are not children of the skin, so the
        // loops above do not see them.
        QStringList pictures;
        if (symbol == "spr_topic")
            pictures << "img_rightbg"
                     << "img_wrongbg";
        // The picture name is worked out from the seed id, so ids 1 to 10 are tried one by one.
        if (symbol == "spr_mySeedItem")
            for (int id = 1; id <= 10; ++id) // the bag's pictures
                pictures << TurnID::turnToSeedListICO(QString::number(id)).value_or(QString());
        for (const QString &picture : std::as_const(pictures)) {
            std::unique_ptr<engine::display::Image> image(Global::FARM_SWF->createImage(picture));
            QVERIFY2(image, qPrintable(picture));
        }
    }

    // The gate's draw: a number in [0, 2) rounded to the nearest whole one.
    void subjectDraw_data()
    {
        QTest::addColumn<double>("random");
        QTest::addColumn<QString>("subject");
        QTest::newRow("0") << 0.0 << "语文";
        QTest::newRow("0.49") << 0.49 << "语文";
        QTest::newRow("0.5") << 0.5 << "数学";
        QTest::newRow("1.49") << 1.49 << "数学";
        QTest::newRow("1.5") << 1.5 << "英语";
        QTest::newRow("1.99") << 1.99 << "英语";
    }
    void subjectDraw()
    {
        QFETCH(double, random);
        QTEST(QuestionBoxUI::subjectOf(random), "subject");
    }

    // Items stand at their own width plus the gap; an empty list keeps what the row shows.
    void scrollRow()
    {
        auto *pane = new ScrollPaneUI;
        layer->addChild(pane);
        QList<DisplayObject *> items;
        for (int i = 0; i < 3; ++i)
            items << new engine::display::Quad(200, 150);
        // Each item is 200 wide and the gap is 28, so the items begin at 0, 200 + 28 = 228 and 2 x
        // 228 = 456.
        pane->initScrollPanel(300, 194.5, items, 28, false);
        QCOMPARE(pane->childList().size(), 3);
        QCOMPARE((QList<double>{items[0]->x(), items[1]->x(), items[2]->x()}), (QList<double>{0, 228, 456}));
        QCOMPARE(items[2]->y(), 0.0);
        pane->setHorizontalScrollPosition(100);
        QCOMPARE(pane->horizontalScrollPosition(), 100.0);
        // An empty list leaves the three items in place but still moves the row back to its start.
        pane->initScrollPanel(300, 194.5, {}, 28, false);
        QCOMPARE(pane->childList().size(), 3);
        QCOMPARE(pane->horizontalScrollPosition(), 0.0);
        pane->destroy();
    }

    // setNum() raises one change itself and each press raises another, even when the number stays:
    // "b" at 1 still shows 1 but gives 2 changes. Two presses from 98 with a limit of 99 give 99
    // and 3 changes. The limit is compared before the step is added, so 9 with a limit of 10 and a
    // step of 5 goes to 14.
    void stepper_data()
    {
        QTest::addColumn<QList<double>>("setNum"); // max, default, min, step
        QTest::addColumn<QString>("presses");      // b back, n next
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("changes");
        QTest::newRow("one stays one") << QList<double>{99, 1, 1, 1} << "b"
                                       << "1" << 2;
        QTest::newRow("one raises") << QList<double>{99, 1, 1, 1} << "n"
                                    << "2" << 2;
        QTest::newRow("99 caps") << QList<double>{99, 98, 1, 1} << "nn"
                                 << "99" << 3;
        QTest::newRow("bound before the step") << QList<double>{10, 9, 1, 5} << "n"
                                               << "14" << 2;
    }
    void stepper()
    {
        QFETCH(QList<double>, setNum);
        QFETCH(QString, presses);
        // A hand-made skin: the stepper needs only these three children under these names, so no
        // pack symbol is involved.
        auto *ui = new Sprite;
        layer->addChild(ui);
        auto *back = new engine::display::Quad(60, 60);
        back->setName("back_btn");
        auto *next = new engine::display::Quad(60, 60);
        next->setName("next_btn");
        // Keeps the parts apart, with back at 0 to 60, the text at 80 to 180 and next from 200, so
        // a tap in the middle of one cannot hit another.
        next->setX(200);
        auto *text = new engine::display::TextField(100, 40);
        text->setName("num_txt");
        text->setX(80);
        ui->addChild(back);
        ui->addChild(next);
        ui->addChild(text);
        // Built after the children are in place, since it works with the children of the sprite it
        // is given.
        CounterUI counter(ui);
        int changes = 0;
        // Connected before setNum(), whose own change is part of the expected count.
        connect(&counter, &CounterUI::change, this, [&] { ++changes; });
        counter.setNum(setNum[0], setNum[1], setNum[2], setNum[3]);
        for (const QChar c : presses)
            f->stage().tap(c == 'b' ? static_cast<DisplayObject *>(back) : next);
        QTEST(text->text(), "shown");
        QCOMPARE(counter.counts(), text->text().toInt());
        QTEST(changes, "changes");
    }

    // Spells out the exact records the server is sent. The user field is written "userID",
    // "UserID" or "UserId" depending on the request, and JSON keys are case-sensitive, so unifying
    // the spelling would change what is sent.
    void records_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QJsonObject>("expected");
        QTest::newRow("Seed") << ShopRequest::seedShop(kOwn)
                              << QJsonObject{{"Fun", "Seed"}, {"userID", kOwn}};
        QTest::newRow("Dec") << ShopRequest::buyDecoration(kOwn, "3")
                             << QJsonObject{{"Fun", "Dec"}, {"UserID", kOwn}, {"decorateId", "3"}};
        QTest::newRow("Add") << ShopRequest::buySeeds(3, kOwn, "2")
                             << QJsonObject{
                                    {"Fun", "Add"}, {"SeedCount", 3}, {"UserId", kOwn}, {"SeedId", "2"}};
        QTest::newRow("Sel") << ShopRequest::ownSeeds(kOwn) << QJsonObject{{"Fun", "Sel"}, {"UserID", kOwn}};
        QTest::newRow("List") << ShopRequest::warehouse(kOwn)
                              << QJsonObject{{"Fun", "List"}, {"UserID", kOwn}};
        // The type of the stack decides the form of the sale: seeds go out as "Seed" with "Count",
        // fruits as "Sell" with "fruitNum".
        FruitVO seeds{"4", "玉米", 5, 30, FruitVO::SEED};
        FruitVO fruits{"4", "玉米", 8, 60, FruitVO::FRUIT};
        QTest::newRow("sell seeds")
            << ShopRequest::sell(kOwn, seeds, 3)
            << QJsonObject{{"Fun", "Seed"}, {"userID", kOwn}, {"seedID", "4"}, {"Count", 3}, {"price", 30}};
        QTest::newRow("sell fruits") << ShopRequest::sell(kOwn, fruits, 8)
                                     << QJsonObject{{"Fun", "Sell"},
                                                    {"userID", kOwn},
                                                    {"seedID", "4"},
                                                    {"fruitNum", 8},
                                                    {"price", 60}};
        // A decoration in use, Status "1", is taken down by its type alone. Putting one up also
        // names its "Id", since the type does not say which decoration is meant.
        QTest::newRow("take down") << ShopRequest::decorate(kOwn,
                                                            {{"ID", "2"}, {"type", "2"}, {"Status", "1"}})
                                   << QJsonObject{{"Fun", "Up"}, {"UserId", kOwn}, {"decoType", "2"}};
        QTest::newRow("put up") << ShopRequest::decorate(kOwn, {{"ID", "5"}, {"type", "3"}, {"Status", "0"}})
                                << QJsonObject{
                                       {"Fun", "Up"}, {"UserId", kOwn}, {"decoType", "3"}, {"Id", "5"}};
    }
    void records()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QJsonObject, expected);
        QCOMPARE(record, expected); // types too: "3" is not 3
    }

    // "SeedPrice" wins when it holds a number other than zero. When it is zero, empty or missing,
    // "price" is used: 30 and 60 give 30, "0" and 60 give 60.
    void stackPrice_data()
    {
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<int>("price");
        QTest::newRow("own price") << QJsonObject{{"SeedPrice", 30}, {"price", 60}} << 30;
        QTest::newRow("zero text") << QJsonObject{{"SeedPrice", "0"}, {"price", 60}} << 60;
        QTest::newRow("empty") << QJsonObject{{"SeedPrice", ""}, {"price", 60}} << 60;
        QTest::newRow("none") << QJsonObject{{"price", 60}} << 60;
    }
    void stackPrice()
    {
        QFETCH(QJsonObject, entry);
        QTEST(FruitVO::fromEntry(entry, FruitVO::FRUIT).fruitPrice, "price");
    }

    // Decorations are bought only for more gold than their price; the server's answer decides.
    void storeDecoration_data()
    {
        QTest::addColumn<quint32>("coin");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<int>("updates");
        QTest::newRow("equal gold") << 300u << QString() << "金币不足！" << 0;
        QTest::newRow("bought") << 301u << R"({"SID":"10?"})" << QString() << 1;
        QTest::newRow("other code") << 301u << R"({"SID":"801"})"
                                    << "购买失败！" << 0;
        QTest::newRow("plain text") << 301u << "成功"
                                    << "请求信息发送成功！" << 0;
    }
    void storeDecoration()
    {
        QFETCH(quint32, coin);
        QFETCH(QString, answer);
        QFETCH(QString, notice);
        FarmGlobal::coin = coin;
        // Built on the test's layer and hidden until show(); its first request leaves only when
        // the drop has ended.
        StoreUI store(layer);
        store.show();
        dropped();
        QCOMPARE(lastRecord(kShop), ShopRequest::seedShop(kOwn));
        // The qualifier is needed because the fetched column is also called answer and hides the
        // helper.
        this->answer(kShop, farmtest::text(seedShop()));
        QCOMPARE(store.shopIndex(), StoreUI::SEEDS);
        // Both lists came with the one answer, so changing the tab needs no further request.
        f->stage().tap(store.skin()->getChildByName("decoratebtn"));
        QCOMPARE(store.shopIndex(), StoreUI::DECORATIONS);
        // value(0) gives null for an empty list and the cast keeps it null, so the check below
        // catches a missing item as well as one of the wrong type.
        auto *item = qobject_cast<DecorateICO *>(store.list().value(0));
        QVERIFY(item);
        f->stage().tap(item->buyBtn());
        if (answer.isEmpty()) {
            QCOMPARE(count(kShop, "Dec"), 0);
        } else {
            QCOMPARE(lastRecord(kShop), ShopRequest::buyDecoration(kOwn, "3"));
            this->answer(kShop, answer);
        }
        // For the row without a notice the log is empty and value(0) gives an empty string, so one
        // comparison covers all rows.
        QCOMPARE(f->overlay.noticeTexts().value(0), notice);
        QTEST(int(f->raised(UIEvent::UPDATE_USERINFO).size()), "updates");
        store.destroy();
    }

    // An owned decoration shows its mark and buys nothing; every opening starts on the seeds.
    void storeOwnedAndReopened()
    {
        // Far more than the price of 300, so it can only be the ownership that stops the purchase.
        FarmGlobal::coin = 10000;
        StoreUI store(layer);
        QJsonObject shop = seedShop();
        // toArray() and toObject() return copies, so the changed object has to be put back into
        // the array and the array back into the shop.
        QJsonArray decorations = shop.value("DecorateSList").toArray();
        QJsonObject owned = decorations.at(0).toObject();
        owned.insert("purchase", "true");
        decorations.replace(0, owned);
        shop.insert("DecorateSList", decorations);
        store.show();
        dropped();
        answer(kShop, farmtest::text(shop));
        f->stage().tap(store.skin()->getChildByName("decoratebtn"));
        auto *item = qobject_cast<DecorateICO *>(store.list().value(0));
        QVERIFY(item && item->owned());
        QVERIFY(item->skin()->getChildByName("hasPic")->visible());
        f->stage().tap(item->buyBtn());
        QCOMPARE(count(kShop, "Dec"), 0);
        f->stage().tap(store.skin()->getChildByName("closeBtn"));
        // Closing drops the items, so the next opening cannot show old ones while it waits for its
        // answer.
        QVERIFY(store.list().isEmpty());
        store.show();
        // No tab counts as chosen between the opening and the answer, although the decorations
        // were shown last.
        QCOMPARE(store.shopIndex(), StoreUI::NONE);
        dropped();
        answer(kShop, farmtest::text(shop));
        QCOMPARE(store.shopIndex(), StoreUI::SEEDS);
        store.destroy();
    }

    // The "Seed" answer shows the seeds even when the seed tab was tapped while the store dropped in.
    void storeTapDuringTheDrop()
    {
        StoreUI store(layer);
        store.show();
        // The drop takes about one second. At 0.3 the store can be touched but has not sent its
        // request yet.
        f->advance(0.3);
        f->stage().tap(store.skin()->getChildByName("seedBtn")); // nothing to show yet
        QVERIFY(store.list().isEmpty());
        // Brings the clock to 1.1 seconds, past the end of the drop, so that there is a request to
        // answer.
        f->advance(0.8);
        answer(kShop, farmtest::text(seedShop()));
        // The early tap must not count as having shown the seeds already, or the answer would find
        // the tab unchanged and leave the list empty.
        QCOMPARE(store.shopIndex(), StoreUI::SEEDS);
        QCOMPARE(store.list().size(), 1);
        QCOMPARE(store.skin()->child<engine::display::MovieClip>("seedBtn")->currentFrame(), 1);
        store.destroy();
    }

    // The seed needs level 3 and two of them cost 2 x 100 = 200. Level 2 is turned away in spite
    // of 1000 gold, exactly 200 gold is not enough, and 201 buys.
    void storeSeed_data()
    {
        QTest::addColumn<quint32>("level");
        QTest::addColumn<quint32>("coin");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<int>("adds");
        QTest::newRow("level too low") << 2u << 1000u << "达到种子要求的等级才能购买哦！" << 0;
        QTest::newRow("equal gold") << 3u << 200u << "金币不足！" << 0;
        QTest::newRow("one more") << 3u << 201u << QString() << 1;
    }
    void storeSeed()
    {
        QFETCH(quint32, level);
        QFETCH(quint32, coin);
        QFETCH(QString, notice);
        FarmGlobal::level = level;
        FarmGlobal::coin = coin;
        StoreUI store(layer);
        // The store gets no pointer to the dialog, yet a tap on the store's buy button opens it.
        BuySeedUI dialog(layer);
        store.show();
        dropped();
        answer(kShop, farmtest::text(seedShop()));
        auto *item = qobject_cast<SeedICO *>(store.list().value(0));
        QVERIFY(item);
        f->stage().tap(item->buyBtn());
        // The level is checked at the buy button, before the dialog opens. The gold is checked
        // only at the sure button, when the number is known.
        if (level < 3) {
            QVERIFY(!dialog.isShown());
        } else {
            QVERIFY(dialog.isShown());
            // Lets the dialog finish its own drop before the buttons are used.
            f->advance(1.05);
            f->stage().tap(dialog.counter()->nextBtn()); // two seeds: 200 gold
            QCOMPARE(dialog.total(), 200);
            f->stage().tap(dialog.skin()->getChildByName("sureBtn"));
            // The dialog closes in both cases, also when the gold was not enough.
            QVERIFY(!dialog.isShown());
        }
        QCOMPARE(f->overlay.noticeTexts().value(0), notice);
        QTEST(count(kShop, "Add"), "adds");
        // Only the row that really sent a purchase has a request to answer.
        if (count(kShop, "Add")) {
            QCOMPARE(lastRecord(kShop), ShopRequest::buySeeds(2, kOwn, "1"));
            QVERIFY(f->overlay.loadingShows > 0); // the hourglass
            // For seeds this code means success and reloads the user's record, while for a
            // decoration the same code brings the failure notice. The two requests must not share
            // one test of the answer.
            answer(kShop, R"({"SID":"801"})");
            QCOMPARE(f->raised(UIEvent::UPDATE_USERINFO).size(), 1);
        }
        dialog.destroy();
        store.destroy();
    }

    // A choice only when the touch ends where it began across: a drag up and down still chooses.
    // A window closed or gone during its drop sends nothing when the drop would have ended.
    void dropEndDiesWithTheWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("destroyed"); // else closed
        QTest::newRow("store closed") << "store" << false;
        QTest::newRow("store destroyed") << "store" << true;
        QTest::newRow("warehouse closed") << "warehouse" << false;
        QTest::newRow("warehouse destroyed") << "warehouse" << true;
    }
    // Stops a window at 0.4 seconds of its drop and then runs the clock to 1.4, past the point
    // where the first request would leave.
    void dropEndDiesWithTheWindow()
    {
        QFETCH(QString, window);
        QFETCH(bool, destroyed);
        StoreUI store(layer);
        WareHouseUI house(layer);
        // Fetched before the window is destroyed, and read afterwards only in the rows that merely
        // close it.
        Sprite *skin = window == "store" ? store.skin() : house.skin();
        window == "store" ? store.show() : house.show();
        f->advance(0.4);
        if (destroyed)
            window == "store" ? store.destroy() : house.destroy();
        else
            f->stage().tap(skin->getChildByName("closeBtn"));
        f->advance(1.0);
        FarmFixture::pump();
        // Both windows send their first request to this page, so one check serves all four rows.
        QVERIFY(f->records(kShop).isEmpty());
        if (!destroyed)
            QVERIFY(!skin->visible());
    }

    // Only the sideways distance between press and release counts, because the row scrolls
    // sideways. A release 30 lower still chooses, one pixel to the side is taken as a drag.
    void bagChoice_data()
    {
        QTest::addColumn<QPointF>("move");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("still") << QPointF(0, 0) << true;
        QTest::newRow("only vertical") << QPointF(0, 30) << true;
        QTest::newRow("one pixel sideways") << QPointF(1, 0) << false;
    }
    void bagChoice()
    {
        QFETCH(QPointF, move);
        SeedListUI bag(layer);
        bag.show();
        // Unlike the store, the bag sends its request at once on show() and does not wait for a
        // drop.
        QCOMPARE(lastRecord(kShop), ShopRequest::ownSeeds(kOwn));
        answer(
            kShop,
            R"({"SeedList":[{"SeedID":"2","SeedName":"玛瑙果","Num":0},{"SeedID":"5","SeedName":"南瓜","Num":3}]})");
        f->advance(0.3);
        // A seed with Num 0 is still listed, shows "0" and, as the rows below prove, can still be
        // chosen.
        QCOMPARE(bag.list().size(), 2);
        QVERIFY(!bag.tip()->visible());
        QCOMPARE(bag.list().at(0)->skin()->child<engine::display::TextField>("plantNum")->text(),
                 QStringLiteral("0"));
        const QPointF at = f->stage().centreOf(bag.list().at(0));
        f->stage().press(at);
        // Press and release are sent separately, since a plain tap would end where it began.
        f->stage().release(at + move);
        const auto chosen = f->raised(UIEvent::SELECT_USER_SEED_EVENT);
        QTEST(!chosen.isEmpty(), "chosen");
        // The bag closes exactly when a seed was chosen; after a drag it stays open for another
        // try.
        QCOMPARE(bag.isShown(), chosen.isEmpty());
        if (!chosen.isEmpty())
            QCOMPARE(chosen.first().obj.value<UserSeedVOPtr>()->seedID, QStringLiteral("2"));
        bag.destroy();
    }

    void bagEmptyAndAgain()
    {
        SeedListUI bag(layer);
        bag.show();
        // A missing list is treated as an empty one and brings up the hint instead of items.
        answer(kShop, "{}"); // no list: an empty bag
        QVERIFY(bag.tip()->visible());
        QVERIFY(bag.list().isEmpty());
        const QString two =
            R"({"SeedList":[{"SeedID":"2","SeedName":"玛瑙果","Num":1},{"SeedID":"5","SeedName":"南瓜","Num":3}]})";
        bag.show();
        answer(kShop, two);
        // Opened and filled again without a close in between. The new items must replace the old
        // ones, so both the bag's list and the pane stay at 2 and do not grow to 4.
        bag.show();
        answer(kShop, two);
        QCOMPARE(bag.list().size(), 2);
        QCOMPARE(bag.pane()->childList().size(), 2);
        QVERIFY(!bag.tip()->visible());
        bag.destroy();
    }

    // The number starts at 1, grows by 1 with each press and stops at what is held. Two presses
    // with 5 held give 3 x 60 = 180, but with 1 held they leave 1 and 60. The sell-all button
    // sends all that is held whatever the number shows, so "five, all" sends 5 while the total
    // still reads 180.
    void sell_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("sent");
        QTest::addColumn<QString>("total");
        QTest::newRow("one, the chosen") << FruitVO::FRUIT << 1 << 2 << "sellBtn" << 1 << "60";
        QTest::newRow("one, all") << FruitVO::FRUIT << 1 << 0 << "sellAllBtn" << 1 << "60";
        QTest::newRow("five at three") << FruitVO::FRUIT << 5 << 2 << "sellBtn" << 3 << "180";
        QTest::newRow("five, all") << FruitVO::FRUIT << 5 << 2 << "sellAllBtn" << 5 << "180";
        QTest::newRow("seeds") << FruitVO::SEED << 5 << 1 << "sellBtn" << 2 << "120";
    }
    void sell()
    {
        QFETCH(int, type);
        QFETCH(int, held);
        QFETCH(int, presses);
        QFETCH(QString, button);
        QFETCH(int, sent);
        // Possible only because no warehouse exists in this test: the bus keeps one listener per
        // name, and the warehouse needs this event itself.
        f->listen({UIEvent::UPDATE_WAREHOUSE});
        SellHandleUI dialog(layer);
        const FruitVO stack{"4", "玉米", held, 60, type};
        // The dialog has no direct call for this; it opens on the event and takes the stack from
        // it.
        Global::dispatchEvent(UIEvent::SELECT_USER_ITEM, QVariant::fromValue(stack));
        QVERIFY(dialog.isShown());
        f->advance(1.05);
        for (int i = 0; i < presses; ++i)
            f->stage().tap(dialog.counter()->nextBtn());
        // Read before the button is tapped, as the tap closes the dialog.
        QTEST(dialog.skin()->child<engine::display::TextField>("totalPrice")->text(), "total");
        f->stage().tap(dialog.skin()->getChildByName(button));
        QVERIFY(!dialog.isShown());
        QCOMPARE(lastRecord(kSell), ShopRequest::sell(kOwn, stack, sent));
        // This code means sold. The dialog does not change any stack itself but asks for the
        // warehouse to be loaded again.
        answer(kSell, R"({"SID":"901"})");
        QCOMPARE(f->raised(UIEvent::UPDATE_WAREHOUSE).size(), 1);
        dialog.destroy();
    }

    void sellRefused()
    {
        f->listen({UIEvent::UPDATE_WAREHOUSE});
        SellHandleUI dialog(layer);
        Global::dispatchEvent(UIEvent::SELECT_USER_ITEM,
                              QVariant::fromValue(FruitVO{"4", "玉米", 5, 60, FruitVO::FRUIT}));
        f->advance(1.05);
        f->stage().tap(dialog.skin()->getChildByName("sellAllBtn"));
        // Another code than the one for a sale: one notice, and the stacks on screen stay as they
        // are.
        answer(kSell, R"({"SID":"902"})");
        QCOMPARE(f->overlay.noticeTexts(), QStringList{"出售失败"});
        QVERIFY(f->raised(UIEvent::UPDATE_WAREHOUSE).isEmpty()); // no reload
        dialog.destroy();
    }

    void warehouseTabsAndReloads()
    {
        WareHouseUI house(layer);
        house.show();
        dropped();
        QCOMPARE(lastRecord(kShop), ShopRequest::warehouse(kOwn));
        answer(kShop, farmtest::text(warehouse()));
        // Each answer with the warehouse's content also asks for the user's record, so the count
        // goes to 2 after the reload below.
        QCOMPARE(f->raised(UIEvent::UPDATE_USERINFO).size(), 1);
        auto *seed = qobject_cast<FruitICO *>(house.list().value(0));
        QVERIFY(seed);
        // Seeds and fruits share one clip. Seed 4 stands at frame 4 - 1 = 3 and its fruit ten
        // frames later at 13, within the twenty frames that packNames() asks for.
        QCOMPARE(seed->skin()->child<engine::display::MovieClip>("fruitMc")->currentFrame(), 3);
        f->stage().tap(house.skin()->getChildByName("fruitBtn"));
        auto *fruit = qobject_cast<FruitICO *>(house.list().value(0));
        QVERIFY(fruit);
        QCOMPARE(fruit->skin()->child<engine::display::MovieClip>("fruitMc")->currentFrame(), 13);
        // The entry's own price is "0", so the 60 comes from the second price field.
        QCOMPARE(fruit->data.fruitPrice, 60);
        // A reload keeps the tab and draws it anew.
        Global::dispatchEvent(UIEvent::UPDATE_WAREHOUSE);
        answer(kShop, farmtest::text(warehouse()));
        // The tab was changed to the fruits before the reload, and a fresh answer must not throw
        // the user back to the seeds.
        QCOMPARE(house.wareHouseIndex(), WareHouseUI::FRUITS);
        // Only the address of the old item is compared. A reload replaces the items, so a pointer
        // taken before it must not be read again.
        QVERIFY(house.list().value(0) != fruit);
        QCOMPARE(f->raised(UIEvent::UPDATE_USERINFO).size(), 2);
        house.destroy();
    }

    // Taking a decoration down: the own farm reloads, the list follows, and the decorations show
    // 0.5 s later; a warehouse gone before then leaves nothing to run.
    void warehouseDecoration_data()
    {
        QTest::addColumn<bool>("destroyEarly");
        QTest::newRow("shown again") << false;
        QTest::newRow("destroyed first") << true;
    }
    void warehouseDecoration()
    {
        QFETCH(bool, destroyEarly);
        auto *house = new WareHouseUI(layer);
        house->show();
        dropped();
        answer(kShop, farmtest::text(warehouse()));
        f->stage().tap(house->skin()->getChildByName("decorateBtn"));
        auto *deco = qobject_cast<MyDecorateIco *>(house->list().value(0));
        QVERIFY(deco);
        QVERIFY(deco->skin()->getChildByName("usedPic")->visible());
        // Going to another tab and back builds the items anew, so the item has to be fetched again
        // before its button is tapped.
        f->stage().tap(house->skin()->getChildByName("seedBtn"));
        f->stage().tap(house->skin()->getChildByName("decorateBtn"));
        deco = qobject_cast<MyDecorateIco *>(house->list().value(0));
        f->stage().tap(deco->useBtn());
        QCOMPARE(lastRecord(kDecorate), (QJsonObject{{"Fun", "Up"}, {"UserId", kOwn}, {"decoType", "2"}}));
        // Leaves the decorations on purpose; otherwise the return to them half a second after the
        // answer could not be seen.
        f->stage().tap(house->skin()->getChildByName("seedBtn"));
        answer(kDecorate, R"({"DecorateList":[]})");
        QCOMPARE(f->raised(UIEvent::LAND_USER_CHANGE).size(), 1);
        QCOMPARE(f->raised(UIEvent::LAND_USER_CHANGE).first().obj.toString(), kOwn);
        // One request from the opening and one that follows the answer. The second is left
        // unanswered, so the change of tab below does not depend on it.
        QCOMPARE(count(kShop, "List"), 2);
        if (destroyEarly) {
            house->destroy();
            FarmFixture::pump();
            // Passes the 0.5 seconds after which the decorations would have been shown.
            f->advance(0.6); // nothing of the warehouse runs
            // destroy() gives up the skin, but the warehouse object itself can still be asked.
            QVERIFY(!house->skin());
            return;
        }
        // 0.4 is still before the delay of 0.5 and the 0.2 below ends after it, so the two checks
        // close in on the moment from both sides.
        f->advance(0.4);
        QCOMPARE(house->wareHouseIndex(), WareHouseUI::SEEDS);
        f->advance(0.2);
        QCOMPARE(house->wareHouseIndex(), WareHouseUI::DECORATIONS);
        house->destroy();
    }
};

// Hands the suite to a runner, since this source has no main of its own. The caller owns the
// object.
std::unique_ptr<QObject> makeFarmWindowTests()
{
    return std::make_unique<TestFarmWindows>();
}

#include "tst_farm_windows.moc"

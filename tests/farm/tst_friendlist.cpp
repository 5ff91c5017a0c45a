/*
 * Drives a FriendListUI on the fixture's stage and checks what it shows, asks and sends. Most
 * tests raise a global event or a tap, compare the newest request recorded for a page, feed in the
 * server's reply by hand and then look at rows, notices or the next request. Replies have to be
 * given in the order in which the list asks, since the friend list and the check for waiting
 * requests share one page. Delays pass through explicit advance calls, and QtTest runs init and
 * cleanup around every test function and data row, so no state carries over.
 */
#include "FarmFixture.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "TextInputRequest.h"
#include "game/farm/FarmGlobal.h"
#include "game/farm/UI/FriendListUI.h"
#include "game/farm/UI/controls/FriendLabelUI.h"
#include "game/farm/UI/tools/FarmServices.h"
#include "game/farm/events/UIEvent.h"

#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

#include <QTest>

#include <memory>

using engine::display::MovieClip;
using engine::display::Sprite;
using engine::display::TextField;

namespace {
const QString kFriends = QStringLiteral("friendInterface.aspx");
const QString kHistory = QStringLiteral("HistoricalList.aspx");
const QString kCard = QStringLiteral("10001");
const QString kOwn = QStringLiteral("5a000000-0000-4000-8000-000000000001");

QJsonObject person(const QString &card, const QString &name = QStringLiteral("小朋友"))
{
    return {{"cardNo", card}, {"name", name}, {"avatarid", "1"}, {"grade", "三年级"}, {"dk", "1"}};
}
// Starts from a history row with the server's keys and lets recentEntry convert it, so the test
// data has the same shape as real recent partners, with the card under "cardNo".
QJsonObject recent(const QString &card)
{
    return FriendListUI::recentEntry({{"YCardNo", card}, {"Name", "小朋友"}, {"avatarid", "1"}});
}
// Keeps order and duplicates, so one comparison proves both the sequence and that nobody is listed
// twice.
QStringList cards(const QJsonArray &list)
{
    QStringList out;
    for (const QJsonValue &v : list)
        out << v.toObject().value("cardNo").toString();
    return out;
}
} // namespace

// The farm's friend drawer, its walk through waiting requests and its search panel, on a fake
// channel and a recording notice box.
class TestFriendList : public QObject
{
    Q_OBJECT

    std::unique_ptr<FarmFixture> f;
    // QPointer turns null once the object is deleted, which lets cleanup cope with tests that
    // destroyed the list themselves.
    QPointer<Sprite> layer;
    QPointer<FriendListUI> list;

    // An empty object stands for "nothing sent", so a comparison fails cleanly instead of calling
    // last() on an empty list.
    QJsonObject lastRecord(const QString &page) const
    {
        const auto r = f->records(page);
        return r.isEmpty() ? QJsonObject() : r.last();
    }
    // Pumps after the reply so that a caller can check the follow-up request on its next line. A
    // failing QVERIFY leaves only this helper; the calling test goes on.
    void answer(const QString &page, const QString &text)
    {
        QVERIFY(f->answer(page, text));
        FarmFixture::pump();
    }
    // A reload whose request check finds these askers.
    void reload(const QStringList &askers)
    {
        Global::dispatchEvent(UIEvent::UPDATE_FRIENDLIST);
        QCOMPARE(lastRecord(kFriends), FarmFriendService::List(kOwn, "1"));
        // The list itself stays empty because only the askers matter here. The check for waiting
        // requests goes out after this reply, so the two answers cannot be swapped.
        answer(kFriends, R"({"FriendLists":[]})");
        QCOMPARE(lastRecord(kFriends), FarmFriendService::SelTF(kCard));
        QJsonArray waiting;
        for (const QString &a : askers)
            waiting.append(QJsonObject{{"IcardNo", a}});
        answer(kFriends, farmtest::text({{"FriendLists", waiting}}));
    }
    // Counts over everything recorded on the page since init, answered requests included. The
    // whole "Fun" value must match, so a longer name that begins the same is not counted.
    int sent(const QString &fun) const
    {
        int n = 0;
        for (const QJsonObject &r : f->records(kFriends))
            n += r.value("Fun").toString() == fun;
        return n;
    }

private slots:
    void init()
    {
        f = std::make_unique<FarmFixture>();
        QVERIFY(f->loadPack());
        // Both identities are set before the list exists; the expected requests are built from
        // them, kOwn for the friend list and kCard for the requests between pupils.
        FarmGlobal::currentUser = kOwn;
        Global::cardNo = kCard;
        layer = new Sprite;
        f->stage().gpu()->addChild(layer);
        list = new FriendListUI(layer);
        // Events have to be registered here for raised() to report them later; rows reads the
        // first and searchText the second.
        f->listen({UIEvent::LAND_USER_CHANGE, Mode::SHOWTEXT});
    }
    void cleanup()
    {
        // Goes from the inside out: the list while its layer still stands, then the layer, then a
        // pump for work still queued, and the fixture last because the layer hangs on its stage.
        if (list)
            list->destroy();
        if (layer)
            layer->removeFromParent(true);
        FarmFixture::pump();
        f.reset();
    }

    void openingList_data()
    {
        QTest::addColumn<QJsonArray>("online");
        QTest::addColumn<QJsonArray>("recent");
        QTest::addColumn<QStringList>("listed");
        // Of 10001, 10002, 10001 only the final own entry goes, leaving 10001, 10002.
        QTest::newRow("own entry out, the last one")
            << QJsonArray{person(kCard), person("10002"), person(kCard)} << QJsonArray{}
            << QStringList{kCard, "10002"};
        // 10003 is in both lists: it keeps its online place and is dropped from the recent ones,
        // giving 10003, 10004.
        QTest::newRow("online partner once, in the online part")
            << QJsonArray{person("10003")} << QJsonArray{recent("10004"), recent("10003")}
            << QStringList{"10003", "10004"};
        QTest::newRow("teachers out by a text search")
            << QJsonArray{person("shuxue"), person("10002")} << QJsonArray{recent("yu"), recent("lizong")}
            << QStringList{"10002"};
        QTest::newRow("nothing") << QJsonArray{} << QJsonArray{} << QStringList{};
    }
    void openingList()
    {
        QFETCH(QJsonArray, online);
        QFETCH(QJsonArray, recent);
        QTEST(cards(FriendListUI::openingList(online, recent, kCard)), "listed");
    }

    // The opening list shows on the panel without "MQTA", and only while nothing is typed; a new
    // online list brings it again.
    void searchPanel()
    {
        // The own entry occurs once here, so it goes and 10003 is the only online partner left.
        Global::dispatchEvent(Mode::GET_FRIENDS, QJsonArray{person(kCard), person("10003", "小雨")});
        f->stage().tap(list->skin()->getChildByName("searchBtn"));
        QVERIFY(list->searchPanel());
        QVERIFY(f->records(kHistory).isEmpty()); // not before the drop ends
        f->advance(1.05);
        QCOMPARE(lastRecord(kHistory), FarmHistoryService::CardInfo(kCard));
        // The first history row is left out for its name, so 10003 from the online list and 10005
        // make two rows. Avatar "9" ends at frame 3, the cap that rows tests too.
        answer(
            kHistory,
            R"({"CardInfo":[{"YCardNo":"10004","Name":"MQTA","avatarid":"0"},{"YCardNo":"10005","Name":"小刚","avatarid":"9"}]})");
        QCOMPARE(list->itemArr().size(), 2);
        QCOMPARE(list->itemArr().at(0)->name(), QStringLiteral("10003"));
        QCOMPARE(list->itemArr().at(1)->child<TextField>("txt")->text(), QStringLiteral("小刚(10005)"));
        QCOMPARE(list->itemArr().at(1)->child<MovieClip>("photoMc")->currentFrame(), 3);
        auto *input = list->searchPanel()->child<TextField>("inputTxt");
        // The prompt in the field counts as nothing typed, so the next online list rebuilds the
        // rows: 10002 replaces 10003, and 10005 stays from the history already fetched.
        input->setText(FriendListUI::PROMPT);
        Global::dispatchEvent(Mode::GET_FRIENDS, QJsonArray{person("10002")});
        // Row names are card numbers; wrapping them as entries lets cards() compare them.
        QCOMPARE(cards([&] {
                     QJsonArray a;
                     for (Sprite *row : list->itemArr())
                         a.append(QJsonObject{{"cardNo", row->name()}});
                     return a;
                 }()),
                 (QStringList{"10002", "10005"}));
        input->setText(QStringLiteral("小"));
        Global::dispatchEvent(Mode::GET_FRIENDS, QJsonArray{person("10003")});
        QCOMPARE(list->itemArr().size(), 2); // what was typed keeps the rows
        QCOMPARE(list->itemArr().at(0)->name(), QStringLiteral("10002"));

        // Asking a listed pupil; the server says it waits already.
        f->stage().tap(list->itemArr().at(1)->getChildByName("addBtn"));
        QCOMPARE(lastRecord(kFriends), FarmFriendService::AddTF("10005", kCard));
        // This reply is plain text, not JSON, and still leads to the notice that the request was
        // sent.
        answer(kFriends, QStringLiteral("以发送"));
        QCOMPARE(f->overlay.noticeTexts().last(), QStringLiteral("请求信息已发送！"));
        f->overlay.pressSure();

        // Searches for the text typed above. An empty result clears the old rows and shows the
        // message in their place.
        f->stage().tap(list->searchPanel()->getChildByName("searchBtn"));
        QCOMPARE(lastRecord(kFriends), FarmFriendService::Sel("小"));
        answer(kFriends, R"({"FriendLists":[]})");
        QCOMPARE(list->searchPanel()->child<TextField>("resultTxt")->text(),
                 QStringLiteral("查找无符合条件"));
        QVERIFY(list->itemArr().isEmpty());
        f->stage().tap(list->searchPanel()->getChildByName("closeBtn"));
        QVERIFY(!list->searchPanel());
    }

    void searchText()
    {
        f->stage().tap(list->skin()->getChildByName("searchBtn"));
        f->advance(1.05);
        auto *input = list->searchPanel()->child<TextField>("inputTxt");
        // This is the prompt's wording, and the editor must open empty rather than offer it as
        // text to edit.
        input->setText(QStringLiteral("请输入名字"));
        answer(kHistory, R"({"CardInfo":[]})"); // the hourglass holds every touch until then
        f->stage().tap(input);
        const auto shown = f->raised(Mode::SHOWTEXT);
        QCOMPARE(shown.size(), 1);
        const auto request = shown.first().obj.value<TextInputRequest>();
        QCOMPARE(request.maxChars, 22);
        QVERIFY(request.text.isEmpty());
        QVERIFY(!request.displayAsPassword);
        QVERIFY(!input->visible());
        // The field is hidden while the editor is up; this event carries the typed text back and
        // shows the field again.
        Global::dispatchEvent(QStringLiteral("focusOut"), QStringLiteral("10005"));
        QVERIFY(input->visible());
        QCOMPARE(input->text(), QStringLiteral("10005"));
    }

    void rows_data()
    {
        QTest::addColumn<QJsonObject>("info");
        QTest::addColumn<int>("avatar");
        QTest::addColumn<int>("sexFrame");
        QTest::addColumn<bool>("pick");
        QTest::newRow("boy with a crop") << QJsonObject{{"pk_student", "p2"},
                                                        {"name", "小强"},
                                                        {"avatarid", "2"},
                                                        {"Steal", "1"},
                                                        {"gender", 1}}
                                         << 2 << 0 << true;
        // Avatar "5" is capped at 3, and gender 0 gives frame 1.
        QTest::newRow("avatar capped, girl") << QJsonObject{{"pk_student", "p3"},
                                                            {"name", "小雨"},
                                                            {"avatarid", "5"},
                                                            {"Steal", "0"},
                                                            {"gender", 0}}
                                             << 3 << 1 << false;
        // Below zero the avatar becomes 0. Gender 2 is treated like 0, and a missing "Steal" hides
        // the crop sign.
        QTest::newRow("negative avatar")
            << QJsonObject{{"pk_student", "p4"}, {"name", "小美"}, {"avatarid", "-1"}, {"gender", 2}} << 0
            << 1 << false;
        // Text that is no number gives avatar 0, while gender "1" as a string counts like the
        // number 1.
        QTest::newRow("avatar no number")
            << QJsonObject{{"pk_student", "p5"}, {"name", "小刚"}, {"avatarid", "猫"}, {"gender", "1"}} << 0
            << 0 << false;
    }
    void rows()
    {
        QFETCH(QJsonObject, info);
        Global::dispatchEvent(UIEvent::UPDATE_FRIENDLIST);
        // The same pupil twice gives two rows, as the drawer does not merge duplicates; the second
        // row serves to check the spacing.
        answer(kFriends, farmtest::text({{"FriendLists", QJsonArray{info, info}}}));
        QCOMPARE(list->listArr().size(), 2);
        FriendLabelUI *row = list->listArr().at(0);
        QCOMPARE(row->userId, info.value("pk_student").toString());
        QCOMPARE(row->skin()->child<TextField>("nickName")->text(), info.value("name").toString());
        QTEST(row->skin()->child<MovieClip>("ico_mc")->currentFrame(), "avatar");
        QTEST(row->skin()->child<MovieClip>("sex")->currentFrame(), "sexFrame");
        QTEST(row->skin()->getChildByName("canPick")->visible(), "pick");
        QCOMPARE(list->listArr().at(1)->y(), row->height() + 1);
        QCOMPARE(lastRecord(kFriends), FarmFriendService::SelTF(kCard)); // the check follows
        answer(kFriends, R"({"FriendLists":[]})");
        // A visit by a tap on the opened drawer.
        // The button's edge that the closed drawer shows.
        auto *button = list->skin()->getChildByName("showListBtn");
        const QRectF shown = button->bounds(f->stage().gpu());
        // Aims 10 units inside the left edge, as the middle of the button may lie outside the
        // visible strip.
        f->tapAt(QPointF(shown.left() + 10, shown.center().y()));
        f->advance(1.2);
        QCOMPARE(list->skin()->x(), list->openX());
        f->stage().tap(row);
        // value(0) yields a default entry if nothing was raised, so the comparison fails instead
        // of reading out of range.
        QCOMPARE(f->raised(UIEvent::LAND_USER_CHANGE).value(0).obj.toString(), row->userId);
    }

    // The walk: one notice at a time, the next a second after the one before was answered.
    void walk()
    {
        reload({"10002", "10004"});
        QCOMPARE(f->overlay.noticeTexts(), QStringList{"10002请求加你为好友！是否同意？"});
        f->overlay.pressSure();
        // The argument order differs: Add takes the own card first, DelTF the asker's first.
        QCOMPARE(lastRecord(kFriends), FarmFriendService::Add(kCard, "10002"));
        answer(kFriends, R"({"SID":"106"})");
        QCOMPARE(f->overlay.noticeTexts().last(), QStringLiteral("添加好友成功"));
        QVERIFY(!f->overlay.notices.last().closeButtonShown);
        f->overlay.pressSure();
        QCOMPARE(lastRecord(kFriends), FarmFriendService::DelTF("10002", kCard));
        // At 0.9 seconds there are still two notices, the question and the success message; at 1.1
        // the second question is up.
        f->advance(0.9);
        QCOMPARE(f->overlay.notices.size(), 2);
        f->advance(0.2);
        QCOMPARE(f->overlay.noticeTexts().last(), QStringLiteral("10004请求加你为好友！是否同意？"));
        // Closing refuses: the request is deleted without an Add, so the count of Add stays at 1.
        f->overlay.pressClose();
        QCOMPARE(lastRecord(kFriends), FarmFriendService::DelTF("10004", kCard));
        QCOMPARE(sent("Add"), 1);
        f->advance(2.0);
        QCOMPARE(f->overlay.notices.size(), 3);
        QVERIFY(list->askArr().isEmpty());
    }

    void walkEnds_data()
    {
        QTest::addColumn<bool>("destroyed"); // else the "Add" fails
        QTest::newRow("failed Add") << false;
        QTest::newRow("list gone within the second") << true;
    }
    void walkEnds()
    {
        QFETCH(bool, destroyed);
        reload({"10002", "10004"});
        // Closing sends the one DelTF, and destroying the list must stop the pending second
        // question. In the other case the empty reply ends the walk with no DelTF, so 10002's
        // request is not removed. Either way one notice remains the total after two seconds.
        if (destroyed) {
            f->overlay.pressClose();
            list->destroy();
        } else {
            f->overlay.pressSure();
            answer(kFriends, QString()); // nothing comes back
        }
        f->advance(2.0);
        FarmFixture::pump();
        QCOMPARE(f->overlay.notices.size(), 1);
        QCOMPARE(sent("DelTF"), destroyed ? 1 : 0);
    }

    // A question still open when the list goes goes with it, unanswered; a notice that another
    // part put up over it stays.
    void destroyClosesItsOpenQuestion_data()
    {
        QTest::addColumn<QString>("later"); // a notice shown after the question, if any
        QTest::newRow("question up") << QString();
        QTest::newRow("another notice up") << QStringLiteral("网络不给力，请稍后再试");
    }
    void destroyClosesItsOpenQuestion()
    {
        QFETCH(QString, later);
        reload({"10004"});
        QVERIFY(f->overlay.noticeUp);
        if (!later.isEmpty()) {
            // Empties the shared handlers first, so the question's callbacks are not left behind
            // the other notice.
            Global::noticeHandlers().clear();
            Global::showNotice(later);
        }
        list->destroy();
        QCOMPARE(f->overlay.noticeUp, !later.isEmpty());
        if (later.isEmpty()) {
            QVERIFY(!Global::noticeHandlers().sureNoticeHandler);
            QVERIFY(!Global::noticeHandlers().closeNoticeHandler);
        }
        f->advance(2.0);
        FarmFixture::pump();
        // Neither accepting nor refusing may be sent on the pupil's behalf.
        QCOMPARE(sent("Add") + sent("DelTF"), 0);
    }

    // A reload in the middle of the walk asks about the server's first request again.
    void reloadDuringTheWalk()
    {
        reload({"10002"});
        // The first question is still unanswered here; the walk starts over and shows the same
        // text a second time.
        reload({"10002"});
        QCOMPARE(f->overlay.noticeTexts(),
                 (QStringList{"10002请求加你为好友！是否同意？", "10002请求加你为好友！是否同意？"}));
    }
};

// The class has no header, so the caller receives it as a plain QObject and owns it. Q_OBJECT in a
// .cpp file also needs the moc include below.
std::unique_ptr<QObject> makeFriendListTests()
{
    return std::make_unique<TestFriendList>();
}

#include "tst_friendlist.moc"

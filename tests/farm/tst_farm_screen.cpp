/*
 * Opens the farm screen on a fixture with a manual clock and faked answers, and looks at the
 * records it sends, the events it raises and what it leaves behind. A test calls open(), lets
 * loadRecord() run the opening zoom and answer the user record, and then acts through taps or
 * through events on the global bus. cleanup() closes the screen and drops the fixture after each
 * test. Within one test the fixture outlives a close(), so records of a first and a second screen
 * add up.
 */
#include "FarmFixture.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "MEvent/ModeChangeRequest.h"
#include "game/farm/FarmGlobal.h"
#include "game/farm/FarmMain.h"
#include "game/farm/UI/icos/ICOID.h"
#include "game/farm/events/UIEvent.h"

#include "engine/anim/Tween.h"
#include "engine/display/Quad.h"

#include <QJsonDocument>
#include <QTest>

#include <memory>

namespace {
const QString kUser = QStringLiteral("Userinfo.aspx");
const QString kLand = QStringLiteral("LandInfo.aspx");
const QString kPk = QStringLiteral("5a000000-0000-4000-8000-000000000001");

// The picture id is a QJsonValue because the rows pass it both as a number and as text.
QJsonObject record(int levels, int golds, int experience, const QJsonValue &imgId = "1")
{
    return {{"SID", "104"},      {"Nickname", "小明"},       {"levels", levels},
            {"golds", golds},    {"experience", experience}, {"ImgId", imgId},
            {"pk_student", kPk}, {"ChineseName", "人教版"}};
}

// The events the screen listens to while it lives. No test that checks this list may listen to one
// of them through the fixture, or a listener would still be found after the close.
const QStringList kFarmEvents = {UIEvent::DATA,
                                 UIEvent::LAND_USER_CHANGE,
                                 UIEvent::SCENE_BOX_USER_CHANGE,
                                 UIEvent::UPDATE_USERINFO,
                                 UIEvent::QUESTION_ANSWERED,
                                 UIEvent::SELECT_USER_SEED_EVENT};
} // namespace

// The farm screen as the mode switch drives it: built, opened, used and destroyed.
class TestFarmScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<FarmFixture> f;
    // Turns null when the screen is really deleted, which exitDuringTheZoom() checks.
    QPointer<FarmMain> farm;

    // Can be called again after close() in the same test. A failed check in here ends only this
    // helper, not the test that called it.
    void open()
    {
        if (!f)
            f = std::make_unique<FarmFixture>();
        // Loaded for each opening, because a closing screen takes the pack with it.
        QVERIFY(f->loadPack());
        // Has to be set before the zoom ends, as the request for the record carries it.
        Global::cardNo = QStringLiteral("10001");
        farm = new FarmMain;
        f->stage().gpu()->addChild(farm);
    }
    // As the mode switch does when another mode starts.
    void close()
    {
        // Does nothing to a screen that is already gone, so cleanup() can call this after a test
        // that closed its own.
        if (farm)
            farm->destroy();
        FarmFixture::pump();
    }
    // Runs the opening up to the record's answer.
    void loadRecord(const QJsonObject &r)
    {
        // The request leaves between 1.19 and 1.21 seconds after the opening, so 1.25 is just past
        // it; before that there is nothing to answer.
        f->advance(1.25);
        QVERIFY(f->answer(kUser, r));
    }

private slots:
    void cleanup()
    {
        close();
        f.reset();
    }

    void opensWithAZoomAndLoadsTheRecord()
    {
        open();
        QCOMPARE(farm->BGBox()->parentSprite(), farm.data());
        // Later children are drawn above earlier ones: the background lies lowest and the windows
        // cover the icons and the panel.
        QCOMPARE(farm->getChildAt(0), farm->BGBox());
        QCOMPARE(farm->getChildAt(1), farm->UIBox());
        QCOMPARE(farm->getChildAt(2), farm->winBox());
        QVERIFY(engine::anim::Tweener::isTweening(farm));
        QVERIFY(farm->scaleX() > 1.05);
        // The two steps, 1.19 and then 0.02, close in on the end of the zoom: no request before
        // it, exactly one after it.
        f->advance(1.19);
        QCOMPARE(f->records(kUser).size(), 0);
        f->advance(0.02);
        QCOMPARE(f->records(kUser).size(), 1);
        // The whole object is compared, so an extra or missing field fails too.
        QCOMPARE(f->records(kUser).first(), (QJsonObject{{"Fun", "sel"}, {"CardNo", "10001"}}));
        QCOMPARE(farm->scaleX(), 1.0);
        QVERIFY(!f->overlay.loadingUp); // no hourglass
        QVERIFY(f->answer(kUser, record(2, 120, 250)));
        // The record goes to the hub as received, and the own farm loads.
        QCOMPARE(Global::userinfo->value("ChineseName").toString(), QStringLiteral("人教版"));
        QCOMPARE(FarmGlobal::currentUser, kPk);
        QCOMPARE(FarmGlobal::coin, 120u);
        QCOMPARE(FarmGlobal::level, 2u);
        QCOMPARE(f->records(kLand).last(), (QJsonObject{{"Fun", "List"}, {"userID", kPk}}));
        QVERIFY(f->overlay.notices.isEmpty()); // the first record of the run
    }

    // The experience needed is 100 times the level plus one: level 2 needs 300, level 0 needs 100.
    // The bar is not capped, so 150 of 100 gives 1.5. The avatar is kept between 0 and 3: "7"
    // becomes 3, "-2" becomes 0, and text that is no number becomes 0.
    void playerPanel_data()
    {
        QTest::addColumn<QJsonObject>("r");
        QTest::addColumn<QString>("exp");
        QTest::addColumn<double>("bar");
        QTest::addColumn<int>("avatar");
        QTest::newRow("level 2, 250") << record(2, 5, 250) << "250/300" << 250.0 / 300 << 1;
        QTest::newRow("above the need") << record(0, 5, 150, 2) << "150/100" << 1.5 << 2;
        QTest::newRow("avatar 7") << record(1, 5, 0, "7") << "0/200" << 0.0 << 3;
        QTest::newRow("avatar below 0") << record(1, 5, 0, "-2") << "0/200" << 0.0 << 0;
        QTest::newRow("avatar not a number") << record(1, 5, 0, "x") << "0/200" << 0.0 << 0;
    }
    void playerPanel()
    {
        QFETCH(QJsonObject, r);
        QFETCH(QString, exp);
        QFETCH(double, bar);
        QFETCH(int, avatar);
        open();
        loadRecord(r);
        engine::display::Sprite *panel = farm->userInfo()->skin();
        QCOMPARE(panel->child<engine::display::TextField>("expNum_txt")->text(), exp);
        QCOMPARE(panel->child<engine::display::TextField>("nickName")->text(), QStringLiteral("小明"));
        QCOMPARE(panel->child<engine::display::TextField>("coinNum")->text(), QStringLiteral("5"));
        QCOMPARE(panel->child<engine::display::TextField>("coinNum")->fontSize(), 22.0);
        // An absolute tolerance, because the relative comparison of QCOMPARE is of little use when
        // the expected value is 0.
        QVERIFY(qAbs(panel->getChildByName("expBar")->scaleX() - bar) < 1e-9);
        QCOMPARE(panel->child<engine::display::MovieClip>("ico_mc")->currentFrame(), avatar);
        QCOMPARE(QPointF(panel->x(), panel->y()), QPointF(0, 5));
        QCOMPARE(panel->scaleX(), FarmGlobal::scale + 0.2);
    }

    // What a record gained is told from the second record the farm shows in a run on: also in a
    // later visit, and after a visit to a friend's farm the reload shows the own farm again.
    void gainsNotice()
    {
        open();
        loadRecord(record(2, 120, 150));
        QVERIFY(f->overlay.notices.isEmpty());
        Global::dispatchEvent(UIEvent::LAND_USER_CHANGE, QStringLiteral("friend-2"));
        Global::dispatchEvent(UIEvent::UPDATE_USERINFO);
        // Against the first record, gold goes from 120 to 170 and experience from 150 to 170,
        // hence 50 coins and 20 points.
        QVERIFY(f->answer(kUser, record(2, 170, 170)));
        QCOMPARE(f->overlay.noticeTexts().last(), QStringLiteral("恭喜你获得50个金币。\n获得20点经验。"));
        // The friend's farm was asked for in between, so the last list request must name the pupil
        // again.
        QCOMPARE(f->records(kLand).last(), (QJsonObject{{"Fun", "List"}, {"userID", kPk}}));
        close();
        // A second visit in the same run: its first record can already tell a gain.
        Global::userinfo = record(2, 170, 170);
        open();
        // Gold stays at 170, so the coin sentence falls away and only its line break is left in
        // front; experience gives 172 - 170 = 2.
        loadRecord(record(2, 170, 172));
        QCOMPARE(f->overlay.noticeTexts().last(), QStringLiteral("\n获得2点经验。"));
    }

    void iconBar()
    {
        open();
        const auto icons = farm->boxbar()->icons();
        QCOMPARE(icons.size(), 4);
        QStringList ids;
        for (const auto &icon : icons)
            ids << icon->icoId;
        QCOMPARE(ids, (QStringList{ICOID::EXIT, ICOID::STORE, ICOID::WARE_HOUSE, ICOID::FARM}));
        // The row is built from right to left: the first icon ends at -5 and each next one ends
        // where the one before begins. Positions are therefore negative, and the bar itself stands
        // near the right edge.
        QCOMPARE(icons.at(0)->x() + icons.at(0)->width(), -5.0);
        for (int i = 1; i < 4; ++i)
            QCOMPARE(icons.at(i)->x() + icons.at(i)->width(), icons.at(i - 1)->x());
        QCOMPARE(QPointF(farm->boxbar()->x(), farm->boxbar()->y()), QPointF(1920 - 10, 5));
        QCOMPARE(icons.at(1)->hintContent(), QStringLiteral("农场商店\n来这里买种子、肥料等物品"));
        // An icon without a hint has no picture, so nothing to touch.
        ICOSprite bare(ICOID::BAG, QString());
        QCOMPARE(bare.numChildren(), 0);
    }

    // An empty outcome means that the icon neither loads a farm nor changes the mode.
    void iconTaps_data()
    {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("my farm") << ICOID::FARM << "own farm";
        QTest::newRow("exit") << ICOID::EXIT << "menu";
        QTest::newRow("store") << ICOID::STORE << "";
        QTest::newRow("warehouse") << ICOID::WARE_HOUSE << "";
        QTest::newRow("bag") << ICOID::BAG << "";
        QTest::newRow("anything else") << "img_nothing"
                                       << "";
    }
    void iconTaps()
    {
        QFETCH(QString, icon);
        QFETCH(QString, outcome);
        open();
        f->listen({Mode::CHANGE_MODE});
        loadRecord(record(2, 120, 150));
        // Loading the record has already asked for a farm, so only requests beyond this number
        // count.
        const int lists = int(f->records(kLand).size());
        // These two are tapped for real and so cover the way from the icon to the DATA event. The
        // others start at the event; the bag and the unknown name have no icon in the bar at all.
        if (icon == ICOID::EXIT || icon == ICOID::FARM) {
            for (const auto &i : farm->boxbar()->icons())
                if (i->icoId == icon)
                    f->tapAt(i->localToGlobal(QPointF(52, 56)));
        } else {
            Global::dispatchEvent(UIEvent::DATA, icon);
        }
        QCOMPARE(int(f->records(kLand).size()), lists + (outcome == "own farm" ? 1 : 0));
        if (outcome == "own farm")
            QCOMPARE(f->records(kLand).last().value("userID"), QJsonValue(kPk));
        // The screen only raises the request. Nothing switches the mode here, so the screen is
        // still up until cleanup().
        QCOMPARE(f->raised(Mode::CHANGE_MODE).size(), outcome == "menu" ? 1 : 0);
        if (outcome == "menu")
            QCOMPARE(f->raised(Mode::CHANGE_MODE).first().obj.value<ModeChangeRequest>().model,
                     QStringLiteral("menu"));
        QCOMPARE(f->records(kUser).size(), 1); // the record is not reloaded
    }

    // Build, destroy, build again: the second screen hears everything the first did.
    void rebuiltScreenHearsTheBus()
    {
        open();
        loadRecord(record(2, 120, 150));
        close();
        // The next opening loads its own pack, so the old one must not stay in the global pointer.
        QVERIFY(!Global::FARM_SWF);
        // A listener left behind would still be called for a screen that no longer exists.
        for (const QString &name : kFarmEvents)
            QVERIFY2(!Global::gevent().hasEventListener(name), qPrintable(name));
        QCOMPARE(f->stage().gpu()->numChildren(), 0);
        open();
        loadRecord(record(2, 120, 150));
        Global::dispatchEvent(UIEvent::UPDATE_USERINFO);
        // One request for each of the two openings and one for UPDATE_USERINFO.
        QCOMPARE(f->records(kUser).size(), 3);
    }

    // Leaving during the opening zoom: the record is never asked for and the pack goes.
    void exitDuringTheZoom()
    {
        open();
        f->listen({Mode::CHANGE_MODE});
        // Well inside the zoom, which lasts about 1.2 seconds.
        f->advance(0.5);
        Global::dispatchEvent(UIEvent::DATA, ICOID::EXIT);
        QCOMPARE(f->raised(Mode::CHANGE_MODE).size(), 1);
        // Kept aside before the close, which clears the global pointer; without it the fate of the
        // pack could not be checked.
        QPointer<engine::assets::AssetBuilder> pack = Global::FARM_SWF;
        close();
        QVERIFY(!Global::FARM_SWF);
        // Either already deleted or disposed and waiting to be deleted.
        QVERIFY(!pack || pack->isDisposed());
        QVERIFY(!farm);
        // Runs far past the moment the zoom would have ended, so a timer left alive would send its
        // request now.
        f->advance(5);
        QCOMPARE(f->records(kUser).size(), 0);
    }

    // Answers that come after the screen is gone change nothing.
    void laterAnswersAreDropped()
    {
        open();
        // Long enough for the request to be out and waiting when the screen closes.
        f->advance(1.25);
        close();
        QVERIFY(f->answer(kUser, record(2, 120, 150)));
        // A handled record would ask for the own farm, so no such request shows that the answer
        // was dropped.
        QCOMPARE(f->records(kLand).size(), 0);
        QVERIFY(!FarmGlobal::userinfo);
    }

    // Overlays of the farm's windows pair up last in, first out; the screen takes any left open.
    void overlayStack()
    {
        open();
        engine::display::Sprite *layer = farm->winBox();
        // The overlays are added behind these children in the list, so the index of the first
        // overlay equals this number.
        const int windows = layer->numChildren(); // the dialogs, hidden
        FarmGlobal::set_blackFilter(layer, false); // none open: nothing
        FarmGlobal::set_blackFilter(layer);
        FarmGlobal::set_blackFilter(layer, true, 0.7);
        QCOMPARE(FarmGlobal::openOverlays(), 2);
        // Index -1 gives the last child, here the overlay opened second.
        auto *second = qobject_cast<engine::display::Quad *>(layer->getChildAt(-1));
        QVERIFY(second);
        QCOMPARE(second->alpha(), 0.7);
        QCOMPARE(QSizeF(second->width(), second->height()), QSizeF(1920, 960));
        FarmGlobal::set_blackFilter(layer, false);
        QCOMPARE(FarmGlobal::openOverlays(), 1);
        QCOMPARE(layer->numChildren(), windows + 1);
        // The remaining overlay is the first one, with the default strength of 0.5; the one with
        // 0.7 went first.
        QCOMPARE(qobject_cast<engine::display::Quad *>(layer->getChildAt(windows))->alpha(), 0.5);
        farm->destroy();
        QCOMPARE(FarmGlobal::openOverlays(), 0);     // at once, not when the layers are deleted
        FarmGlobal::set_blackFilter(nullptr, false); // nothing left to close
    }
};

// Hands the suite to a runner, since this source has no main of its own. The caller owns the
// object.
std::unique_ptr<QObject> makeFarmScreenTests()
{
    return std::make_unique<TestFarmScreen>();
}

#include "tst_farm_screen.moc"

#include "AccountFixture.h"

#include "Global.h"
#include "MEvent/IntellChapter.h"
#include "MEvent/Mode.h"
#include "comm/Comm.h"
#include "comp/CoachPopup.h"
#include "comp/Guidance.h"
#include "comp/Menu.h"
#include "comp/Setting.h"
#include "comp/UserInfo.h"
#include "comp/UserRecord.h"
#include "tool/FileHandler.h"
#include "tool/MusicBox.h"

#include "support/SuiteRunner.h"

#include "engine/display/Button.h"
#include "engine/display/MovieClip.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

#include <QJsonObject>
#include <QTest>

using engine::display::Button;
using engine::display::Sprite;
using engine::display::TextField;

// The main menu, its user panel and its weak-chapter popup against the stand-in server.
class TestMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<AccountFixture> f;

    // The menu of a signed-in pupil, its opening tween run and, unless told not to, its record in.
    Menu *makeMenu(const QString &cardNo = "10001", bool waitForRecord = true)
    {
        // The sign-in comes before the constructor, so the account is known by the time the menu
        // asks for a record.
        f->signIn(cardNo);
        auto *menu = new Menu(f->menuSkin());
        f->stage.gpu()->addChild(menu);
        // The extra 0.1 s carries the clock past the end of the tween; stopping at exactly TS_GAP
        // could leave the record request unsent.
        f->advance(Global::TS_GAP + 0.1);
        if (waitForRecord)
            f->settle();
        // With waitForRecord false the menu is returned while its record is still on the way,
        // which a case holding that answer needs.
        return menu;
    }
    // A dotted path reaches into nested sprites, as "userInfo.studyBtn" does for a button of the
    // panel.
    template <typename T> T *part(Menu *menu, const QString &path) { return menu->skin()->child<T>(path); }
    QJsonObject record(const QJsonObject &changes)
    {
        // The demo pupil's profile and stats, as the stand-in answers them.
        const QJsonObject pupil = f->server->content().demoAccounts().at(0).toObject();
        // Later inserts replace earlier ones: profile first, then stats, then the SID, then the
        // caller's changes. A case can therefore override any key, the SID included.
        QJsonObject r = pupil.value("profile").toObject();
        const QJsonObject stats = pupil.value("stats").toObject();
        for (auto it = stats.begin(); it != stats.end(); ++it)
            r.insert(it.key(), it.value());
        r.insert("SID", "104");
        for (auto it = changes.begin(); it != changes.end(); ++it)
            r.insert(it.key(), it.value());
        return r;
    }
    // Scripts the answer to the record request. Called before makeMenu() it shapes the first
    // record; called after it, the first record is the demo pupil's and this one answers the
    // reload.
    void answerNextRecord(const QJsonObject &answer)
    {
        f->server->scriptAnswer({devserver::Server::Api, "Userinfo.aspx", "sel"},
                                devserver::Answer::json(answer));
    }

private slots:
    void init()
    {
        f = std::make_unique<AccountFixture>();
        // Marks the guide as seen, so it does not open over the menu and block its touches. The
        // cases that need it unmarked overwrite this value before they call makeMenu().
        FileHandler::save(Guidance::ISTIP, "1");
    }
    // QTest runs this after a failed case too, so the next init() never meets the old fixture.
    void cleanup() { f.reset(); }

    void theRecordIsShownStoredAndStartsTheChat()
    {
        Menu *menu = makeMenu();
        UserInfo *panel = menu->userInfo();
        QCOMPARE(panel->nameTxt()->text(), QStringLiteral("小明"));
        QCOMPARE(panel->levelTxt()->text(), QStringLiteral("12"));
        QCOMPARE(panel->goldTxt()->text(), QStringLiteral("15000"));
        QCOMPARE(panel->expTxt()->text(), QStringLiteral("860/1300"));
        // The fill is a full-width sprite slid sideways: x is -width when empty and 0 when full.
        // With 860 of 1300 it stands at about -0.34 of its width.
        const double width = panel->expFill()->width();
        QVERIFY(qAbs(panel->expFill()->x() - (width * 860 / 1300 - width)) < 1e-6);
        QCOMPARE(panel->photoMc()->currentFrame(), 1);
        QVERIFY(Global::userinfo);
        // Edition names are kept in their display form.
        QCOMPARE(Global::userinfo->value("ChineseName").toString(), QStringLiteral("人民教育出版社（旧版）"));
        // The same record yields two names: the stored value is the long display form, while
        // getVersionName() gives the short one the server uses.
        QCOMPARE(Global::getVersionName("chinese").value(), QStringLiteral("人教版"));
        QCOMPARE(f->initSockets, 1);
        // The first record has no earlier one to be compared with, so no gain is announced.
        QVERIFY(f->overlay.notices.isEmpty());
        QVERIFY(!part<Button>(menu, "movieBtn")->enabled());
        QVERIFY(!menu->userInfo()->sprite()->getChildByName("petBtn")->visible());
    }

    void gains_data()
    {
        QTest::addColumn<QJsonObject>("previous");
        QTest::addColumn<QJsonObject>("next");
        QTest::addColumn<QString>("message");
        // The parameters are QJsonValue so that a row can mix numbers and texts, as the last two
        // rows do.
        const auto stats = [](QJsonValue l, QJsonValue g, QJsonValue e) {
            return QJsonObject{{"levels", l}, {"golds", g}, {"experience", e}};
        };
        // Gold is 150 - 100 = 50. Experience rises by 20 as well, but a message about a new level
        // leaves that out.
        QTest::newRow("level and gold") << stats(3, 100, 50) << stats(4, 150, 70)
                                        << QStringLiteral("恭喜你！等级已升级到4级。\n获得50个金币。");
        // At an unchanged level both gains are named: 120 - 100 = 20 gold and 80 - 50 = 30
        // experience.
        QTest::newRow("gold and experience") << stats(3, 100, 50) << stats(3, 120, 80)
                                             << QStringLiteral("恭喜你获得20个金币。\n获得30点经验。");
        // The experience part brings its own line break, so without a gold part before it the
        // message starts with an empty line.
        QTest::newRow("experience alone")
            << stats(3, 100, 50) << stats(3, 100, 80) << QStringLiteral("\n获得30点经验。");
        // A new level is announced together with gold; with gold unchanged nothing is said, not
        // even about the 40 points of experience.
        QTest::newRow("level without gold") << stats(3, 100, 50) << stats(4, 100, 90) << QString();
        // A drop in level silences the message although gold rises by 100 and experience by 40.
        QTest::newRow("level down") << stats(3, 100, 50) << stats(2, 200, 90) << QString();
        // The fractions are cut before subtracting: 120 - 100 = 20. Subtracting first would give
        // 19.3 and a message of 19.
        QTest::newRow("numbers as texts, fractions cut")
            << stats("3", "100.9", 50) << stats("3", "120.2", "50") << QStringLiteral("恭喜你获得20个金币。");
        // The unreadable text stands for 0, so the gain is 5 - 0.
        QTest::newRow("a text that is no number counts as 0")
            << stats(3, "many", 50) << stats(3, 5, 50) << QStringLiteral("恭喜你获得5个金币。");
    }
    void gains()
    {
        QFETCH(QJsonObject, previous);
        QFETCH(QJsonObject, next);
        QFETCH(QString, message);
        QCOMPARE(UserInfo::gainMessage(previous, next), message);
    }

    void theNextRecordCongratulates()
    {
        Menu *menu = makeMenu();
        // Set up after makeMenu(), so the panel already holds 15000 gold and 860 experience; the
        // new values lie 20 and 30 above them.
        answerNextRecord(record({{"golds", 15020}, {"experience", 890}}));
        menu->userInfo()->getUserinfo();
        f->settle();
        QCOMPARE(f->overlay.noticeTexts(), QStringList{"恭喜你获得20个金币。\n获得30点经验。"});
        QVERIFY(f->overlay.notices.first().isGpuLayer);
        QCOMPARE(menu->userInfo()->goldTxt()->text(), QStringLiteral("15020"));
    }

    void experienceAndAvatar_data()
    {
        QTest::addColumn<QJsonValue>("level");
        QTest::addColumn<QJsonValue>("experience");
        QTest::addColumn<QJsonValue>("imgId");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("fill"); // of the bar's width, 0 empty, 1 full
        QTest::addColumn<int>("frame");
        // The threshold is 100 times the level plus one: level 2 gives 300, and 150 of 300 is half
        // the bar.
        QTest::newRow("half full") << QJsonValue(2) << QJsonValue(150) << QJsonValue(3) << "150/300" << 0.5
                                   << 3;
        // The fill is not capped: 150 of 100 puts x half a width to the right of the full
        // position. The avatar number is capped, 7 becoming the last frame, 3.
        QTest::newRow("past full") << QJsonValue(0) << QJsonValue(150) << QJsonValue(7) << "150/100" << 1.5
                                   << 3;
        QTest::newRow("a text avatar")
            << QJsonValue("1") << QJsonValue("50") << QJsonValue("2") << "50/200" << 0.25 << 2;
        // A level below 0 never makes the threshold 0.
        QTest::newRow("level below 0")
            << QJsonValue(-1) << QJsonValue(50) << QJsonValue(-2) << "50/100" << 0.5 << 0;
        // QJsonValue() is a JSON null, so the key stays in the record with a null value. That
        // counts as 0, just as the texts "x" and "y" do for level and avatar.
        QTest::newRow("no numbers") << QJsonValue("x") << QJsonValue() << QJsonValue("y") << "0/100" << 0.0
                                    << 0;
    }
    void experienceAndAvatar()
    {
        QFETCH(QJsonValue, level);
        QFETCH(QJsonValue, experience);
        QFETCH(QJsonValue, imgId);
        QFETCH(QString, shown);
        QFETCH(double, fill);
        QFETCH(int, frame);
        f->signIn("10001");
        QJsonObject r = record({{"levels", level}, {"ImgId", imgId}});
        if (experience.isUndefined())
            r.remove("experience");
        else
            r.insert("experience", experience);
        // Has to precede makeMenu(), whose opening already loads the record under test.
        answerNextRecord(r);
        Menu *menu = makeMenu();
        UserInfo *panel = menu->userInfo();
        QCOMPARE(panel->expTxt()->text(), shown);
        const double width = panel->expFill()->width();
        // The expected x follows from the share: 0.25 gives -0.75 of the width, 1.5 gives +0.5.
        // The tolerance absorbs floating-point rounding.
        QVERIFY(qAbs(panel->expFill()->x() - (fill * width - width)) < 1e-6);
        QCOMPARE(panel->photoMc()->currentFrame(), frame);
    }

    // Only a delivered record (104) is the pupil's: another code is its message, nothing more.
    void onlyADeliveredRecordIsKept()
    {
        answerNextRecord(QJsonObject{{"SID", "201"}});
        Menu *menu = makeMenu();
        QCOMPARE(f->overlay.noticeTexts(), QStringList{"账号不存在或密码错误"});
        QVERIFY(!Global::userinfo);
        // The chat is started by a delivered record, so a refused one leaves the counter at 0.
        QCOMPARE(f->initSockets, 0);
        // Without a record the panel shows its general name for a child and the threshold of level
        // 0.
        QCOMPARE(menu->userInfo()->nameTxt()->text(), QStringLiteral("小朋友"));
        QCOMPARE(menu->userInfo()->expTxt()->text(), QStringLiteral("0/100"));
    }

    void anAccountWithoutAProfileGetsTheSettings()
    {
        // Replaces the mark set by init(), so the missing guide below is owed to the missing
        // record and not to a guide already seen.
        FileHandler::save(Guidance::ISTIP, QString());
        Menu *menu = makeMenu("10002");
        // The parent's key is known although no record was kept; the account's sign-in state and
        // its profile are separate things.
        QCOMPARE(Global::pk_parent, QStringLiteral("9a000000-0000-4000-8000-000000000002"));
        QVERIFY(Global::is_init);
        QVERIFY(menu->setting());
        QCOMPARE(f->initSockets, 0);
        QVERIFY(!menu->guidance());
        QVERIFY(!Global::userinfo);
    }

    void theUnreadMarkFollowsMessages()
    {
        Menu *menu = makeMenu();
        QVERIFY(!menu->userInfo()->tip()->visible());
        Global::dispatchEvent(Mode::SHOW_MSGTIP);
        QVERIFY(menu->userInfo()->tip()->visible());
        // The first menu goes before the second is built, so the two do not share the stage or the
        // global listener.
        menu->destroy();
        // No event is sent this time: a message already waiting in msgArr must be enough for a new
        // menu to show the mark.
        Global::msgArr.append(QJsonObject{{"ICardNo", "10002"}});
        Menu *next = makeMenu();
        QVERIFY(next->userInfo()->tip()->visible());
    }

    void theButtonsLeaveForTheirModes_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("music");
        QTest::newRow("classroom") << "classroomBtn" << Mode::MEDIACLASS << false;
        QTest::newRow("practice") << "praticeBtn" << Mode::PRATICE << false;
        QTest::newRow("analysis") << "analyzeBtn" << Mode::STUDYANALYSIS << false;
        // The one row whose mode leaves the background music playing; the other four stop it.
        QTest::newRow("farm") << "edenBtn" << Mode::FARM << true;
        QTest::newRow("study circle") << "userInfo.studyBtn" << Mode::STUDYCIRCLE << false;
    }
    void theButtonsLeaveForTheirModes()
    {
        QFETCH(QString, button);
        QFETCH(QString, mode);
        QFETCH(bool, music);
        Menu *menu = makeMenu();
        // Guards the later check: if the music were not playing here, the rows expecting silence
        // would pass without the button doing anything.
        QVERIFY(MusicBox::getInstance()->isBgPlaying());
        f->trigger(part<Button>(menu, button));
        QCOMPARE(f->modeChanges, QStringList{mode});
        QCOMPARE(MusicBox::getInstance()->isBgPlaying(), music);
        // Going to the study analysis also leaves a render texture in Global; the other modes must
        // not.
        QCOMPARE(bool(Global::renderTexture), mode == Mode::STUDYANALYSIS);
    }

    // ---- the weak-chapter popup -------------------------------------------------------------

    void rightRate_data()
    {
        QTest::addColumn<double>("percentage");
        QTest::addColumn<int>("rate");
        // The argument is the share of wrong answers. It is rounded as a percentage before being
        // taken from 100: 12.5 becomes 13, and 100 - 13 = 87. Rounding 87.5 instead would give 88.
        QTest::newRow("0.125 rounds up") << 0.125 << 87;
        QTest::newRow("0") << 0.0 << 100;
        QTest::newRow("1") << 1.0 << 0;
        // 99.4 rounds to 99, which leaves 1.
        QTest::newRow("0.994") << 0.994 << 1;
    }
    void rightRate()
    {
        QFETCH(double, percentage);
        QFETCH(int, rate);
        QCOMPARE(CoachPopup::rightRate(percentage), rate);
    }

    void theWeakChaptersOfASubject()
    {
        Menu *menu = makeMenu();
        menu->openCoach();
        CoachPopup *coach = menu->coachPopup();
        QVERIFY(coach);
        QCOMPARE(coach->skin()->scaleX(), menu->skin()->scaleX());
        // The first list is asked for when the drop has ended.
        QCOMPARE(f->count("GetExercises.aspx Coach"), 0);
        // Runs out the popup's drop, which sends the request for the first subject; settle() then
        // lets the rows arrive.
        f->advance(Global::TS_GAP + 0.1);
        f->settle();
        QCOMPARE(coach->subject(), QStringLiteral("chinese"));
        QCOMPARE(coach->rows().size(), 2);
        QCOMPARE(coach->rows().at(0)->child<TextField>("txt")->text(),
                 QStringLiteral("章:第一单元 学校生活|节:我们的校园"));
        QCOMPARE(coach->rows().at(0)->child<TextField>("perTxt")->text(), QStringLiteral("答题正确率：50%"));

        f->trigger(coach->skin()->child<Button>("mathBtn"));
        f->settle();
        QCOMPARE(coach->rows().size(), 5);
        // The rows are stacked from 0 with a fixed step, so the fifth one sits four steps down.
        const double step = coach->rows().at(0)->height() + CoachPopup::ROW_GAP;
        for (int i = 0; i < 5; ++i)
            QCOMPARE(coach->rows().at(i)->y(), i * step);
        // A row's name carries its data, split by bars: chapter name, section name, chapter id,
        // section id. A tap has to yield the same chapter, as the tap case below checks.
        QCOMPARE(coach->rows().at(0)->name(), QStringLiteral("第三单元 测量|千米的认识|math-c3|math-c3-s2"));
        QCOMPARE(coach->rows().at(0)->child<TextField>("perTxt")->text(), QStringLiteral("答题正确率：0%"));

        // Switching subject empties the list before the new request is sent.
        const int hold = f->server->holdAnswer({devserver::Server::Api, "GetExercises.aspx", "Coach"});
        f->trigger(coach->skin()->child<Button>("englishBtn"));
        QVERIFY(coach->rows().isEmpty());
        QVERIFY(f->waitFor([&] { return f->server->isHolding(hold); }));
        f->server->release(hold);
        f->settle();
        QCOMPARE(coach->rows().size(), 1);

        f->trigger(coach->skin()->child<Button>("closeBtn"));
        QVERIFY(!menu->coachPopup());
    }

    void aRowIsTappedOnlyWhereTheTouchBegan_data()
    {
        QTest::addColumn<QPointF>("moved");
        QTest::addColumn<bool>("opens");
        QTest::newRow("in place") << QPointF(0, 0) << true;
        // Downward movement has a little slack, whereas one unit sideways or two units up already
        // cancels the tap.
        QTest::newRow("a little lower") << QPointF(0, 3) << true;
        QTest::newRow("one unit aside") << QPointF(1, 0) << false;
        QTest::newRow("higher") << QPointF(0, -2) << false;
        QTest::newRow("a drag that scrolls") << QPointF(0, 30) << false;
    }
    void aRowIsTappedOnlyWhereTheTouchBegan()
    {
        QFETCH(QPointF, moved);
        QFETCH(bool, opens);
        Menu *menu = makeMenu();
        menu->openCoach();
        f->advance(Global::TS_GAP + 0.1);
        f->settle();
        CoachPopup *coach = menu->coachPopup();
        f->trigger(coach->skin()->child<Button>("mathBtn"));
        f->settle();
        // Read before the press, because a drag scrolls the list and takes the row along.
        const QPointF at = f->stage.centreOf(coach->rows().at(0));
        f->stage.press(at);
        if (!moved.isNull())
            f->stage.move(at + moved / 2);
        // A moved finger passes through the midpoint first, so the list sees a drag in two steps;
        // the row "in place" gets a single move of no distance.
        f->stage.move(at + moved);
        f->stage.release(at + moved);
        QCOMPARE(f->modeChanges, opens ? QStringList{Mode::INTELLTUTORING} : QStringList());
        if (opens)
            QCOMPARE(f->modeObjects.first().value<IntellChapter>(),
                     (IntellChapter{"math", "math-c3", "math-c3-s2", "第三单元 测量"}));
    }

    void theListWaitsForTheRecord()
    {
        // Held before the menu exists, since the menu's own opening sends this request.
        const int hold = f->server->holdAnswer({devserver::Server::Api, "Userinfo.aspx", "sel"});
        Menu *menu = makeMenu("10001", false);
        QVERIFY(f->waitFor([&] { return f->server->isHolding(hold); }));
        menu->openCoach();
        // The drop has ended here, yet the list may not be requested, because the record is still
        // held.
        f->advance(Global::TS_GAP + 0.1);
        QVERIFY(menu->coachPopup()->isWaiting());
        QVERIFY(menu->coachPopup()->skin()->getChildByName("waitTxt")->visible());
        f->server->release(hold);
        f->settle();
        // Two rounds are needed: the first brings the record, whose arrival sends the list
        // request, and the second brings the list.
        f->settle();
        // Exactly one request: the end of the drop and the arrival of the record must not each
        // send their own.
        QCOMPARE(f->count("GetExercises.aspx Coach"), 1);
        QVERIFY(!menu->coachPopup()->isWaiting());
        QCOMPARE(menu->coachPopup()->rows().size(), 2);
    }

    void aCodeLeavesTheListEmpty_data()
    {
        QTest::addColumn<QString>("sid");
        QTest::addColumn<QStringList>("notices");
        QTest::newRow("608") << "608"
                             << QStringList{
                                    "暂无需要辅导章节，请前往使用自由练习模块以便系统捕获您的薄弱环节。"};
        // These two codes also leave the list without rows, but the pupil is told nothing.
        QTest::newRow("606 passes silently") << "606" << QStringList{};
        QTest::newRow("405 passes silently") << "405" << QStringList{};
    }
    void aCodeLeavesTheListEmpty()
    {
        QFETCH(QString, sid);
        QFETCH(QStringList, notices);
        Menu *menu = makeMenu();
        // The menu is settled by now and the popup not yet open, so this answer is in place before
        // the first list request.
        f->server->scriptAnswer({devserver::Server::Api, "GetExercises.aspx", "Coach"},
                                devserver::Answer::json({{"SID", sid}}));
        menu->openCoach();
        f->advance(Global::TS_GAP + 0.1);
        f->settle();
        QCOMPARE(f->overlay.noticeTexts(), notices);
        QVERIFY(menu->coachPopup()->rows().isEmpty());
    }

    // ---- the settings popup's exit and switch of account ------------------------------------

    void switchingAccountSignsThatPupilOutAtOnce()
    {
        Menu *menu = makeMenu();
        menu->openSetting();
        QVERIFY(menu->setting());
        // The argument picks the way out: 1 switches the account, 0 exits the app.
        menu->exitLogin(1);
        // These three checks run before the event loop turns again, so the popup, the record and
        // the mode must change without waiting for the server.
        QVERIFY(!menu->setting());
        QVERIFY(!Global::userinfo);
        QCOMPARE(f->modeChanges, QStringList{Mode::LOGIN});
        // On a transfer of its own, with the account it belongs to, not 2 s later on the channel.
        QVERIFY(f->waitFor([&] { return f->count("Exit.aspx") == 1; }));
        QVERIFY(!f->server->accounts().isSignedIn("10001"));
        const auto log = f->server->requestLog();
        for (const auto &r : log)
            if (r.page == "Exit.aspx")
                QCOMPARE(r.record.value("CardNo").toString(), QStringLiteral("10001"));
        // The next pupil's sign-in, on the channel meanwhile, is not touched by it.
        f->server->accounts().openSession("10002");
        // Changes the current card number as a new sign-in would. A sign-out sent late with the
        // current number would now hit the wrong pupil, which the 3 s below would bring to light.
        Global::cardNo = "10002";
        f->advance(3);
        QVERIFY(f->server->accounts().isSignedIn("10002"));
        QCOMPARE(f->count("Exit.aspx"), 1);
    }

    void exitingQuitsOnlyWhenSignedOut_data()
    {
        QTest::addColumn<bool>("ios");
        QTest::addColumn<QString>("sid");
        QTest::addColumn<int>("quits");
        QTest::addColumn<QStringList>("modes");
        // Code 103 confirms the sign-out and the app quits; with 201 it keeps running.
        QTest::newRow("Android, signed out") << false << "103" << 1 << QStringList{};
        QTest::newRow("Android, refused") << false << "201" << 0 << QStringList{};
        QTest::newRow("iOS switches instead") << true << "103" << 0 << QStringList{Mode::LOGIN};
    }
    void exitingQuitsOnlyWhenSignedOut()
    {
        QFETCH(bool, ios);
        QFETCH(QString, sid);
        QFETCH(int, quits);
        QFETCH(QStringList, modes);
        Global::isIOS = ios;
        Menu *menu = makeMenu();
        menu->openSetting();
        f->server->scriptAnswer({devserver::Server::Api, "Exit.aspx", {}},
                                devserver::Answer::json({{"SID", sid}}));
        menu->exitLogin(0);
        QVERIFY(f->waitFor([&] { return f->count("Exit.aspx") == 1; }));
        f->settle();
        QCOMPARE(f->quits, quits);
        QCOMPARE(f->modeChanges, modes);
        // On Android the popup stays open whatever the answer was; on iOS the switch of account
        // has closed it.
        QCOMPARE(menu->setting() != nullptr, !ios);
    }

    // ---- the first-run guide ------------------------------------------------------------------

    void theGuideShowsOncePerRun()
    {
        FileHandler::save(Guidance::ISTIP, QString());
        Menu *menu = makeMenu();
        QVERIFY(menu->guidance());
        QVERIFY(Global::isGuidance);
        // The guide makes the menu's skin untouchable while it is open, and closing it must give
        // the touches back.
        QVERIFY(!menu->skin()->touchable());
        f->advance(0.1);
        f->trigger(menu->guidance()->skin()->child<Button>("closeBtn"));
        QVERIFY(!menu->guidance());
        QVERIFY(menu->skin()->touchable());
        // A record loaded again after a profile save shows no guide, nor does the next menu.
        menu->userInfo()->getUserinfo();
        f->settle();
        QVERIFY(!menu->guidance());
        // Only the menu is replaced, while Global and the fixture live on, so this is still the
        // same run.
        menu->destroy();
        Menu *next = makeMenu();
        QVERIFY(!next->guidance());
    }

    void destroyReleasesTheModesPacks()
    {
        Menu *menu = makeMenu();
        // The popup is opened but the clock is not advanced, so destroy() meets it while it is
        // still dropping in.
        menu->openCoach();
        QPointer<Menu> screen(menu);
        menu->destroy();
        QVERIFY(!Global::MENU_SWF);
        QVERIFY(!Global::SET_SWF);
        QVERIFY(!Global::gevent().hasEventListener(Mode::SHOW_MSGTIP));
        f->advance(0.1);
        // A deferred deletion waits for its event to be delivered, so it is sent here by hand
        // before the QPointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!screen);
        QCOMPARE(f->stage.gpu()->numChildren(), 0);
    }
};

// Handing the suite out as a plain QObject keeps TestMenu local to this translation unit; the
// caller owns it.
std::unique_ptr<QObject> makeMenuTests()
{
    return std::make_unique<TestMenu>();
}

#include "tst_menu.moc"

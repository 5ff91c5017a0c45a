#include "AccountFixture.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "MEvent/ObjEvent.h"
#include "comm/Comm.h"
#include "comp/Setting.h"
#include "display/DropList.h"
#include "tool/FileHandler.h"
#include "tool/MusicBox.h"

#include "support/SuiteRunner.h"

#include "engine/display/Button.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using engine::display::Button;
using engine::display::Sprite;
using engine::display::TextField;

// The settings popup against the stand-in server.
class TestSetting : public QObject
{
    Q_OBJECT

    std::unique_ptr<AccountFixture> f;
    // Raised events in their order, as the event type, followed by a space and the payload if
    // there is one: "exitLogin 1".
    QStringList events;

    // The popup of a signed-in pupil over the menu's packs, dropped in and loaded.
    Setting *makeSetting(const QString &cardNo = "10001", const QJsonObject &changes = {})
    {
        f->signIn(cardNo);
        // The record the menu's user panel holds already, for a pupil with a profile.
        if (cardNo == "10001") {
            // Just the profile, without the stats that the server's own answer may add; the popup
            // loads the record again when it opens.
            QJsonObject r = f->server->content().demoAccounts().at(0).toObject().value("profile").toObject();
            r.insert("SID", "104");
            // The changes come last and so win over both the profile and the SID.
            for (auto it = changes.begin(); it != changes.end(); ++it)
                r.insert(it.key(), it.value());
            Global::userinfo = r;
        }
        // The menu's skin is not shown here and is disposed of at once; the popup's own pack has
        // to be loaded for the next line.
        f->menuSkin()->dispose();
        auto *setting = new Setting(Global::SET_SWF->createSprite("spr_setting"));
        for (const QString &type : {Mode::CLOSE, Mode::SAVE_SUCC, Mode::EXIT_LOGIN})
            setting->addEventListener(type, [this, type](engine::display::Event &e) {
                // ObjEvent::from() gives null for an event without an object, so the pointer is
                // tested before the payload is read. The type is captured by value because the
                // loop variable is gone when the event arrives.
                const ObjEvent *o = ObjEvent::from(e);
                events << (o && o->obj.isValid() ? type + ' ' + o->obj.toString() : type);
            });
        // The listeners are already attached at this point, so an event raised during the opening
        // would be recorded too.
        f->stage.gpu()->addChild(setting);
        f->advance(Global::TS_GAP + 0.1);
        // The load is a chain of up to three requests (record, grades, editions), the next one
        // going out when the last is answered, so a single round would not reach its end.
        for (int i = 0; i < 3; ++i)
            f->settle();
        return setting;
    }
    static QString text(Setting *s, const char *name) { return s->field(name)->text(); }
    // Picks a row of the open pick list by a tap on its text.
    void pick(Setting *s, const QString &name)
    {
        // The list slides open; a tap before it has come to rest could miss the row.
        f->advance(DropList::SLIDE_SECONDS);
        for (Sprite *row : s->dropList()->rows()) {
            if (row->child<TextField>("item_text")->text() == name) {
                f->tap(row->child<TextField>("item_text"));
                return;
            }
        }
        // QFAIL marks the case as failed but returns from pick() alone, so the caller's remaining
        // lines still run.
        QFAIL(qPrintable("no row " + name));
    }

private slots:
    void init()
    {
        f = std::make_unique<AccountFixture>();
        // QTest uses one TestSetting object for the whole suite, so the events of the previous
        // case would otherwise still be in the list.
        events.clear();
    }
    void cleanup() { f.reset(); }

    void loadsTheRecordThenTheListsAndFills()
    {
        Setting *s = makeSetting();
        const QStringList asked = f->requests();
        // The order matters as well as the set: editions depend on the grade, which comes from the
        // record and the list of grades. The parentheses around the list keep the macro from
        // splitting it at its commas.
        QCOMPARE(asked, (QStringList{"Userinfo.aspx sel", "StudentSetting.aspx getGrade",
                                     "StudentSetting.aspx getVersion"}));
        // The popup's own load keeps the record as received (server names).
        QCOMPARE(Global::userinfo->value("ChineseName").toString(), QStringLiteral("人教版"));
        QCOMPARE(text(s, "nameTxt"), QStringLiteral("王小明"));
        QCOMPARE(text(s, "sexTxt"), QStringLiteral("男"));
        QCOMPARE(text(s, "nickTxt"), QStringLiteral("小明"));
        QCOMPARE(text(s, "ageTxt"), QStringLiteral("9"));
        QCOMPARE(text(s, "gradeTxt"), QStringLiteral("三年级"));
        QCOMPARE(text(s, "levelTxt"), QStringLiteral("LV.12"));
        QCOMPARE(text(s, "goldTxt"), QStringLiteral("15000"));
        // A five-digit amount still fits at this size, whereas the long edition name checked at
        // the end must be set at 23 or less.
        QCOMPARE(s->field("goldTxt")->fontSize(), 28.0);
        QCOMPARE(text(s, "scoreTxt"), QStringLiteral("320"));
        QCOMPARE(text(s, "pnameTxt"), QStringLiteral("王大明"));
        QCOMPARE(text(s, "phonenumTxt"), QStringLiteral("13800000000"));
        // Shown in the display form although the record in Global holds the short server name; the
        // conversion is done for the field and not written back.
        QCOMPARE(text(s, "chineseTxt"), QStringLiteral("人民教育出版社（旧版）"));
        QCOMPARE(text(s, "mathTxt"), QStringLiteral("人民教育出版社（新版）"));
        QCOMPARE(text(s, "englishTxt"), QStringLiteral("人民教育出版社（PEP）（三年级起点）（旧版）"));
        // The parent's sex comes from the device: "男" when nothing is stored, and then stored.
        QCOMPARE(text(s, "psexTxt"), QStringLiteral("男"));
        QCOMPARE(FileHandler::load(Setting::PARENT_GENDER), QStringLiteral("男"));
        QCOMPARE(s->photoIndex(), 1);
        QCOMPARE(s->field("chineseTxt")->fontSize() <= 23, true);
    }

    void anAccountWithoutAProfileStartsFromTheGrades()
    {
        // The menu sets this flag for an account without a profile; no menu exists here, so the
        // case sets it itself.
        Global::is_init = true;
        Setting *s = makeSetting("10002");
        // The flag skips the record request, and without a chosen grade there is nothing to ask
        // editions for.
        QCOMPARE(f->requests(), QStringList{"StudentSetting.aspx getGrade"});
        // Unfilled fields show their prompt text, which the save also treats as no input.
        QCOMPARE(text(s, "nameTxt"), Mode::NAME_NULL);
        QCOMPARE(text(s, "chineseTxt"), Mode::CHINESE_NULL);
        // Without a record the popup does not close.
        f->trigger(s->skin()->child<Button>("closeBtn"));
        QCOMPARE(f->overlay.noticeTexts(), QStringList{Setting::NO_RECORD});
        // The refused close must not raise CLOSE either, or the menu would drop the popup.
        QVERIFY(events.isEmpty());
    }

    void returnIdAndName_data()
    {
        QTest::addColumn<QJsonArray>("list");
        QTest::addColumn<bool>("arrived");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("idOfName");
        QTest::addColumn<QString>("nameOfId");
        // Two entries share a name but not an id, to show which one a lookup by name takes.
        const QJsonArray two{QJsonObject{{"id", "a"}, {"name", "一年级"}},
                             QJsonObject{{"id", "b"}, {"name", "一年级"}}};
        // By name the first match wins, giving "a"; by id the second entry is found as well.
        QTest::newRow("the first of two alike") << two << true << "一年级"
                                                << "b"
                                                << "a"
                                                << "一年级";
        // A filled list without a match still answers NO_ID to a name; NO_EDITION is kept for a
        // list that is empty.
        QTest::newRow("no such name, no such id") << two << true << "九年级"
                                                  << "z" << Setting::NO_ID << "";
        QTest::newRow("an empty list") << QJsonArray() << true << "x"
                                       << "y" << Setting::NO_ID << Setting::NO_EDITION;
        QTest::newRow("not arrived") << QJsonArray() << false << "x"
                                     << "y"
                                     << ""
                                     << "";
    }
    void returnIdAndName()
    {
        QFETCH(QJsonArray, list);
        QFETCH(bool, arrived);
        QFETCH(QString, name);
        QFETCH(QString, id);
        QFETCH(QString, idOfName);
        QFETCH(QString, nameOfId);
        // An optional tells a list that has not arrived from one that arrived empty, and the two
        // lookups answer these differently.
        const std::optional<QJsonArray> l = arrived ? std::optional<QJsonArray>(list) : std::nullopt;
        QCOMPARE(Setting::returnID(l, name), idOfName);
        QCOMPARE(Setting::returnName(l, id), nameOfId);
    }

    void theSaveChecksTheFieldsInOrder_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<int>("page");
        // A row spoils one field and leaves the others as loaded, so the notice can come from that
        // field alone. The page is the one that must be showing after the save.
        QTest::newRow("no name") << "nameTxt"
                                 << "" << Mode::NAME_NULL << 1;
        // The prompt typed in as a value counts as missing, because an untouched field holds the
        // same text.
        QTest::newRow("the nickname's prompt") << "nickTxt" << Mode::NICK_NULL << Mode::NICK_NULL << 1;
        QTest::newRow("no age") << "ageTxt"
                                << "" << Mode::AGE_NULL << 1;
        // The age must consist of plain digits throughout: a Chinese numeral is refused, and so
        // are "12岁" and "1a", where digits come first.
        QTest::newRow("an age in Chinese") << "ageTxt"
                                           << "十二" << Setting::BAD_AGE << 1;
        QTest::newRow("an age with a unit") << "ageTxt"
                                            << "12岁" << Setting::BAD_AGE << 1;
        QTest::newRow("an age with a letter") << "ageTxt"
                                              << "1a" << Setting::BAD_AGE << 1;
        // A missing parent name brings up page 2, where its field is; the missing phone in the
        // next row gives its notice without turning the page.
        QTest::newRow("no parent name turns the page") << "pnameTxt"
                                                       << "" << Mode::PARENT_NAME_NULL << 2;
        QTest::newRow("no parent phone keeps it") << "phonenumTxt"
                                                  << "" << Mode::PARENT_PHONE_NULL << 1;
        QTest::newRow("all filled, age 12") << "ageTxt"
                                            << "12"
                                            << "" << 1;
    }
    void theSaveChecksTheFieldsInOrder()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, notice);
        QFETCH(int, page);
        Setting *s = makeSetting();
        // The parent's fields are on page 2, which must be showing before they can be typed into.
        if (field == "pnameTxt" || field == "phonenumTxt")
            s->showPage(2);
        f->type(s->field(field), value);
        QCOMPARE(f->textRequests.size(), 1);
        // The input is limited to 11 characters whichever of these fields is tapped.
        QCOMPARE(f->textRequests.last().maxChars, 11);
        QCOMPARE(text(s, field.toLatin1()), value);
        // Back to page 1, so that a page 2 seen after the save was turned to by the save itself.
        if (field == "pnameTxt" || field == "phonenumTxt")
            s->showPage(1);
        // Counted beforehand, so the check below measures what this one tap sends: one request if
        // the fields pass, none if a notice is shown.
        const int saves = f->count("Userinfo.aspx add");
        f->trigger(s->skin()->child<Button>("saveBtn"));
        f->settle();
        QCOMPARE(f->overlay.noticeTexts(), notice.isEmpty() ? QStringList() : QStringList{notice});
        QCOMPARE(s->skin()->getChildByName("infoPanel2")->visible(), page == 2);
        QCOMPARE(f->count("Userinfo.aspx add"), saves + (notice.isEmpty() ? 1 : 0));
        // SAVE_SUCC belongs to a save the server accepted; a refused check raises no event.
        QCOMPARE(events, notice.isEmpty() ? QStringList{Mode::SAVE_SUCC} : QStringList());
    }

    void aSaveSendsTheProfileAndTheAvatar()
    {
        // The popup reloads the record on opening, so the changed avatar must be in the server's
        // answer as well as in the record Global already holds.
        answerRecordWith({{"ImgId", "5"}});
        Setting *s = makeSetting("10001", {{"ImgId", "5"}});
        // Avatar numbers end at 3, so the 5 from the record is brought down to 3.
        QCOMPARE(s->photoIndex(), 3);
        s->showPage(2);
        f->tap(s->field("psexTxt"));
        pick(s, Setting::FEMALE);
        QCOMPARE(text(s, "psexTxt"), Setting::FEMALE);
        f->trigger(s->skin()->child<Button>("saveBtn"));
        f->settle();
        QCOMPARE(events, QStringList{Mode::SAVE_SUCC});
        QVERIFY(!Global::is_init);
        QCOMPARE(FileHandler::load(Setting::PARENT_GENDER), Setting::FEMALE);
        QJsonObject sent;
        // No break in the loop: the last matching entry stays in `sent`.
        for (const auto &r : f->server->requestLog())
            if (r.selector == "add")
                sent = r.record;
        // The corrected number is what gets saved, not the 5 that was loaded.
        QCOMPARE(sent.value("ImgId").toString(), QStringLiteral("3"));
        // Sexes travel as numbers: the pupil's 男 as 1, the picked FEMALE as 0.
        QCOMPARE(sent.value("Gender").toInt(), 1);
        QCOMPARE(sent.value("ParentGender").toInt(), 0);
        QCOMPARE(sent.value("Age").toString(), QStringLiteral("9"));
        // Grade and edition are sent as ids, though the fields show names; the save looks the
        // names up in the loaded lists.
        QCOMPARE(sent.value("Grade").toString(), QStringLiteral("6a000000-0000-4000-8000-000000000003"));
        QCOMPARE(sent.value("Chinese").toString(), QStringLiteral("c0000000-0000-4000-8000-000000000001"));
        QCOMPARE(sent.value("pk_parent").toString(), QStringLiteral("9a000000-0000-4000-8000-000000000001"));
        // Checks the account itself, so the request was not merely sent but also stored.
        QCOMPARE(f->server->accounts().find("10001")->profile.value("ImgId").toString(), QStringLiteral("3"));
    }

    void aGradeWithoutAnEnglishEdition()
    {
        Setting *s = makeSetting();
        // Scripted after the popup has loaded, so it answers the request caused by picking another
        // grade. The English list is absent from it and the math list is empty, two ways of
        // offering no edition.
        f->server->scriptAnswer(
            {devserver::Server::Api, "StudentSetting.aspx", "getVersion"},
            devserver::Answer::json(
                {{"chineseList", QJsonArray{QJsonObject{{"id", "c0000000-0000-4000-8000-000000000002"},
                                                        {"name", "苏教版"}}}},
                 {"mathList", QJsonArray{}}}));
        f->tap(s->field("gradeTxt"));
        QVERIFY(s->dropList()->isOpen());
        QCOMPARE(s->dropList()->rows().size(), 6);
        // Picking a grade asks for its editions; the settle() that follows waits for them.
        pick(s, "一年级");
        f->settle();
        QCOMPARE(text(s, "gradeTxt"), QStringLiteral("一年级"));
        const auto log = f->server->requestLog();
        // The last request must carry the id of the grade just picked, not that of the grade in
        // the record.
        QCOMPARE(log.last().record.value("pk_Grade").toString(),
                 QStringLiteral("6a000000-0000-4000-8000-000000000001"));
        // A list the answer lacks, and an empty one, have no edition; the record's own id is not there.
        QCOMPARE(text(s, "englishTxt"), Setting::NO_EDITION);
        QCOMPARE(text(s, "mathTxt"), Setting::NO_EDITION);
        // The Chinese list has arrived but lacks the edition of the record, so the field falls
        // back to its prompt, not to NO_EDITION.
        QCOMPARE(text(s, "chineseTxt"), Mode::CHINESE_NULL);
        // The empty list's field opens nothing.
        f->trigger(s->skin()->child<Button>("rightBtn"));
        f->tap(s->field("englishTxt"));
        QVERIFY(!s->dropList()->isOpen());
        f->tap(s->field("chineseTxt"));
        // The list offers display names: the server's 苏教版 appears under this longer one and is
        // sent back by its id.
        pick(s, "江苏教育出版社（旧版）");
        f->trigger(s->skin()->child<Button>("saveBtn"));
        f->settle();
        QJsonObject sent;
        for (const auto &r : f->server->requestLog())
            if (r.selector == "add")
                sent = r.record;
        // A subject without an edition does not stop the save; NO_ID is sent in its place.
        QCOMPARE(sent.value("English").toString(), Setting::NO_ID);
        QCOMPARE(sent.value("Chinese").toString(), QStringLiteral("c0000000-0000-4000-8000-000000000002"));
    }

    void theAvatarPicker()
    {
        Setting *s = makeSetting();
        f->trigger(s->skin()->child<Button>("infoPanel1.changeBtn"));
        Sprite *panel = s->photoPanel();
        QVERIFY(panel);
        // The popup beneath takes no touches while the picker is open, and gets them back when it
        // closes.
        QVERIFY(!s->skin()->touchable());
        auto *photo = panel->child<engine::display::MovieClip>("photoMc");
        // The picker opens on the pupil's present avatar; frames count from 0.
        QCOMPARE(photo->currentFrame(), 1);
        f->trigger(panel->child<Button>("leftBtn"));
        QCOMPARE(photo->currentFrame(), 0);
        QVERIFY(!panel->child<Button>("leftBtn")->enabled());
        // Three steps lead from frame 0 to the last one, 3; the fourth press has to change
        // nothing.
        for (int i = 0; i < 4; ++i)
            f->trigger(panel->child<Button>("rightBtn"));
        QCOMPARE(photo->currentFrame(), 3);
        QVERIFY(!panel->child<Button>("rightBtn")->enabled());
        // A tap on the picture takes it over and closes the picker.
        f->tap(photo);
        QVERIFY(!s->photoPanel());
        QVERIFY(s->skin()->touchable());
        QCOMPARE(s->photoIndex(), 3);
        QCOMPARE(s->skin()->child<engine::display::MovieClip>("infoPanel1.photoMc1")->currentFrame(), 3);
    }

    void theVolumeSliders()
    {
        Setting *s = makeSetting();
        s->showSystemTab();
        QVERIFY(s->skin()->getChildByName("bgMusic")->visible());
        QVERIFY(!s->skin()->getChildByName("saveBtn")->visible());
        auto *slider = s->skin()->child<Sprite>("effMusic");
        auto *knob = slider->child<Button>("ballBtn");
        // The starting point is kept, since both moves below are measured from it and not from one
        // another.
        const QPointF from = f->stage.centreOf(knob);
        // Halfway along the track, and then far past its end.
        const double scale = s->skin()->scaleX();
        f->stage.press(from);
        // The track is 855 units long in the skin's own measure, while the finger moves in stage
        // units, hence the scale.
        f->stage.move(from - QPointF((855.0 / 2) * scale, 0));
        // The knob started at 805 and moved 427.5 to the left, which leaves 377.5.
        QCOMPARE(knob->x(), 855.0 / 2 - 50);
        // The volume follows x plus 50 along the track: 427.5 of 855 is half, and half of the top
        // value 0.3 is 0.15.
        QVERIFY(qAbs(MusicBox::getInstance()->volume() - 0.15) < 1e-9);
        // 500 units to the right of the start is past the end of the track; the knob stops at
        // KNOB_MAX, the bar is full and the volume is 0.3.
        f->stage.move(from + QPointF(500 * scale, 0));
        f->stage.release(from + QPointF(500 * scale, 0));
        QCOMPARE(knob->x(), Setting::KNOB_MAX);
        QCOMPARE(slider->getChildByName("proBar")->width(), 855.0);
        QVERIFY(qAbs(MusicBox::getInstance()->volume() - 0.3) < 1e-9);
    }

    void exitAndSwitchAreRaised()
    {
        Setting *s = makeSetting();
        s->showSystemTab();
        f->trigger(s->skin()->child<Button>("switchBtn"));
        f->trigger(s->skin()->child<Button>("exitBtn"));
        // The popup raises the choice and leaves acting on it to its listener. The payloads are
        // the values Menu::exitLogin() takes: 1 to switch, 0 to exit.
        QCOMPARE(events, (QStringList{"exitLogin 1", "exitLogin 0"}));
    }

    void closingBeforeAnyListReleasesIt()
    {
        f->signIn("10001");
        f->menuSkin()->dispose();
        const int hold = f->server->holdAnswer({devserver::Server::Api, "Userinfo.aspx", "sel"});
        // Built by hand because makeSetting() would wait for the record this case is holding back.
        QPointer<Setting> s = new Setting(Global::SET_SWF->createSprite("spr_setting"));
        f->stage.gpu()->addChild(s);
        f->advance(Global::TS_GAP + 0.1);
        // Makes sure the request has reached the server, so that destroy() really happens between
        // question and answer.
        QVERIFY(f->waitFor([&] { return f->server->isHolding(hold); }));
        s->destroy();
        // The answer now arrives for a popup that has been destroyed, and must neither reach it
        // nor keep it alive.
        f->server->release(hold);
        f->settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!s);
        // The dispatcher in Global outlives the popup, so a listener left there would be called
        // for an object already deleted.
        QVERIFY(!Global::gevent().hasEventListener("focusOut"));
    }

private:
    void answerRecordWith(const QJsonObject &changes)
    {
        QJsonObject r = f->server->content().demoAccounts().at(0).toObject().value("profile").toObject();
        r.insert("SID", "104");
        // A scripted answer replaces the server's own, so the parent's key is added by hand; the
        // save sends it back and the case checks it.
        r.insert("pk_parent", "9a000000-0000-4000-8000-000000000001");
        for (auto it = changes.begin(); it != changes.end(); ++it)
            r.insert(it.key(), it.value());
        f->server->scriptAnswer({devserver::Server::Api, "Userinfo.aspx", "sel"}, devserver::Answer::json(r));
    }
};

// The suite is passed on as a QObject owned by the caller, so TestSetting need not appear in a
// header.
std::unique_ptr<QObject> makeSettingTests()
{
    return std::make_unique<TestSetting>();
}

#include "tst_setting.moc"

/*
 * Runs the login screen against the fixture's server, from the remembered account through signing
 * in, registering and the agreement to the delayed configuration fetch. Tests first save stored
 * values, set globals or script answers, then call makeLogin(), because the screen takes up its
 * remembered account when it is built. Fields are filled through the fixture's text input, buttons
 * are triggered, and settle() or waitFor() lets the server's answers come in. Results are read
 * from the skin's parts, the overlay's notices, the recorded mode changes, the stored values and
 * the server's request log. Global::config decides whether the configuration is fetched at all, so
 * init() fills it and some tests reset it.
 */
#include "AccountFixture.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "comm/Comm.h"
#include "comp/Login.h"
#include "tool/FileHandler.h"

#include "PasswordHash.h"

#include "support/SuiteRunner.h"

#include "engine/display/Button.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QTest>

using engine::display::Sprite;
using engine::display::TextField;

// The login and registration screen against the stand-in server.
class TestLogin : public QObject
{
    Q_OBJECT

    std::unique_ptr<AccountFixture> f;

    // Time is moved past TS_GAP, so the screen is settled when a test touches it. That time also
    // counts towards the configuration delay when Global::config was reset beforehand.
    Login *makeLogin()
    {
        auto *login = new Login(f->loginSkin());
        f->stage.gpu()->addChild(login);
        f->advance(Global::TS_GAP + 0.1);
        return login;
    }
    // The path is dotted from the skin's root, such as "spr_loginPanel.tipTxt". T defaults to
    // TextField; buttons and sprites must name their type.
    template <typename T = TextField> T *part(Login *login, const QString &path)
    {
        return login->skin()->child<T>(path);
    }
    TextField *loginField(Login *l, const char *name)
    {
        return part(l, QStringLiteral("spr_loginPanel.%1").arg(name));
    }
    TextField *registerField(Login *l, const char *name)
    {
        return part(l, QStringLiteral("spr_registerPanel.%1").arg(name));
    }
    // The last request of that page and operation that reached the server.
    QJsonObject lastRecord(const QString &page, const QString &selector = {})
    {
        // The log is copied into a local, so both iterators belong to the same container. It is
        // walked from the newest entry back, and an empty selector accepts any operation of the
        // page.
        const auto log = f->server->requestLog();
        for (auto it = log.crbegin(); it != log.crend(); ++it)
            if (it->page == page && (selector.isEmpty() || it->selector == selector))
                return it->record;
        // With no match the record is empty, so reading a field from it gives an empty string and
        // the comparison in the test fails.
        return {};
    }

private slots:
    void init()
    {
        f = std::make_unique<AccountFixture>();
        // The configuration is held already unless a test asks for the first showing.
        Global::config = QJsonObject{};
    }
    void cleanup() { f.reset(); }

    void startsAsTheSkinSaysWithTheRememberedAccount()
    {
        // Both values must be stored before makeLogin(), as the fields are filled from them during
        // construction.
        FileHandler::save("userName", "10001");
        FileHandler::save("passWord", "12345678");
        Login *login = makeLogin();
        // The screen publishes the scale of its skin as the global scale, which the registration
        // note is later checked against.
        QCOMPARE(Global::UI_SCALE, login->skin()->scaleY());
        QCOMPARE(loginField(login, "inputUserName")->text(), QStringLiteral("10001"));
        // The password is held apart; its field shows only the mask.
        QCOMPARE(loginField(login, "inputPassWord")->text(), QStringLiteral("********"));
        QCOMPARE(login->signInPassword(), QStringLiteral("12345678"));
        QCOMPARE(part(login, "spr_loginPanel.tipTxt")->text(), QStringLiteral("请登陆！"));
        QCOMPARE(part(login, "spr_loginPanel.versionTxt")->text(),
                 QStringLiteral("小学版  当前版本：0.0.4.8"));
        QCOMPARE(part(login, "spr_loginPanel.versionTxt")->x(), 520.0);
        QVERIFY(!part<Sprite>(login, "spr_registerPanel")->visible());
        // The agreement starts unticked, so a registration needs one tap on it.
        QVERIFY(!part<engine::display::DisplayObject>(login, "spr_registerPanel.agreeBtn.right")->visible());
        QVERIFY(part<engine::display::Button>(login, "closeBtn")->visible());
        // The prompts of the registration fields are the texts the checks compare against.
        QCOMPARE(registerField(login, "registerUserName")->text(), Login::USER_PROMPT);
        QCOMPARE(registerField(login, "registerPassWord")->text(), Login::PASSWORD_PROMPT);
        QCOMPARE(registerField(login, "registerPassWord1")->text(), Login::PASSWORD_PROMPT);
    }

    void aFieldOpensTheTextInputOverItself()
    {
        // Only the password is remembered here, so the name field shows its prompt while the
        // password field shows three asterisks for "abc".
        FileHandler::save("passWord", "abc");
        Login *login = makeLogin();
        TextField *name = loginField(login, "inputUserName");
        f->press(name);
        // The field hides while the text input lies over it, so that the text is not seen twice.
        QVERIFY(!name->visible());
        QCOMPARE(f->textRequests.size(), 1);
        const TextInputRequest r = f->textRequests.last();
        QCOMPARE(r.maxChars, 22);
        QVERIFY(!r.displayAsPassword);
        // The input is opened with the field's shown text, here the prompt.
        QCOMPARE(r.text, Login::USER_PROMPT);
        // The expected rectangle starts from the field's own box at (0, 0) and is converted to
        // overlay coordinates, so the stage's scaling is part of the comparison.
        QCOMPARE(r.rect(), engine::display::Stage::overlayRectOf(
                               name, QRectF(0, 0, name->boxWidth(), name->boxHeight())));
        // "focusOut" carries the entered text and ends the input. An empty text brings the prompt
        // back instead of leaving the field blank.
        Global::dispatchEvent("focusOut", QString());
        QVERIFY(name->visible());
        QCOMPARE(name->text(), Login::USER_PROMPT);

        TextField *password = loginField(login, "inputPassWord");
        f->press(password);
        QVERIFY(f->textRequests.last().displayAsPassword);
        QCOMPARE(f->textRequests.last().text, QStringLiteral("***"));
    }

    // A remembered password survives its field being touched and left, whatever its length.
    void leavingAMaskedFieldKeepsThePassword_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("eight characters") << "12345678";
        QTest::newRow("three characters") << "abc";
        QTest::newRow("six characters") << "abcdef";
    }
    void leavingAMaskedFieldKeepsThePassword()
    {
        QFETCH(QString, password);
        FileHandler::save("passWord", password);
        Login *login = makeLogin();
        TextField *field = loginField(login, "inputPassWord");
        // The field opens with its mask, and is left with it unchanged.
        const QString mask = Login::maskOf(password);
        // The mask comes back as if the user had typed it. For "abc" that is "***", which must be
        // taken as "unchanged" and not stored as a new three-character password.
        f->type(field, mask);
        QCOMPARE(f->textRequests.last().text, mask);
        QCOMPARE(login->signInPassword(), password);
        QCOMPARE(FileHandler::load("passWord"), password);
        QCOMPARE(field->text(), mask);

        // Left empty: the prompt shows, the password stays in force and remembered.
        f->type(field, QString());
        QCOMPARE(field->text(), Login::PASSWORD_PROMPT);
        QCOMPARE(login->signInPassword(), password);
        QCOMPARE(FileHandler::load("passWord"), password);

        // A new text, even one full of asterisks, is the new password.
        f->type(field, "ab******");
        // This text has eight characters and ends like a mask, but it equals no mask of the
        // password in force, so it replaces it both in memory and in storage.
        QCOMPARE(login->signInPassword(), QStringLiteral("ab******"));
        QCOMPARE(FileHandler::load("passWord"), QStringLiteral("ab******"));
        QCOMPARE(field->text(), QStringLiteral("********"));
    }

    void signInChecksInTheirOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("menu");
        QTest::newRow("no name") << ""
                                 << "123456"
                                 << "用户名不能为空" << false;
        // With both missing only the name is reported: the checks stop at the first failure.
        QTest::newRow("no name, no password") << ""
                                              << ""
                                              << "用户名不能为空" << false;
        QTest::newRow("no password") << "10001"
                                     << ""
                                     << "密码不能为空" << false;
        // The account and its form are right, so this row gets past the local checks, and the
        // refusal comes as the server's answer.
        QTest::newRow("a wrong password") << "10001"
                                          << "654321"
                                          << "账号不存在或密码错误" << false;
        QTest::newRow("right") << "10001"
                               << "123456"
                               << "" << true;
    }
    void signInChecksInTheirOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, notice);
        QFETCH(bool, menu);
        Login *login = makeLogin();
        // An empty value is not typed at all. The field then still shows its prompt, and the
        // screen must treat that prompt as no input.
        if (!name.isEmpty())
            f->type(loginField(login, "inputUserName"), name);
        if (!password.isEmpty())
            f->type(loginField(login, "inputPassWord"), password);
        // Stored before the button is pressed, so that the request has an unusable session id to
        // replace.
        FileHandler::save("sessionId", "short");
        f->trigger(part<engine::display::Button>(login, "spr_loginPanel.loginBtn"));
        f->settle();
        QCOMPARE(f->overlay.noticeTexts(), notice.isEmpty() ? QStringList() : QStringList{notice});
        QCOMPARE(f->modeChanges, menu ? QStringList{Mode::MENU} : QStringList());
        // A missing name or password is caught on the device: no request goes out, and there is no
        // record to look at below.
        if (name.isEmpty() || password.isEmpty()) {
            QCOMPARE(f->count("Login.aspx"), 0);
            return;
        }
        // The name tried is the account, answer or not; a session id that is no GUID is not sent.
        QCOMPARE(Global::cardNo, name);
        const QJsonObject sent = lastRecord("Login.aspx");
        QCOMPARE(sent.value("PhoneNum").toString(), name);
        QCOMPARE(sent.value("SessionId").toString(), Login::NO_SESSION);
        // A successful sign-in replaces "short" with the session id it was given: 32 hex digits
        // and 4 hyphens make the 36 characters of a GUID.
        if (menu)
            QCOMPARE(FileHandler::load("sessionId").size(), 36);
    }

    // `ticks` is the number of taps on the agreement box, and `sent` says whether the request
    // should reach the server. The rows break one rule at a time, except where two are broken to
    // show which is reported first.
    void registrationChecksInTheirOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("sent");
        const QString name = Mode::USERNAME_NOT_RULES, pw = Mode::PASSWORD_NOT_RULES;
        QTest::newRow("no name") << ""
                                 << "abc123"
                                 << "abc123" << 1 << Mode::USERNAME_NULL << false;
        QTest::newRow("an underscore") << "abc_123"
                                       << "abc123"
                                       << "abc123" << 1 << name << false;
        // Five characters are too few and thirteen too many, and both are stopped before sending.
        // The six-character names further down pass the length check.
        QTest::newRow("five characters") << "abcde"
                                         << "abc123"
                                         << "abc123" << 1 << name << false;
        QTest::newRow("thirteen characters") << "abcdefghijklm"
                                             << "abc123"
                                             << "abc123" << 1 << name << false;
        // A space and Chinese pass the name's character rule here; the server has the last word.
        QTest::newRow("a space") << "abc 123"
                                 << "abc123"
                                 << "abc123" << 1 << name << true;
        QTest::newRow("six Chinese characters") << "小明小红小刚"
                                                << "abc123"
                                                << "abc123" << 1 << name << true;
        QTest::newRow("no password") << "pupil01"
                                     << ""
                                     << "abc123" << 1 << Mode::PASSWORD_NULL << false;
        QTest::newRow("a refused character") << "pupil01"
                                             << "abc-123"
                                             << "abc-123" << 1 << pw << false;
        // Two rules are broken: the password is short and the confirmation is missing. The missing
        // confirmation is reported, so empty fields are checked before the password's form; the
        // next row fills it in and gets the form notice.
        QTest::newRow("short, no confirmation") << "pupil01"
                                                << "abcde"
                                                << "" << 1 << Mode::PASSWORD_NULL << false;
        QTest::newRow("short, confirmed") << "pupil01"
                                          << "abcde"
                                          << "abcde" << 1 << pw << false;
        // Twenty-one characters are one more than the twenty letters up to "t", and are refused
        // even though both entries agree.
        QTest::newRow("twenty-one characters") << "pupil01"
                                               << "abcdefghijklmnopqrstu"
                                               << "abcdefghijklmnopqrstu" << 1 << pw << false;
        QTest::newRow("different") << "pupil01"
                                   << "abc123"
                                   << "abc124" << 1 << Mode::PASSWORD_DIFF << false;
        QTest::newRow("not ticked") << "pupil01"
                                    << "abc123"
                                    << "abc123" << 0 << Mode::AGREEMENT << false;
        // The second tap takes the tick away again, so the result is the same as for no tap.
        QTest::newRow("ticked twice") << "pupil01"
                                      << "abc123"
                                      << "abc123" << 2 << Mode::AGREEMENT << false;
        // The notice is left empty here because it is the server's own message, filled in by the
        // test body for this row.
        QTest::newRow("taken") << "10001x"
                               << "abc123"
                               << "abc123" << 1 << "" << true;
    }
    void registrationChecksInTheirOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(int, ticks);
        QFETCH(QString, notice);
        QFETCH(bool, sent);
        Login *login = makeLogin();
        f->trigger(part<engine::display::Button>(login, "spr_loginPanel.switchRegister"));
        QVERIFY(part<Sprite>(login, "spr_registerPanel")->visible());
        if (!name.isEmpty())
            f->type(registerField(login, "registerUserName"), name);
        if (!password.isEmpty())
            f->type(registerField(login, "registerPassWord"), password);
        if (!confirm.isEmpty())
            f->type(registerField(login, "registerPassWord1"), confirm);
        // The confirmation is masked like the password: "abc124" shows as six asterisks, and an
        // untouched field keeps its prompt.
        QCOMPARE(registerField(login, "registerPassWord1")->text(),
                 confirm.isEmpty() ? Login::PASSWORD_PROMPT : Login::maskOf(confirm));
        for (int i = 0; i < ticks; ++i)
            f->tap(part<engine::display::DisplayObject>(login, "spr_registerPanel.agreeBtn"));
        // The account is added only for this row and before the request, so the name is already
        // taken when the server looks. Its password differs from the typed one, so the refusal
        // rests on the name alone. The tag is compared as text, not as a pointer.
        if (QTest::currentDataTag() == QLatin1String("taken"))
            f->server->accounts().add(name, devserver::PasswordHash::make("secret1"));
        f->trigger(part<engine::display::Button>(login, "spr_registerPanel.registerBtn"));
        f->settle();
        // "zc" is the operation counted on the page. Rows refused on the device must leave the
        // count at 0, which tells them apart from rows where the server gives the same notice.
        QCOMPARE(f->count("Userinfo.aspx zc"), sent ? 1 : 0);
        if (QTest::currentDataTag() == QLatin1String("taken"))
            notice = QStringLiteral("账号已存在");
        QCOMPARE(f->overlay.noticeTexts(), QStringList{notice});
        // No row here ends in a new account, so the success note must not appear.
        QVERIFY(!login->registerSucc());
        // The name travels exactly as typed, including its space or Chinese characters.
        if (sent)
            QCOMPARE(lastRecord("Userinfo.aspx", "zc").value("CardNo").toString(), name);
    }

    void aRegistrationShowsItsNoteAndTheNameNextTime()
    {
        Login *login = makeLogin();
        f->trigger(part<engine::display::Button>(login, "spr_loginPanel.switchRegister"));
        f->type(registerField(login, "registerUserName"), "newpupil01");
        f->type(registerField(login, "registerPassWord"), "abc123");
        f->type(registerField(login, "registerPassWord1"), "abc123");
        f->tap(part<engine::display::DisplayObject>(login, "spr_registerPanel.agreeBtn"));
        f->trigger(part<engine::display::Button>(login, "spr_registerPanel.registerBtn"));
        // The answer has to be handled before any check below, so the result of settle() is
        // checked too.
        QVERIFY(f->settle());
        QVERIFY(f->overlay.notices.isEmpty());
        QVERIFY(f->server->accounts().find("newpupil01"));
        // The new name is stored at once, although the sign-in field on show does not take it up.
        QCOMPARE(FileHandler::load("userName"), QStringLiteral("newpupil01"));
        QVERIFY(part<Sprite>(login, "spr_loginPanel")->visible());
        QVERIFY(!part<Sprite>(login, "spr_registerPanel")->visible());
        // The sign-in field keeps its text; the name shows at the next construction.
        QCOMPARE(loginField(login, "inputUserName")->text(), Login::USER_PROMPT);
        // A QPointer turns null if the note is deleted, so it can be tested safely after the
        // screen is gone.
        QPointer<Sprite> note = login->registerSucc();
        QVERIFY(note);
        // The note hangs on the stage's own layer and not in the login skin; that is why it can
        // outlast the screen.
        QCOMPARE(note->parentSprite(), f->stage.gpu());
        QCOMPARE(note->scaleX(), Global::UI_SCALE);
        f->advance(0.6);

        // The note lets touches through, and outlives the screen until its close button.
        login->destroy();
        f->advance(0.1);
        QVERIFY(note);
        f->tap(note->getChildByName("closeBtn"));
        f->advance(0.1);
        // Closing may delete the note or only dispose of it; either is accepted.
        QVERIFY(!note || note->isDisposed());

        Login *next = makeLogin();
        QCOMPARE(loginField(next, "inputUserName")->text(), QStringLiteral("newpupil01"));
    }

    void theAgreementOpensWithItsTextAndCloses()
    {
        Login *login = makeLogin();
        login->openAgreement();
        // The login skin ignores touches while the agreement is open, and takes them again after
        // the close.
        QVERIFY(!login->skin()->touchable());
        QVERIFY(login->agreementPanel());
        // The panel is there at once, but its text is loaded and appears later, so the test has to
        // wait for it.
        QVERIFY(f->waitFor([&] { return login->agreementText() != nullptr; }));
        QVERIFY(login->agreementText()->text().startsWith(QStringLiteral("砚川书舍用户协议")));
        QCOMPARE(login->agreementText()->boxWidth(), 890.0);
        QVERIFY(login->agreementText()->boxHeight() > 520);
        f->advance(Global::TS_GAP);
        f->trigger(login->agreementPanel()->child<engine::display::Button>("closeBtn"));
        QVERIFY(!login->agreementPanel());
        QVERIFY(login->skin()->touchable());

        // A text that comes after the close goes nowhere.
        login->openAgreement();
        login->closeAgreement();
        // The condition is never true, so this simply keeps events running for the whole limit,
        // giving a late text the chance to arrive. The result is ignored on purpose.
        f->waitFor([] { return false; }, 200);
        QVERIFY(!login->agreementText());
    }

    // The configuration, fetched 1.3 s after the first showing: the registration switch and the
    // update check by system and flags.
    void theConfigurationDecidesTheSwitchAndTheCheck_data()
    {
        QTest::addColumn<bool>("ios");
        QTest::addColumn<QString>("isUpdate");
        QTest::addColumn<QString>("isUpdate1");
        QTest::addColumn<bool>("switchShown");
        QTest::addColumn<bool>("checked");
        // iOS goes by isUpdate and Android by isUpdate1. Each row gives the two flags opposite
        // values, so reading the wrong one changes the outcome. The switch shows in just one case,
        // iOS without an update.
        QTest::newRow("iOS, update") << true << "1"
                                     << "0" << false << true;
        QTest::newRow("iOS, no update") << true << "0"
                                        << "1" << true << false;
        QTest::newRow("Android, update") << false << "0"
                                         << "1" << false << true;
        QTest::newRow("Android, no update") << false << "1"
                                            << "0" << false << false;
    }
    void theConfigurationDecidesTheSwitchAndTheCheck()
    {
        QFETCH(bool, ios);
        QFETCH(QString, isUpdate);
        QFETCH(QString, isUpdate1);
        QFETCH(bool, switchShown);
        QFETCH(bool, checked);
        // init() left an empty configuration in place, which counts as held. It must be reset, and
        // the system and the answer set, before the screen is built.
        Global::config.reset();
        Global::isIOS = ios;
        f->server->scriptAnswer(
            {devserver::Server::Api, "Config.txt", {}},
            devserver::Answer::json(
                {{"isUpdate", isUpdate}, {"isUpdate1", isUpdate1}, {"tipContent", "演示提示"}}));
        Login *login = makeLogin();
        // `!` binds before `==`, so this reads "hidden equals iOS": no exit button on iOS, a
        // visible one on Android.
        QVERIFY(!part<engine::display::Button>(login, "closeBtn")->visible() == ios);
        QCOMPARE(f->count("Config.txt"), 0);
        f->advance(Login::CONFIG_DELAY);
        // The request is counted before its answer has been handled, so the count alone would be
        // too early; the wait also needs Comm to be idle.
        QVERIFY(f->waitFor([&] { return f->count("Config.txt") == 1 && !Comm::isPending(); }));
        f->settle();
        QCOMPARE(part<engine::display::Button>(login, "spr_loginPanel.switchRegister")->visible(),
                 switchShown);
        QCOMPARE(part(login, "spr_loginPanel.tipTxt")->text(), QStringLiteral("演示提示"));
        QCOMPARE(f->count("UpdateApp.aspx"), checked ? 1 : 0);
        // The update request names the system: "3" for iOS, "2" for Android.
        if (checked)
            QCOMPARE(lastRecord("UpdateApp.aspx").value("AppType").toString(), ios ? "3" : "2");

        // The next showing of the run fetches nothing and checks nothing.
        login->destroy();
        Login *again = makeLogin();
        // Two seconds are longer than the delay of 1.3, so a second fetch would have started by
        // now and raised the count to 2.
        f->advance(2);
        f->settle();
        QCOMPARE(f->count("Config.txt"), 1);
        // The configured tip is not applied again; the new screen shows the skin's own text.
        QCOMPARE(part(again, "spr_loginPanel.tipTxt")->text(), QStringLiteral("请登陆！"));
    }

    void anEmptyConfigurationChangesNothing()
    {
        Global::config.reset();
        f->server->scriptAnswer({devserver::Server::Api, "Config.txt", {}},
                                devserver::Answer::text(QString()));
        Login *login = makeLogin();
        f->advance(Login::CONFIG_DELAY);
        // Only the request is awaited here, because an empty answer never fills Global::config;
        // settle() then lets the answer be handled.
        QVERIFY(f->waitFor([&] { return f->count("Config.txt") == 1; }));
        f->settle();
        QVERIFY(!Global::config);
        QVERIFY(part<engine::display::Button>(login, "spr_loginPanel.switchRegister")->visible());
        QCOMPARE(part(login, "spr_loginPanel.tipTxt")->text(), QStringLiteral("请登陆！"));
        QCOMPARE(f->count("UpdateApp.aspx"), 0);
    }

    // A sign-in on its way is not abandoned for the configuration: the fetch waits for it.
    void theConfigurationWaitsForASignInOnItsWay()
    {
        Global::config.reset();
        Login *login = makeLogin();
        f->type(loginField(login, "inputUserName"), "10001");
        f->type(loginField(login, "inputPassWord"), "123456");
        // The hold is set before the button is pressed, so the sign-in stays unanswered until
        // release() and is still pending when the configuration falls due.
        const int hold = f->server->holdAnswer({devserver::Server::Api, "Login.aspx", {}});
        f->trigger(part<engine::display::Button>(login, "spr_loginPanel.loginBtn"));
        QVERIFY(f->waitFor([&] { return f->server->isHolding(hold); }));
        // One second past the delay the fetch would be due, yet nothing has been sent.
        f->advance(Login::CONFIG_DELAY + 1);
        QCOMPARE(f->count("Config.txt"), 0);
        f->server->release(hold);
        QVERIFY(f->waitFor([&] { return !f->modeChanges.isEmpty(); }));
        QCOMPARE(f->modeChanges, QStringList{Mode::MENU});
        // The postponed fetch is tried again after CONFIG_RETRY, so time must move on by that much
        // before it can be seen.
        f->advance(Login::CONFIG_RETRY);
        QVERIFY(f->waitFor([&] { return bool(Global::config); }));
    }

    void destroyLeavesNothingButTheFetch_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("the screen deleted by then") << true;
        // Gone from the stage, its skin disposed, the object itself not yet deleted.
        QTest::newRow("the screen not yet deleted") << false;
    }
    void destroyLeavesNothingButTheFetch()
    {
        QFETCH(bool, deleted);
        Global::config.reset();
        Login *login = makeLogin();
        // The QPointer shows whether the object still exists, without touching it after its
        // deletion.
        QPointer<Login> screen(login);
        login->destroy();
        // destroy() clears the global skin and removes the "focusOut" listener at once, without
        // waiting for the object's deletion.
        QVERIFY(!Global::LOGIN_SWF);
        QVERIFY(!Global::gevent().hasEventListener("focusOut"));
        f->advance(0.1);
        if (deleted) {
            // Objects released with deleteLater() go only when their deferred-delete event is
            // handled. Sending those events here makes the deletion happen before the delayed
            // fetch is due; the other row leaves it open.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!screen);
        }
        // The delayed fetch still runs, fills the configuration and, as the demo configuration
        // asks, still starts the update check.
        f->advance(Login::CONFIG_DELAY);
        QVERIFY(f->waitFor([] { return bool(Global::config); }));
        QVERIFY(f->waitFor([&] { return f->count("UpdateApp.aspx") == 1 && !Comm::isPending(); }));
    }

    void theExitButtonQuits()
    {
        Login *login = makeLogin();
        f->trigger(part<engine::display::Button>(login, "closeBtn"));
        // The fixture counts the quit requests, so the test process itself keeps running.
        QCOMPARE(f->quits, 1);
    }
};

std::unique_ptr<QObject> makeLoginTests()
{
    return std::make_unique<TestLogin>();
}

#include "tst_login.moc"

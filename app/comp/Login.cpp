/*
 * Runs sign-in, registration, the user agreement and the start-up configuration fetch on one skin.
 * A touched field is hidden and its editing handed over by a SHOWTEXT event; the typed text comes
 * back through "focusOut". Password fields show a mask, while the passwords themselves stay in
 * members that signIn and registerAccount send. Requests and delayed calls can outlast the screen,
 * so callbacks that need it hold a QPointer and test m_destroyed as well. The destroy method ends
 * the screen: it drops the global listener, closes the agreement and disposes the skin before the
 * object is removed.
 */
#include "comp/Login.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "MEvent/ModeChangeRequest.h"
#include "TextInputRequest.h"
#include "comm/COMM_URL.h"
#include "comm/Comm.h"
#include "comp/FormText.h"
#include "comp/SkinParts.h"
#include "tool/AdaptiveImg.h"
#include "tool/FileHandler.h"
#include "tool/JsonText.h"
#include "tool/OnStage.h"

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/device/Device.h"
#include "engine/device/Storage.h"
#include "engine/display/Button.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/services/Services.h"

#include <QFile>
#include <QFutureWatcher>
#include <QJsonObject>
#include <QtConcurrent>

using engine::anim::Ease;
using engine::anim::Tweener;
using engine::display::Button;
using engine::display::DisplayObject;
using engine::display::ScrollContainer;
using engine::display::Sprite;
using engine::display::TextField;
using engine::services::Services;

namespace {

const QString kUserName = QStringLiteral("userName");
const QString kPassWord = QStringLiteral("passWord");
const QString kSessionId = QStringLiteral("sessionId");

// Popups go on this root rather than into the login skin, so blurring the skin leaves them sharp.
// It is null while there is no stage, and callers must check.
Sprite *gpuStage()
{
    return Global::stage ? Global::stage->gpuRoot() : nullptr;
}

QString textOf(const QJsonObject &record, const char *key)
{
    return JsonText::of(record.value(QLatin1String(key)));
}

} // namespace

// Null assets are replaced by an empty sprite, so m_skin is never null after construction.
Login::Login(Sprite *assets) : m_skin(assets ? assets : new Sprite)
{
    setName(QStringLiteral("login"));
    addChild(m_skin);
    AdaptiveImg::FULL_IMG(m_skin);
    // Taken after FULL_IMG has fitted the skin; the popups opened later scale themselves by this
    // value.
    Global::UI_SCALE = m_skin->scaleY();

    using namespace SkinParts;
    m_loginPanel = sprite(m_skin, QStringLiteral("spr_loginPanel"));
    m_registerPanel = sprite(m_skin, QStringLiteral("spr_registerPanel"));
    m_closeBtn = button(m_skin, QStringLiteral("closeBtn"));
    m_loginBtn = button(m_loginPanel, QStringLiteral("loginBtn"));
    m_switchRegister = button(m_loginPanel, QStringLiteral("switchRegister"));
    m_tipTxt = text(m_loginPanel, QStringLiteral("tipTxt"));
    m_versionTxt = text(m_loginPanel, QStringLiteral("versionTxt"));
    m_inputUserName = text(m_loginPanel, QStringLiteral("inputUserName"));
    m_inputPassWord = text(m_loginPanel, QStringLiteral("inputPassWord"));
    m_registerBtn = button(m_registerPanel, QStringLiteral("registerBtn"));
    m_switchLogin = button(m_registerPanel, QStringLiteral("switchLogin"));
    m_registerUserName = text(m_registerPanel, QStringLiteral("registerUserName"));
    m_registerPassWord = text(m_registerPanel, QStringLiteral("registerPassWord"));
    m_registerPassWord1 = text(m_registerPanel, QStringLiteral("registerPassWord1"));
    m_agreeBtn = object(m_registerPanel, QStringLiteral("agreeBtn"));
    // The tick is a child of the agree button, and its visibility is the only record of whether
    // the pupil has agreed.
    m_right = object(m_registerPanel, QStringLiteral("agreeBtn.right"));
    m_readBtn = object(m_registerPanel, QStringLiteral("readBtn"));

    for (TextField *t : {m_tipTxt, m_versionTxt, m_inputUserName, m_inputPassWord, m_registerUserName,
                         m_registerPassWord, m_registerPassWord1})
        t->setFontName(Global::fontName);
    m_closeBtn->setVisible(!Global::isIOS);
    m_tipTxt->setAutoSize(engine::display::TextAutoSize::Horizontal);
    m_tipTxt->setText(TIP);
    m_versionTxt->setAutoSize(engine::display::TextAutoSize::Horizontal);
    m_versionTxt->setText(VERSION_PREFIX + (Global::isIOS ? Global::iosVersionNum : Global::andVersionNum));
    m_versionTxt->setX(VERSION_X);
    m_registerPanel->setVisible(false);
    FormText::show(m_inputUserName, USER_PROMPT, true);
    // The other fields start with the prompts their skin gives them.
    for (TextField *t : {m_inputPassWord, m_registerUserName, m_registerPassWord, m_registerPassWord1})
        FormText::show(t, t->text(), t->text() == USER_PROMPT || t->text() == PASSWORD_PROMPT);
    m_right->setVisible(false);

    const QString userName = FileHandler::load(kUserName);
    if (!userName.isEmpty())
        FormText::show(m_inputUserName, userName, false);
    const QString password = FileHandler::load(kPassWord);
    if (!password.isEmpty()) {
        // The member must be filled together with the mask: signIn sends m_signInPassword and
        // never reads the password field's text.
        m_signInPassword = password;
        showPassword(m_inputPassWord, password);
    }

    whenOnStage(this, [this] { onStage(); });
}

Login::~Login() = default;

void Login::onStage()
{
    // The screen can be destroyed before it reaches the stage; its skin is disposed by then and
    // must not be animated or listened to.
    if (m_destroyed)
        return;
    Tweener::from(m_skin, Global::TS_GAP, {{"scaleX", "0.1"}, {"scaleY", "0.1"}});
    listen();
    // A configuration fetched earlier in the same run of the program is kept, so a later login
    // screen does not ask again. In that case applyConfig is not called either, and the tip stays
    // as the constructor set it.
    if (!Global::config) {
        // Not the screen's own step: the fetch still runs, and still fills the configuration, when
        // the screen has gone by then.
        if (engine::anim::Juggler *juggler = engine::anim::Juggler::main()) {
            QPointer<Login> self(this);
            // The juggler is passed as the call's owner instead of this screen, and the QPointer
            // turns null if the screen is deleted during the delay.
            juggler->delayedCall(juggler, CONFIG_DELAY, [self] { fetchConfig(self); });
        }
    }
}

void Login::listen()
{
    m_listening = true;
    using SkinParts::onTouchEnd;
    using SkinParts::onTriggered;
    onTriggered(m_loginBtn, this, [this] { signIn(); });
    onTriggered(m_registerBtn, this, [this] { registerAccount(); });
    onTriggered(m_switchRegister, this, [this] { showRegisterPanel(true); });
    onTriggered(m_switchLogin, this, [this] { showRegisterPanel(false); });
    onTriggered(m_closeBtn, this, [] { Services::device().quit(); });
    const std::pair<TextField *, Field> fields[] = {{m_inputUserName, Field::SignInName},
                                                    {m_inputPassWord, Field::SignInPassword},
                                                    {m_registerUserName, Field::RegisterName},
                                                    {m_registerPassWord, Field::RegisterPassword},
                                                    {m_registerPassWord1, Field::RegisterConfirm}};
    // One handler serves the five fields; each closure holds its own copy of the Field value,
    // which tells beginEdit what was touched. Editing starts on the press, not on the release.
    for (const auto &[field, which] : fields) {
        field->addEventListener(engine::display::TouchEvent::Touch, this,
                                [this, which](engine::display::Event &event) {
                                    const auto *touch = dynamic_cast<engine::display::TouchEvent *>(&event);
                                    if (touch && touch->phase() == engine::display::TouchPhase::Began)
                                        beginEdit(which);
                                });
    }
    onTouchEnd(m_agreeBtn, this, [this] { m_right->setVisible(!m_right->visible()); });
    onTouchEnd(m_readBtn, this, [this] { openAgreement(); });
    // This listener sits on Global, not on a part of the skin, so disposing the skin does not
    // remove it; destroy does so by the same name and owner.
    Global::addEventListener(QStringLiteral("focusOut"), this,
                             [this](const ObjEvent &e) { onFocusOut(e.obj.toString()); });
}

// ---- text entry ---------------------------------------------------------------------------

TextField *Login::fieldOf(Field field) const
{
    switch (field) {
    case Field::SignInName:
        return m_inputUserName;
    case Field::SignInPassword:
        return m_inputPassWord;
    case Field::RegisterName:
        return m_registerUserName;
    case Field::RegisterPassword:
        return m_registerPassWord;
    case Field::RegisterConfirm:
        return m_registerPassWord1;
    case Field::None:
        break;
    }
    return nullptr;
}

bool Login::isPasswordField(Field field)
{
    return field == Field::SignInPassword || field == Field::RegisterPassword ||
           field == Field::RegisterConfirm;
}

void Login::showPassword(TextField *field, const QString &password)
{
    FormText::show(field, maskOf(password), false);
}

// Starts an edit and remembers how it began, so that onFocusOut can tell a real change from an
// untouched mask. The field stays hidden until the text comes back.
void Login::beginEdit(Field which)
{
    TextField *field = fieldOf(which);
    if (!field)
        return;
    m_editing = which;
    const bool password = isPasswordField(which);
    TextInputRequest request = TextInputRequest::over(field);
    request.maxChars = MAX_CHARS;
    request.displayAsPassword = password;
    // The password prompt must not be handed over as if it were typed text; the input starts empty
    // instead.
    if (password && field->text() == PASSWORD_PROMPT)
        request.text.clear();
    m_openedWith = request.text;
    // True only when the input opens on a mask. With an empty start there is no mask to compare,
    // and whatever comes back is taken as typed.
    m_openedMasked = password && !request.text.isEmpty();
    field->setVisible(false);
    Global::dispatchEvent(Mode::SHOWTEXT, QVariant::fromValue(request));
}

// Takes the text of a finished edit into the field that m_editing names, stores it where needed
// and shows it as text, mask or prompt.
void Login::onFocusOut(const QString &text)
{
    const Field which = m_editing;
    TextField *field = fieldOf(which);
    if (!field)
        return;
    // Cleared before anything else can return, so a second "focusOut" for the same edit finds no
    // field and is ignored.
    m_editing = Field::None;
    field->setVisible(true);
    // A returned prompt means nothing was entered; the field still shows what it had before the
    // edit.
    if (text == PASSWORD_PROMPT || text == USER_PROMPT)
        return;
    // A masked field left with its mask unchanged keeps its password: the mask is never a password.
    if (m_openedMasked && text == m_openedWith)
        return;
    // An empty text shows the prompt; it never clears a password held before.
    switch (which) {
    case Field::SignInName:
        if (text.isEmpty()) {
            FormText::show(field, USER_PROMPT, true);
        } else {
            FileHandler::save(kUserName, text);
            FormText::show(field, text, false);
        }
        break;
    case Field::RegisterName:
        if (text.isEmpty())
            FormText::show(field, USER_PROMPT, true);
        else
            FormText::show(field, text, false);
        break;
    case Field::SignInPassword:
    case Field::RegisterPassword:
    case Field::RegisterConfirm:
        if (text.isEmpty()) {
            FormText::show(field, PASSWORD_PROMPT, true);
            break;
        }
        if (which == Field::SignInPassword) {
            // Only the sign-in password is written to storage. The two registration passwords live
            // in members and go with the screen.
            m_signInPassword = text;
            FileHandler::save(kPassWord, text);
        } else if (which == Field::RegisterPassword) {
            m_registerPassword = text;
        } else {
            m_confirmPassword = text;
        }
        showPassword(field, text);
        break;
    case Field::None:
        break;
    }
}

// ---- sign-in and registration -------------------------------------------------------------

bool Login::hasRefusedCharacter(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool printable = u >= 0x21 && u <= 0x7e;
        const bool letterOrDigit = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
        if (printable && !letterOrDigit)
            return true;
    }
    return false;
}

void Login::signIn()
{
    const QString name = m_inputUserName->text();
    // The field's text doubles as its value, so the prompt has to be recognised and treated as
    // empty.
    if (name.isEmpty() || name == USER_PROMPT) {
        Global::showNotice(Mode::USERNAME_NULL);
        return;
    }
    if (m_signInPassword.isEmpty()) {
        Global::showNotice(Mode::PASSWORD_NULL);
        return;
    }
    QString session = FileHandler::load(kSessionId);
    // A stored session id is used only at exactly 36 characters; any other length, including the
    // empty text of a first start, is replaced by NO_SESSION.
    if (session.size() != 36)
        session = NO_SESSION;
    // Set before the request goes out, so it already holds the typed name while the reply is
    // awaited, whatever the reply will be.
    Global::cardNo = name;

    RequestCallbacks cb;
    cb.onGpuLayer = true;
    cb.onErrorNotice = true;
    cb.onNoticeBlurTarget = m_skin;
    // Captures nothing, so it can run whether or not this screen still exists.
    cb.onSucc = [](const QVariant &) { ModeChangeRequest::send(Mode::MENU); };
    Comm::server_comm(COMM_URL::LOGIN, cb,
                      {QJsonObject{{QStringLiteral("PhoneNum"), name},
                                   {QStringLiteral("PassWord"), m_signInPassword},
                                   {QStringLiteral("SessionId"), session}}});
}

// Checks run one by one and the first failure decides the notice. An empty confirmation is
// reported before the length of the password: "ab1" with no confirmation gives PASSWORD_NULL, and
// with one gives PASSWORD_NOT_RULES.
void Login::registerAccount()
{
    const QString name = m_registerUserName->text();
    if (name.isEmpty() || name == USER_PROMPT) {
        Global::showNotice(Mode::USERNAME_NULL);
        return;
    }
    // Both ends are allowed: names of 6 and of 12 characters pass, 5 and 13 do not.
    if (hasRefusedCharacter(name) || name.size() < 6 || name.size() > 12) {
        Global::showNotice(Mode::USERNAME_NOT_RULES);
        return;
    }
    if (m_registerPassword.isEmpty()) {
        Global::showNotice(Mode::PASSWORD_NULL);
        return;
    }
    if (hasRefusedCharacter(m_registerPassword)) {
        Global::showNotice(Mode::PASSWORD_NOT_RULES);
        return;
    }
    if (m_confirmPassword.isEmpty()) {
        Global::showNotice(Mode::PASSWORD_NULL);
        return;
    }
    if (m_registerPassword.size() < 6 || m_registerPassword.size() > 20) {
        Global::showNotice(Mode::PASSWORD_NOT_RULES);
        return;
    }
    if (m_registerPassword != m_confirmPassword) {
        Global::showNotice(Mode::PASSWORD_DIFF);
        return;
    }
    if (!m_right->visible()) {
        Global::showNotice(Mode::AGREEMENT);
        return;
    }

    RequestCallbacks cb;
    cb.onGpuLayer = true;
    cb.onErrorNotice = true;
    cb.onNoticeBlurTarget = m_skin;
    QPointer<Login> self(this);
    cb.onSucc = [self, name](const QVariant &) {
        // Saved before the check for a gone screen, because the account exists either way; the
        // next login screen's constructor reads the name from storage.
        FileHandler::save(kUserName, name);
        if (!self || self->m_destroyed)
            return;
        self->showRegisterPanel(false);
        self->showRegisterSucc();
    };
    Comm::server_comm(COMM_URL::REGISTER, cb,
                      {QJsonObject{{QStringLiteral("Fun"), QStringLiteral("zc")},
                                   {QStringLiteral("CardNo"), name},
                                   {QStringLiteral("pwd"), m_confirmPassword}}});
}

void Login::showRegisterPanel(bool show)
{
    m_loginPanel->setVisible(!show);
    m_registerPanel->setVisible(show);
}

// A note over the screen that does not block it: only its close button takes touches.
void Login::showRegisterSucc()
{
    Sprite *root = gpuStage();
    if (!Global::LOGIN_SWF || !root)
        return;
    // A note left from an earlier registration is removed first, so at most one is shown for this
    // screen.
    if (m_registerSucc)
        m_registerSucc->dispose();
    Sprite *panel = Global::LOGIN_SWF->createSprite(QStringLiteral("spr_registerSucc"));
    if (!panel)
        return;
    m_registerSucc = panel;
    root->addChild(panel);
    AdaptiveImg::FULL_IMG(panel, true, false);
    panel->setScale(Global::UI_SCALE);
    panel->setMouseEnabled(false);
    DisplayObject *close = SkinParts::object(panel, QStringLiteral("closeBtn"));
    // Touch is switched off part by part; on the panel as a whole it would also disable the close
    // button.
    for (DisplayObject *part : panel->children())
        part->setTouchable(part == close);
    // The panel's own listener: it closes the panel also after the login screen has gone.
    SkinParts::onTouchEnd(close, panel, [panel] { panel->dispose(); });
    Tweener::from(panel, SUCCESS_SECONDS, {{"y", QStringLiteral("-%1").arg(SUCCESS_DROP)}},
                  {Ease::ElasticOut});
}

// ---- the user agreement -------------------------------------------------------------------

void Login::openAgreement()
{
    Sprite *root = gpuStage();
    if (m_agreement || !Global::LOGIN_SWF || !root)
        return;
    Sprite *panel = Global::LOGIN_SWF->createSprite(QStringLiteral("spr_agreementPanel"));
    if (!panel)
        return;
    // The blur comes after the last early return, so a panel that cannot be created does not leave
    // the login skin blurred. closeAgreement takes it off again.
    Global::set_blurFilter(m_skin, true);
    m_agreement = panel;
    AdaptiveImg::FULL_IMG(panel, true, false);
    panel->setScale(Global::UI_SCALE);
    root->addChild(panel);
    Tweener::from(panel, Global::TS_GAP, {{"y", QStringLiteral("-%1").arg(AGREEMENT_DROP)}},
                  {Ease::ElasticOut});
    auto *scroll = new ScrollContainer(890, 520);
    scroll->setName(QStringLiteral("agreementScroll"));
    scroll->setHorizontalScrollPolicy(engine::display::ScrollPolicy::Off);
    scroll->setPosition(98, 139);
    panel->addChild(scroll);
    m_agreementScroll = scroll;
    SkinParts::onTriggered(SkinParts::button(panel, QStringLiteral("closeBtn")), this,
                           [this] { closeAgreement(); });

    // Read on a worker; a text that comes after the close is dropped with its watcher.
    auto *watcher = new QFutureWatcher<QString>(this);
    m_agreementRead = watcher;
    connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher] {
        const QString text = watcher->result();
        watcher->deleteLater();
        // The scroll container may have gone with its panel, and an empty result means the file
        // was empty or could not be opened; in both cases no text field is made.
        if (!m_agreementScroll || text.isEmpty())
            return;
        // As wide as the scroll container, so lines wrap without sideways scrolling. The height of
        // 0 is only a start: vertical auto-size grows the field with its text.
        auto *field = new TextField(890, 0);
        field->setName(QStringLiteral("agreementTxt"));
        field->setFontName(Global::fontName);
        field->setFontSize(25);
        field->setColor(FormText::INK);
        field->setHAlign(Qt::AlignLeft);
        field->setVAlign(Qt::AlignTop);
        field->setMultiline(true);
        field->setWordWrap(true);
        field->setAutoSize(engine::display::TextAutoSize::Vertical);
        field->setText(text);
        m_agreementScroll->addChild(field);
        m_agreementText = field;
    });
    const QString file = Services::storage().installPath(AGREEMENT_FILE);
    // The finished signal is connected before the future is set, so a quick read cannot be missed.
    // The worker gets only a copy of the path and touches no member, which lets the screen go away
    // while it runs.
    watcher->setFuture(QtConcurrent::run([file] {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(f.readAll());
    }));
}

// Called by the close button and by destroy; without an open agreement it does nothing.
void Login::closeAgreement()
{
    if (!m_agreement)
        return;
    Global::set_blurFilter(m_skin, false);
    if (m_agreementRead) {
        // Its text, when it comes, goes nowhere.
        disconnect(m_agreementRead, nullptr, this, nullptr);
        auto *watcher = static_cast<QFutureWatcher<QString> *>(m_agreementRead.data());
        connect(watcher, &QFutureWatcher<QString>::finished, watcher, &QObject::deleteLater);
        if (watcher->isFinished())
            watcher->deleteLater();
    }
    m_agreementRead.clear();
    m_agreement->dispose();
    // openAgreement tests this pointer, so clearing it is what allows the agreement to be opened
    // again.
    m_agreement.clear();
    m_agreementScroll.clear();
    m_agreementText.clear();
}

// ---- configuration and update -------------------------------------------------------------

void Login::fetchConfig(QPointer<Login> login)
{
    // One request at a time on the channel: a sign-in already on its way is not abandoned for it.
    if (Comm::isPending()) {
        // While another request is pending it tries again after CONFIG_RETRY, as often as needed.
        // Without a main juggler it gives up.
        if (engine::anim::Juggler *juggler = engine::anim::Juggler::main())
            juggler->delayedCall(juggler, CONFIG_RETRY, [login] { fetchConfig(login); });
        return;
    }
    RequestCallbacks cb;
    cb.onGpuLayer = true;
    cb.onErrorNotice = true;
    // A gone screen's skin is disposed already: its notice then blurs nothing.
    cb.onNoticeBlurTarget = login && !login->m_destroyed ? login->m_skin : nullptr;
    cb.onSucc = [login](const QVariant &) {
        // Both tests are needed: after destroy the object can live on until its delayed removal,
        // with a skin that is already disposed.
        if (login && !login->m_destroyed) {
            login->applyConfig();
            return;
        }
        // The screen has gone: only the update check runs.
        const QJsonObject config = Global::config.value_or(QJsonObject());
        const QString flag = textOf(config, Global::isIOS ? "isUpdate" : "isUpdate1");
        if (flag == QLatin1String("1"))
            checkForUpdate(nullptr);
    };
    Comm::server_comm(COMM_URL::CONFIG, cb, {QStringLiteral("Config.txt")});
}

// Applies the loaded configuration to the visible screen. On iOS, an "isUpdate" of "1" starts the
// update check and hides the switch to registration; any other value shows the switch. Elsewhere
// the switch is hidden regardless, and "isUpdate1" decides on the check alone.
void Login::applyConfig()
{
    const QJsonObject config = Global::config.value_or(QJsonObject());
    bool update = false;
    if (Global::isIOS) {
        update = textOf(config, "isUpdate") == QLatin1String("1");
        m_switchRegister->setVisible(!update);
    } else {
        m_switchRegister->setVisible(false);
        update = textOf(config, "isUpdate1") == QLatin1String("1");
    }
    if (update)
        checkForUpdate(m_skin);
    m_tipTxt->setText(textOf(config, "tipContent"));
}

// The blur target may be null, which is what fetchConfig passes when the login screen has gone.
void Login::checkForUpdate(QObject *blurTarget)
{
    RequestCallbacks cb;
    cb.onGpuLayer = true;
    cb.onErrorNotice = true;
    cb.onNoticeBlurTarget = blurTarget;
    Comm::server_comm(
        COMM_URL::UPDATEAPP, cb,
        {QJsonObject{
            {QStringLiteral("AppId"), Global::isIOS ? Global::iosAppID : Global::andAppID},
            {QStringLiteral("AppType"), Global::isIOS ? QStringLiteral("3") : QStringLiteral("2")}}});
}

// ---- the end ------------------------------------------------------------------------------

void Login::destroy()
{
    // A second call returns here, so the skin is not disposed twice and the removal is not
    // requested again.
    if (m_destroyed)
        return;
    // Set before the teardown, so a callback arriving from now on already sees the screen as gone.
    m_destroyed = true;
    Global::removeEventListener(QStringLiteral("focusOut"), this);
    // Has to come before the skin is disposed, because closing the agreement takes the blur off
    // that skin.
    closeAgreement();
    // Disposing the skin releases its buttons, fields and touch listeners.
    m_skin->dispose();
    Global::delayRemove(this);
    if (Global::LOGIN_SWF)
        Global::LOGIN_SWF->dispose();
    // Cleared so that a later showRegisterSucc or openAgreement stops at its check instead of
    // using a disposed pack.
    Global::LOGIN_SWF.clear();
}

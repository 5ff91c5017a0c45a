#pragma once

#include "Screen.h"

#include "engine/display/ScrollContainer.h"
#include "engine/display/TextField.h"

#include <QPointer>
#include <QString>

namespace engine::display {
class Button;
class ScrollContainer;
class Sprite;
class TextField;
} // namespace engine::display

// The first screen of every run, and the one the menu returns to when the pupil switches account:
// the sign-in panel and the registration panel on one skin ("spr_login" of the login pack).
//
// It fetches the server configuration once per run (1.3 s after it is on the stage, when none is
// held yet) and starts the update check it asks for, fixes the popups' scale UI_SCALE, remembers
// the account name (key-value store) and the password (protected storage), and signs the pupil in:
// a successful sign-in asks for the mode "menu". Typed text comes from the app's one text-input
// field, borrowed through "showText" and given back with "focusOut".
class Login : public Screen
{
    Q_OBJECT
public:
    static inline const QString USER_PROMPT = QStringLiteral("请输入卡号/学号");
    static inline const QString PASSWORD_PROMPT = QStringLiteral("请输入密码");
    static inline const QString TIP = QStringLiteral("请登陆！");
    static inline const QString VERSION_PREFIX = QStringLiteral("小学版  当前版本：");
    static inline const QString NO_SESSION = QStringLiteral("00000000-0000-0000-0000-000000000000");
    static inline const QString AGREEMENT_FILE = QStringLiteral("agree.txt");
    static constexpr double CONFIG_DELAY = 1.3;
    // While another request is on the channel, the configuration waits this long and tries again.
    static constexpr double CONFIG_RETRY = 0.5;
    static constexpr int MAX_CHARS = 22;
    static constexpr double VERSION_X = 520;
    static constexpr double SUCCESS_DROP = 75;
    static constexpr double SUCCESS_SECONDS = 0.5;
    static constexpr double AGREEMENT_DROP = 125;

    // `assets` is the skin "spr_login"; the screen takes it.
    explicit Login(engine::display::Sprite *assets);
    ~Login() override;

    void destroy() override;

    engine::display::Sprite *skin() const { return m_skin; }
    // The passwords held apart from their fields (a field shows only the mask).
    QString signInPassword() const { return m_signInPassword; }
    QString registerPassword() const { return m_registerPassword; }
    QString confirmPassword() const { return m_confirmPassword; }
    // The open agreement panel and the last registration notice, while they are up.
    engine::display::Sprite *agreementPanel() const { return m_agreement; }
    engine::display::TextField *agreementText() const { return m_agreementText; }
    engine::display::Sprite *registerSucc() const { return m_registerSucc; }

    // What the buttons do.
    void signIn();
    void registerAccount();
    void showRegisterPanel(bool show);
    void openAgreement();
    void closeAgreement();
    // The note a successful registration puts over the screen.
    void showRegisterSucc();

    // The mask a password field shows: one "*" per character.
    static QString maskOf(const QString &password) { return QString(password.size(), QLatin1Char('*')); }
    // Whether a name or password holds a refused character: printable ASCII (U+0021 to U+007E)
    // that is no ASCII letter or digit.
    static bool hasRefusedCharacter(const QString &text);

private:
    enum class Field
    {
        None,
        SignInName,
        SignInPassword,
        RegisterName,
        RegisterPassword,
        RegisterConfirm
    };

    void onStage();
    void listen();
    void beginEdit(Field field);
    void onFocusOut(const QString &text);
    void showPassword(engine::display::TextField *field, const QString &password);
    engine::display::TextField *fieldOf(Field field) const;
    static bool isPasswordField(Field field);
    static void fetchConfig(QPointer<Login> login);
    void applyConfig();
    static void checkForUpdate(QObject *blurTarget);

    engine::display::Sprite *m_skin = nullptr;
    engine::display::Sprite *m_loginPanel = nullptr;
    engine::display::Sprite *m_registerPanel = nullptr;
    engine::display::Button *m_closeBtn = nullptr;
    engine::display::Button *m_loginBtn = nullptr;
    engine::display::Button *m_switchRegister = nullptr;
    engine::display::Button *m_registerBtn = nullptr;
    engine::display::Button *m_switchLogin = nullptr;
    engine::display::TextField *m_tipTxt = nullptr;
    engine::display::TextField *m_versionTxt = nullptr;
    engine::display::TextField *m_inputUserName = nullptr;
    engine::display::TextField *m_inputPassWord = nullptr;
    engine::display::TextField *m_registerUserName = nullptr;
    engine::display::TextField *m_registerPassWord = nullptr;
    engine::display::TextField *m_registerPassWord1 = nullptr;
    engine::display::DisplayObject *m_agreeBtn = nullptr;
    engine::display::DisplayObject *m_right = nullptr;
    engine::display::DisplayObject *m_readBtn = nullptr;

    QString m_signInPassword;
    QString m_registerPassword;
    QString m_confirmPassword;
    Field m_editing = Field::None;
    // What the field showed when it opened: leaving a masked field with its mask unchanged keeps
    // the password, whatever its length.
    QString m_openedWith;
    bool m_openedMasked = false;

    QPointer<engine::display::Sprite> m_agreement;
    QPointer<engine::display::ScrollContainer> m_agreementScroll;
    QPointer<engine::display::TextField> m_agreementText;
    QPointer<QObject> m_agreementRead; // the pending read of agree.txt
    QPointer<engine::display::Sprite> m_registerSucc;
    bool m_listening = false;
    bool m_destroyed = false;
};

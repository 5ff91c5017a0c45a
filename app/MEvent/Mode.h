/*
 * Gives one shared spelling to the texts that select screens, name events and tell users what a
 * form lacks. Mode names serve as keys of ScreenTable and are compared with Global::currModel;
 * event names are looked up on the bus or on a display object. Both must match exactly, including
 * case, so a changed text has to change wherever it is written out by hand. The members are
 * inline, so each constant is one object across the program.
 */
#pragma once

#include <QString>

// Names of the app's modes (screens), of its own events and the validation messages of
// its forms. Events are matched by their text, so writing the text is the same as using
// the constant.
struct Mode
{
    // Modes
    static inline const QString LOGIN = QStringLiteral("login");
    // With LOGIN and FARM, one of the modes in which QXMain restarts the background music on
    // activation.
    static inline const QString MENU = QStringLiteral("menu");
    static inline const QString MEDIACLASS = QStringLiteral("mediaClass");
    static inline const QString STUDYCIRCLE = QStringLiteral("studyCircle");
    static inline const QString INTELLTUTORING = QStringLiteral("intellTutoring");
    // "pratice" (sic): the mode's established name, spelt so by its callers and its pack's art.
    static inline const QString PRATICE = QStringLiteral("pratice");
    static inline const QString STUDYANALYSIS = QStringLiteral("studyAnalysis");
    static inline const QString FARM = QStringLiteral("farm");

    // Events
    static inline const QString INIT = QStringLiteral("init");
    // Travels with a ModeChangeRequest as payload; ModeChangeRequest::send() packs the two
    // together.
    static inline const QString CHANGE_MODE = QStringLiteral("changeMode");
    static inline const QString CLOSE = QStringLiteral("close");
    static inline const QString GET_DATA = QStringLiteral("getData");
    static inline const QString OPEN_SETTING = QStringLiteral("openSetting");
    // Also a type for Global::showLoading(): this text puts the overlay up, and any other,
    // CLOSE_LOADING included, takes it down.
    static inline const QString SHOW_LOADING = QStringLiteral("showLoading");
    static inline const QString CLOSE_LOADING = QStringLiteral("closeLoading");
    static inline const QString EXIT_LOGIN = QStringLiteral("exitLogin");
    // Starts with a capital, unlike the other events here; "triggered" would be a different name.
    static inline const QString TRIGGERED = QStringLiteral("Triggered");
    // QXMain acts on this only when the payload converts to TextInputRequest, and ignores it
    // otherwise.
    static inline const QString SHOWTEXT = QStringLiteral("showText");
    static inline const QString UPDATE = QStringLiteral("update");
    static inline const QString INIT_SOCKET = QStringLiteral("initSocket");
    static inline const QString SHOW_MSGTIP = QStringLiteral("showMsgTip");
    // QXMain sends this without a payload, after Global::isActivte turns true and before the music
    // resumes.
    static inline const QString ACTIVATE = QStringLiteral("activate");
    static inline const QString GET_FRIENDS = QStringLiteral("getFriends");
    static inline const QString SENDMSG = QStringLiteral("sendMsg");
    static inline const QString OPEN_CHAT = QStringLiteral("openChat");
    static inline const QString GET_USERINFO_COM = QStringLiteral("getUserinfoCom");

    // Validation messages
    static inline const QString USERNAME_NULL = QStringLiteral("用户名不能为空");
    // The limits are part of the sentence, so a check with other bounds needs a new text: 6 to 12
    // here, 6 to 20 for passwords.
    static inline const QString USERNAME_NOT_RULES =
        QStringLiteral("用户名不符合规则，用户名由字母或数字组成，长度为6~12个字符。");
    static inline const QString PASSWORD_NULL = QStringLiteral("密码不能为空");
    static inline const QString PASSWORD_NOT_RULES =
        QStringLiteral("密码不符合规则，密码由字母或数字组成，长度为6~20个字符");
    static inline const QString PASSWORD_DIFF = QStringLiteral("密码不一致");
    static inline const QString AGREEMENT = QStringLiteral("请阅读并勾选同意砚川书舍用户协议");
    static inline const QString NAME_NULL = QStringLiteral("请输入姓名");
    static inline const QString GENDER_NULL = QStringLiteral("请选择性别");
    static inline const QString NICK_NULL = QStringLiteral("请输入昵称");
    static inline const QString AGE_NULL = QStringLiteral("请输入年龄");
    static inline const QString GRADE_NULL = QStringLiteral("请选择年级");
    static inline const QString PARENT_NAME_NULL = QStringLiteral("请输入家长姓名");
    static inline const QString PARENT_GENDER_NULL = QStringLiteral("请选择家长性别");
    static inline const QString PARENT_PHONE_NULL = QStringLiteral("请输入家长手机");
    static inline const QString CHINESE_NULL = QStringLiteral("请选择语文版本");
    static inline const QString MATH_NULL = QStringLiteral("请选择数学版本");
    static inline const QString ENGLISH_NULL = QStringLiteral("请选择英语版本");
    static inline const QString PHYSICS_NULL = QStringLiteral("请选择物理版本");
    static inline const QString CHEMISTRY_NULL = QStringLiteral("请选择化学版本");
    static inline const QString BIOLOGY_NULL = QStringLiteral("请选择生物版本");
    static inline const QString SCIENCE_NULL = QStringLiteral("请选择科学版本");
    // The one text of this group that reports success.
    static inline const QString SAVE_SUCC = QStringLiteral("存储成功");
};

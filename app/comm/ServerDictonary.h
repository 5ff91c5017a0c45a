#pragma once

#include <QString>
#include <QVariant>

// The servers' status codes (the `SID` of an answer) and the message shown for each.
// Its constants are kept apart from Mode's: three names are shared with other texts.
// "Dictonary" (sic, here and in dictonary()) is the table's established name in the app's code.
struct ServerDictonary
{
    static inline const QString LOGIN_SUCC = QStringLiteral("登录成功");
    static inline const QString REGISTER_SUCC = QStringLiteral("注册成功");
    static inline const QString GET_USERINFO_SUCC = QStringLiteral("获取用户信息成功");
    static inline const QString USERINFO_SUCC = QStringLiteral("基本信息保存成功");
    static inline const QString ADDFRIEND_SUCC = QStringLiteral("添加好友成功");
    static inline const QString FRIEND_ADDED = QStringLiteral("好友已添加");
    static inline const QString DELFRIEND_SUCC = QStringLiteral("删除好友成功");
    static inline const QString LOGIN_PASSWORD_WRONG = QStringLiteral("账号不存在或密码错误");
    static inline const QString LOGIN_USER_ONLINE = QStringLiteral("用户已登录");
    static inline const QString REGISTER_USER_EXISTS = QStringLiteral("账号已存在");
    static inline const QString ADDFRIEND_FAIL = QStringLiteral("添加好友失败");
    static inline const QString EDITION_NULL = QStringLiteral("未获取到版本");
    static inline const QString GRADE_NULL = QStringLiteral("未获取到年级");
    static inline const QString FRIEND_NULL = QStringLiteral("查找无符合条件");
    static inline const QString DELFRIEND_FAIL = QStringLiteral("删除好友失败");
    static inline const QString USERINFO_FAIL = QStringLiteral("基本信息保存失败");
    static inline const QString CHEMISTRY_NULL = QStringLiteral("当前年级无化学科目");
    static inline const QString PHYSICS_NULL = QStringLiteral("当前年级无物理科目");
    static inline const QString USERINFO_INIT = QStringLiteral("初始化基本信息");
    static inline const QString PRACTICE_FAIL = QStringLiteral("保存练习结果失败");
    static inline const QString TOPIC_NULL = QStringLiteral("查找无此题");
    static inline const QString PRACTICE_SUCC = QStringLiteral("保存练习结果成功");
    static inline const QString WRONGTOPIC_NULL = QStringLiteral("此年级科目无错题");
    static inline const QString INTELL_NULL =
        QStringLiteral("暂无需要辅导章节，请前往使用自由练习模块以便系统捕获您的薄弱环节。");
    static inline const QString REPORT_SUCC = QStringLiteral("错题举报成功");
    static inline const QString REPORT_FAIL = QStringLiteral("错题举报失败");
    static inline const QString PURCHASE_SUCC = QStringLiteral("购买种子成功");
    static inline const QString PURCHASE_FAIL = QStringLiteral("购买种子失败");
    static inline const QString PICK_SUCC = QStringLiteral("摘取成功");
    static inline const QString PICK_FAIL = QStringLiteral("摘取失败");
    static inline const QString SELL_SUCC = QStringLiteral("出售成功");
    static inline const QString SELL_FAIL = QStringLiteral("出售失败");
    static inline const QString SERVER_OFFLINE = QStringLiteral("无法连接服务器");
    static inline const QString USERINFO_NULL = QStringLiteral("未获取到用户信息");

    static inline const QString UNKNOWN_PREFIX = QStringLiteral("未知错误，编号");

    // The message of a code given as text; exact match, no trimming.
    static QString dictonary(const QString &index);
    // A code as it comes in an answer: a number is first written as its decimal text.
    static QString dictonary(const QVariant &index);

    // The decimal text of a code as an answer carries it (number or text).
    static QString codeText(const QVariant &code);
};

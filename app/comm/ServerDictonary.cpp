/*
 * Turns a status code from a server answer into the message shown to the pupil. A code that
 * arrives as a QVariant passes through codeText, which brings numbers, text and JSON values to one
 * textual form, and that text is then looked up in a fixed hash. A code without an entry still
 * gives a message, made of UNKNOWN_PREFIX and the code.
 */
#include "comm/ServerDictonary.h"

#include "tool/JsonText.h"

#include <QHash>
#include <QJsonValue>

namespace {

const QHash<QString, QString> &table()
{
    // Built on the first call and kept, so the message constants it copies need to exist only by
    // then.
    static const QHash<QString, QString> t = {
        {"101", ServerDictonary::LOGIN_SUCC},        {"102", ServerDictonary::REGISTER_SUCC},
        {"104", ServerDictonary::GET_USERINFO_SUCC}, {"105", ServerDictonary::USERINFO_SUCC},
        {"106", ServerDictonary::ADDFRIEND_SUCC},    {"107", ServerDictonary::FRIEND_ADDED},
        {"108", ServerDictonary::DELFRIEND_SUCC},    {"201", ServerDictonary::LOGIN_PASSWORD_WRONG},
        {"203", ServerDictonary::LOGIN_USER_ONLINE}, {"204", ServerDictonary::REGISTER_USER_EXISTS},
        {"205", ServerDictonary::ADDFRIEND_FAIL},    {"206", ServerDictonary::EDITION_NULL},
        {"207", ServerDictonary::GRADE_NULL},        {"208", ServerDictonary::FRIEND_NULL},
        {"209", ServerDictonary::DELFRIEND_FAIL},    {"215", ServerDictonary::USERINFO_FAIL},
        {"216", ServerDictonary::CHEMISTRY_NULL},    {"217", ServerDictonary::PHYSICS_NULL},
        {"302", ServerDictonary::USERINFO_INIT},     {"404", ServerDictonary::PRACTICE_FAIL},
        {"405", ServerDictonary::TOPIC_NULL},        {"606", ServerDictonary::PRACTICE_SUCC},
        {"607", ServerDictonary::WRONGTOPIC_NULL},   {"608", ServerDictonary::INTELL_NULL},
        {"701", ServerDictonary::REPORT_SUCC},       {"702", ServerDictonary::REPORT_FAIL},
        {"801", ServerDictonary::PURCHASE_SUCC},     {"802", ServerDictonary::PURCHASE_FAIL},
        {"805", ServerDictonary::PICK_SUCC},         {"806", ServerDictonary::PICK_FAIL},
        {"901", ServerDictonary::SELL_SUCC},         {"902", ServerDictonary::SELL_FAIL},
        {"2032", ServerDictonary::SERVER_OFFLINE},
    };
    return t;
}

} // namespace

QString ServerDictonary::dictonary(const QString &index)
{
    const auto it = table().constFind(index);
    // With no entry for 999 the result is the prefix followed by 999; an empty code gives the
    // prefix alone.
    return it != table().constEnd() ? *it : UNKNOWN_PREFIX + index;
}

QString ServerDictonary::dictonary(const QVariant &index)
{
    // codeText returns a QString, so this picks the text overload and does not call itself.
    return dictonary(codeText(index));
}

QString ServerDictonary::codeText(const QVariant &code)
{
    QVariant v = code;
    // A value taken straight from a QJsonObject is still wrapped; unwrapping it first lets the
    // switch see the number or text inside.
    if (v.typeId() == QMetaType::QJsonValue)
        v = v.value<QJsonValue>().toVariant();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return JsonText::number(v.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(v.toLongLong());
    case QMetaType::QString:
        return v.toString();
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        // A missing or null code becomes empty text.
        return v.isValid() && !v.isNull() ? v.toString() : QString();
    }
}

/*
 * Converts a chat message between its JSON forms and the record, reading absent or non-text values
 * as empty.
 */
#include "comp/studyCircle/ChatMsgRecord.h"

namespace {

QString textOf(const QJsonObject &o, QLatin1String key)
{
    // A number is not converted: 12 reads as empty, not "12".
    const QJsonValue v = o.value(key);
    return v.isString() ? v.toString() : QString();
}

} // namespace

ChatMsgRecord ChatMsgRecord::fromJson(const QJsonObject &record)
{
    return {textOf(record, QLatin1String("ICardNo")), textOf(record, QLatin1String("YCardNo")),
            textOf(record, QLatin1String("Msg")), textOf(record, QLatin1String("DateTime"))};
}

ChatMsgRecord ChatMsgRecord::fromLiveFrame(const QJsonObject &frame, const QString &ownCardNo)
{
    // Values fill the fields by position, so their order must match the struct's declaration.
    return {textOf(frame, QLatin1String("YCardNo")), ownCardNo, textOf(frame, QLatin1String("Msg")),
            textOf(frame, QLatin1String("DateTime"))};
}

QJsonObject ChatMsgRecord::toJson() const
{
    QJsonObject o{{QStringLiteral("ICardNo"), ICardNo},
                  {QStringLiteral("Msg"), Msg},
                  {QStringLiteral("DateTime"), DateTime}};
    if (!YCardNo.isEmpty())
        o.insert(QStringLiteral("YCardNo"), YCardNo);
    return o;
}

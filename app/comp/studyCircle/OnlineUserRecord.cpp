/*
 * Converts contact records to and from the JSON text that names tabs and rows, and reads single
 * fields as text. isOffline() builds on field(), so a `dk` that is absent or of another type comes
 * out empty and counts as offline.
 */
#include "comp/studyCircle/OnlineUserRecord.h"

#include "tool/JsonText.h"

#include <QJsonDocument>

#include <cmath>

QJsonObject OnlineUserRecord::parse(const QString &jsonText)
{
    const QJsonDocument doc = QJsonDocument::fromJson(jsonText.toUtf8());
    return doc.isObject() ? doc.object() : QJsonObject();
}

QString OnlineUserRecord::text(const QJsonObject &record)
{
    return QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
}

QJsonObject OnlineUserRecord::contact(const QString &cardNo, const QJsonValue &name,
                                      const QJsonValue &avatarid)
{
    return {{QStringLiteral("cardNo"), cardNo},
            {QStringLiteral("name"), JsonText::of(name)},
            {QStringLiteral("avatarid"), JsonText::of(avatarid)},
            {QStringLiteral("dk"), OFFLINE}};
}

QJsonObject OnlineUserRecord::unknownSender(const QString &cardNo)
{
    return {{QStringLiteral("cardNo"), cardNo},
            {QStringLiteral("name"), UNKNOWN_NAME},
            {QStringLiteral("avatarid"), QStringLiteral("0")},
            {QStringLiteral("grade"), LEAVE_A_MESSAGE},
            {QStringLiteral("dk"), OFFLINE}};
}

QString OnlineUserRecord::field(const QJsonObject &record, const QString &key)
{
    // A JSON null is neither text nor number and gives an empty text, unlike the string "null"
    // that OFFLINE holds.
    const QJsonValue v = record.value(key);
    return v.isString() || v.isDouble() ? JsonText::of(v) : QString();
}

bool OnlineUserRecord::isOffline(const QJsonObject &record)
{
    const QString dk = field(record, QStringLiteral("dk"));
    return dk.isEmpty() || dk == OFFLINE || dk == QLatin1String("undefined");
}

int OnlineUserRecord::avatarFrame(const QJsonValue &avatarid)
{
    double n = 0;
    if (avatarid.isDouble()) {
        n = avatarid.toDouble();
    } else if (avatarid.isString()) {
        bool ok = false;
        n = avatarid.toString().trimmed().toDouble(&ok);
        if (!ok)
            n = 0;
    }
    if (!std::isfinite(n) || n < 0)
        return 0;
    // 2.7 gives 2 and 12 gives 3. The cap comes before the cast, so a huge number cannot overflow
    // the int.
    return int(std::min(std::floor(n), 3.0));
}

/*
 * Converts loosely typed server values and fills a plot record with them. Numbers go through
 * `bits32`, which yields 32 bits that the callers read as signed or unsigned. `setVO` writes every
 * field, so a reused record keeps nothing of the previous plot.
 */
#include "game/farm/UI/vo/UserLandVO.h"

#include "tool/JsonText.h"

#include <cmath>

quint32 FarmValue::bits32(const QJsonValue &v)
{
    double d = 0;
    if (v.isDouble()) {
        d = v.toDouble();
    } else if (v.isString()) {
        bool ok = false;
        d = v.toString().trimmed().toDouble(&ok);
        if (!ok)
            d = 0;
    } else if (v.isBool()) {
        d = v.toBool() ? 1 : 0;
    }
    if (!std::isfinite(d))
        return 0;
    // Brought into range before the cast, as casting a double outside the range of `quint32` is
    // undefined. 4294967301 gives 5; -1 becomes 4294967295, which `int32` reads as -1 again.
    d = std::fmod(std::trunc(d), 4294967296.0);
    if (d < 0)
        d += 4294967296.0;
    return quint32(d);
}

QString FarmValue::text(const QJsonValue &v)
{
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return JsonText::of(v);
}

void UserLandVO::setVO(const QJsonObject &r)
{
    state = FarmValue::text(r.value(QStringLiteral("state")));
    grassNum = FarmValue::uint32(r.value(QStringLiteral("grassNum")));
    insectNum = FarmValue::uint32(r.value(QStringLiteral("insectNum")));
    seedID = FarmValue::text(r.value(QStringLiteral("seedID")));
    startTime = FarmValue::text(r.value(QStringLiteral("startTime")));
    fruitNum = FarmValue::int32(r.value(QStringLiteral("fruitNum")));
    UserID = FarmValue::text(r.value(QStringLiteral("UserID")));
    isDrought = FarmValue::text(r.value(QStringLiteral("isDrought")));
    health = FarmValue::int32(r.value(QStringLiteral("health")));
    landNum = FarmValue::int32(r.value(QStringLiteral("landNum")));
    ripeTime = FarmValue::uint32(r.value(QStringLiteral("ripeTime")));
    restTime = FarmValue::int32(r.value(QStringLiteral("difference")));
    // Missing, null, empty, false and the number 0 all leave picking open to visitors; any other
    // value counts by its number, so the text "0" closes it.
    const QJsonValue removal = r.value(QStringLiteral("Remova"));
    const bool unset =
        removal.isUndefined() || removal.isNull() || (removal.isString() && removal.toString().isEmpty()) ||
        (removal.isBool() && !removal.toBool()) || (removal.isDouble() && removal.toDouble() == 0);
    // The number 0 gives 1, while the text "0" gives 0. A text of spaces isn't empty, so it is
    // converted and gives 0 too.
    remova = unset ? 1 : FarmValue::int32(removal);
}

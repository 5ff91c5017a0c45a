/*
 * Turns loosely typed JSON values into whole numbers and texts; avatarFrame() builds on whole(),
 * so the text "2" picks frame 2.
 */
#include "comp/UserRecord.h"

#include "tool/JsonText.h"

#include <algorithm>
#include <cmath>

qint64 UserRecord::whole(const QJsonValue &value)
{
    double d = 0;
    if (value.isDouble()) {
        d = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        d = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return 0;
    } else {
        return 0;
    }
    // Far beyond any level, gold or experience: kept inside what a whole number holds.
    constexpr double limit = 1e15;
    // Texts such as "nan" parse as numbers, and NaN would pass the clamp without having a whole
    // value.
    if (!std::isfinite(d))
        return 0;
    // Cuts toward zero: 3.9 gives 3, -3.9 gives -3.
    return qint64(std::trunc(std::clamp(d, -limit, limit)));
}

QString UserRecord::text(const QJsonValue &value)
{
    return JsonText::of(value);
}

int UserRecord::avatarFrame(const QJsonValue &imgId)
{
    return int(std::clamp<qint64>(whole(imgId), 0, 3));
}

qint64 UserRecord::threshold(qint64 level)
{
    return 100 * (std::max<qint64>(level, 0) + 1);
}

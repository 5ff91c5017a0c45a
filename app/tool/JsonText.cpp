#include "tool/JsonText.h"

#include <QLocale>

#include <cmath>

QString JsonText::number(double d)
{
    // Only where every whole number is exact: a cast of anything larger is undefined.
    constexpr double exactLimit = 9007199254740992.0; // 2^53
    if (std::isfinite(d) && std::trunc(d) == d && std::abs(d) <= exactLimit)
        return QString::number(static_cast<qint64>(d));
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

QString JsonText::of(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return number(v.toDouble());
    return {};
}

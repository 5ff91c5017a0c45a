/*
 * Formats durations as text and rewrites strings by pattern or by character, holding no state
 * between calls.
 */
#include "tool/ZString.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

QString ZString::switchDate(double second)
{
    // The count is an unsigned 32-bit number: cut the fraction, keep out-of-range values sane.
    quint32 s = 0;
    // NaN, infinities and negative numbers leave 0 and so give 00:00:00. The upper bound is tested
    // before the cast, because converting a double beyond the target's range is undefined.
    if (std::isfinite(second) && second > 0)
        s = second >= double(std::numeric_limits<quint32>::max()) ? std::numeric_limits<quint32>::max()
                                                                  : quint32(second);
    // 3661.9 gives 01:01:01 and 360000 gives 100:00:00, since fillZero pads but does not cut.
    return fillZero(s / 3600) + QLatin1Char(':') + fillZero((s / 60) % 60) + QLatin1Char(':') +
           fillZero(s % 60);
}

QString ZString::fillZero(quint64 n)
{
    const QString text = QString::number(n);
    return text.size() == 1 ? QLatin1Char('0') + text : text;
}

QString ZString::replaceStr(const QString &value, const QString &str, const QString &key)
{
    const QRegularExpression re(str);
    if (!re.isValid())
        return value;
    // The replacement is plain text: no back-references.
    QString out;
    qsizetype from = 0;
    auto it = re.globalMatch(value);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Copies the text between the previous match and this one; an empty match adds the key and
        // drops no text.
        out += QStringView(value).mid(from, m.capturedStart() - from);
        out += key;
        from = m.capturedEnd();
    }
    out += QStringView(value).mid(from);
    return out;
}

QString ZString::removeAllBlack(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        const char16_t u = c.unicode();
        if (u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\f')
            continue;
        out.append(c);
    }
    return out;
}

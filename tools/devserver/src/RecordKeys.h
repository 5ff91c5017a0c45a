#pragma once

#include "Answer.h"
#include "Request.h"

#include <QJsonObject>
#include <QString>

#include <cmath>
#include <limits>
#include <optional>

namespace devserver {

// Reads required keys; the first that is missing or of the wrong kind becomes the answer.
class Keys
{
public:
    explicit Keys(const QJsonObject &record) : m_record(record) {}

    QString text(const char *key)
    {
        const QJsonValue v = m_record.value(QLatin1String(key));
        if (v.isUndefined())
            fail(QStringLiteral("missing key \"%1\"").arg(QLatin1String(key)));
        else if (!v.isString())
            fail(QStringLiteral("key \"%1\" must be a text").arg(QLatin1String(key)));
        return v.toString();
    }

    // A whole number sent as a number or as its text.
    int number(const char *key)
    {
        const QJsonValue v = m_record.value(QLatin1String(key));
        bool ok = false;
        int n = 0;
        if (v.isDouble()) {
            // In range before the cast: a double beyond an int does not convert.
            const double d = v.toDouble();
            ok = d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max() &&
                 d == std::floor(d);
            n = ok ? static_cast<int>(d) : 0;
        } else if (v.isString()) {
            n = v.toString().toInt(&ok);
        }
        if (v.isUndefined())
            fail(QStringLiteral("missing key \"%1\"").arg(QLatin1String(key)));
        else if (!ok)
            fail(QStringLiteral("key \"%1\" must be a whole number").arg(QLatin1String(key)));
        return n;
    }

    std::optional<Answer> problem() const { return m_problem; }

private:
    void fail(const QString &reason)
    {
        if (!m_problem)
            m_problem = Answer::badRequest(reason);
    }

    const QJsonObject &m_record;
    std::optional<Answer> m_problem;
};

// The request's record, or the answer for a request without one (no field `value`, text that is
// not UTF-8 or not one JSON object).
std::optional<Answer> recordProblem(const Request &request, bool post);

} // namespace devserver

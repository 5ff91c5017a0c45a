/*
 * Turns a server answer into a QuestionRecord without ever failing: what cannot be read stays
 * empty or unset, and hasQuestion() then tells whether there is something to show.
 */
#include "comm/QuestionRecord.h"

#include "tool/JsonText.h"

#include <QRegularExpression>

namespace {

// Unset for a missing key, for empty text and for a value that is neither string nor number.
std::optional<QString> optionalText(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isString() && !v.isDouble())
        return std::nullopt;
    const QString text = JsonText::of(v);
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

QuestionRecord QuestionRecord::read(const QVariant &answer)
{
    if (answer.typeId() == QMetaType::QJsonObject)
        return read(answer.toJsonObject());
    if (answer.typeId() == QMetaType::QVariantMap)
        return read(QJsonObject::fromVariantMap(answer.toMap()));
    // Another type gives a blank record, for which hasQuestion() is false.
    return {};
}

QuestionRecord QuestionRecord::read(const QJsonObject &answer)
{
    QuestionRecord r;
    r.Question = JsonText::of(answer.value(QStringLiteral("Question")));
    r.type = JsonText::of(answer.value(QStringLiteral("type")));
    r.key = JsonText::of(answer.value(QStringLiteral("key")));
    r.count = JsonText::of(answer.value(QStringLiteral("count")));
    r.score = JsonText::of(answer.value(QStringLiteral("score")));
    r.analysis = optionalText(answer, "analysis");
    // An empty code, or the number 0, is no code.
    r.SID = optionalText(answer, "SID");
    // Must come before the record is used, since a set `SID` makes hasQuestion() false.
    if (r.SID == QStringLiteral("0"))
        r.SID.reset();
    return r;
}

int QuestionRecord::scoreValue() const
{
    static const QRegularExpression leading(QStringLiteral("^\\s*([-+]?\\d+)"));
    const QRegularExpressionMatch m = leading.match(score);
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    const int value = m.captured(1).toInt(&ok);
    // Digits too large for an int, such as 99999999999, match the pattern but fail to convert and
    // give 0.
    return ok ? value : 0;
}

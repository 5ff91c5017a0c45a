/*
 * Turns stored answer keys and typed answers into lists, display text and codes, and compares the
 * two. A key is split into parts, one per blank, and a part may offer several alternatives, any of
 * which is accepted. blankMatches and orderedPair both rely on alternatives for that split. The
 * functions keep no state between calls, so they can be used in any order.
 */
#include "display/topic/AnswerKey.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace topic {

QStringList AnswerKey::parts(const QString &key)
{
    // Empty parts are kept, so that a part's position still matches its blank.
    return key.split(PART_SEPARATOR);
}

QString AnswerKey::readable(const QStringList &parts)
{
    QString out;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString part = parts.at(i);
        // Two parts go on a line and alternatives are joined with "或" (or): the parts "A|B", "C",
        // "D" give 1.A或B and 2.C on the first line and 3.D on the second.
        out += QString::number(i + 1) + QLatin1Char('.') +
               part.replace(QLatin1Char('|'), QStringLiteral("或")) + QStringLiteral("\t\t");
        if (i % 2 == 1)
            out += QLatin1Char('\n');
    }
    return out;
}

QString AnswerKey::fullWidthSign(const QString &part)
{
    static const QHash<QString, QString> signs = {
        {QStringLiteral(">"), QStringLiteral("＞")}, {QStringLiteral("<"), QStringLiteral("＜")},
        {QStringLiteral("="), QStringLiteral("＝")}, {QStringLiteral("+"), QStringLiteral("＋")},
        {QStringLiteral("-"), QStringLiteral("－")}, {QStringLiteral("*"), QStringLiteral("×")},
    };
    // Only a part that is exactly one of these signs is replaced; ">5" comes back unchanged.
    return signs.value(part, part);
}

QStringList AnswerKey::choiceParts(const QString &text)
{
    // The entry separator counts only if the text has no part separator at all.
    QStringList rows =
        text.contains(PART_SEPARATOR) ? text.split(PART_SEPARATOR) : text.split(ENTRY_SEPARATOR);
    for (QString &row : rows)
        row = fullWidthSign(row);
    return rows;
}

QStringList AnswerKey::alternatives(const QString &part)
{
    // The first separator found, in this order, is the only one used: "a|b︱c" gives "a" and "b︱c".
    // The result has at least one element, which orderedPair needs for its constFirst and
    // constLast.
    for (const QString &separator : {QStringLiteral("|"), QStringLiteral("︱"), QStringLiteral("│")}) {
        if (part.contains(separator))
            return part.split(separator);
    }
    return {part};
}

QString AnswerKey::asciiComparisons(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("＜"), QStringLiteral("<"));
    out.replace(QStringLiteral("＞"), QStringLiteral(">"));
    out.replace(QStringLiteral("＝"), QStringLiteral("="));
    return out;
}

// Accepts the typed text if it equals one alternative of the part. Unless signs is Exact,
// full-width comparison signs on both sides are first made ASCII, so a typed ">" matches "＞|＜";
// with Exact it doesn't.
bool AnswerKey::blankMatches(const QString &part, const QString &text, Signs signs)
{
    const bool exact = signs == Signs::Exact;
    const QString typed = exact ? text : asciiComparisons(text);
    for (const QString &alternative : alternatives(part)) {
        if ((exact ? alternative : asciiComparisons(alternative)) == typed)
            return true;
    }
    return false;
}

// Judges two blanks whose answers may be swapped but must fit together. The parts "a|b" and "b|a"
// accept a with b, or b with a, but not a with a: the index of the first text among its
// alternatives must also hold the second text. No value means that the parts don't have this
// mirrored form, which differs from a wrong answer.
std::optional<bool> AnswerKey::orderedPair(const QStringList &parts, const QStringList &texts)
{
    if (parts.size() != 2 || parts.at(0).size() != parts.at(1).size())
        return std::nullopt;
    const QStringList first = alternatives(parts.at(0));
    const QStringList second = alternatives(parts.at(1));
    if (first.constFirst() != second.constLast())
        return std::nullopt;
    const qsizetype k = first.indexOf(texts.value(0));
    if (k < 0)
        return false;
    return k < second.size() && second.at(k) == texts.value(1);
}

int AnswerKey::optionCount(const QString &type, int row, CountFallback fallback)
{
    static const QRegularExpression whole(QStringLiteral("^\\d+$"));
    const QStringList counts = type.split(QLatin1Char(','));
    auto usable = [&](const QString &entry) {
        // With "3,0,4" and row 1, MissingOrEmpty keeps the 0 and the result is 0; otherwise 0 is
        // unusable and the first count, 3, is taken. A row beyond the list falls back to the first
        // count in both cases.
        if (fallback == CountFallback::MissingOrEmpty)
            return !entry.isEmpty();
        return whole.match(entry).hasMatch() && entry.toInt() != 0;
    };
    QString entry = row >= 0 && row < counts.size() ? counts.at(row).trimmed() : QString();
    if (!usable(entry))
        entry = counts.value(0).trimmed();
    if (!whole.match(entry).hasMatch())
        return 0;
    bool ok = false;
    const int n = entry.toInt(&ok);
    return ok ? std::min(n, MAX_OPTIONS) : MAX_OPTIONS; // digits too many for an int: as many as may be
}

QList<std::optional<bool>> AnswerKey::trueFalseEntries(const QString &value)
{
    QList<std::optional<bool>> out;
    for (const QString &entry : value.split(ENTRY_SEPARATOR)) {
        // This text (the question was not answered) ends the list; entries before it are kept.
        if (entry == QStringLiteral("该题没有作答"))
            break;
        // An empty entry is a blank left open, which stays distinct from a wrong or false one; any
        // text other than "对" counts as false.
        if (entry.isEmpty())
            out << std::nullopt;
        else
            out << (entry == QStringLiteral("对"));
    }
    return out;
}

QString AnswerKey::trueFalseCodes(const QList<std::optional<bool>> &answers)
{
    QStringList codes;
    // True, open, false becomes the codes 1, 2, 0.
    for (const std::optional<bool> &a : answers)
        codes << (!a ? QStringLiteral("2") : *a ? QStringLiteral("1") : QStringLiteral("0"));
    return codes.join(ENTRY_SEPARATOR);
}

QString AnswerKey::trueFalseReadable(const QStringList &parts)
{
    QString out;
    for (qsizetype i = 0; i < parts.size(); ++i)
        out += QString::number(i + 1) + QLatin1Char('.') +
               (parts.at(i) == QLatin1String("1") ? QStringLiteral("对") : QStringLiteral("错")) +
               QStringLiteral("    ");
    return out;
}

QStringList AnswerKey::partners(const QStringList &parts)
{
    QStringList out;
    // Takes the second of each pair: "a", "1", "b", "2", "c" gives "1" and "2", and the unpaired
    // last part adds nothing.
    for (qsizetype i = 1; i < parts.size(); i += 2)
        out << parts.at(i);
    return out;
}

} // namespace topic

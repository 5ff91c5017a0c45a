#include "display/topic/AnswerKey.h"

#include <QHash>

namespace topic {

QStringList AnswerKey::parts(const QString &key)
{
    return key.split(PART_SEPARATOR);
}

QString AnswerKey::readable(const QStringList &parts)
{
    QString out;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString part = parts.at(i);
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
    return signs.value(part, part);
}

QStringList AnswerKey::choiceParts(const QString &text)
{
    QStringList rows =
        text.contains(PART_SEPARATOR) ? text.split(PART_SEPARATOR) : text.split(ENTRY_SEPARATOR);
    for (QString &row : rows)
        row = fullWidthSign(row);
    return rows;
}

QStringList AnswerKey::alternatives(const QString &part)
{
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

bool AnswerKey::blankMatches(const QString &part, const QString &text)
{
    const QString typed = asciiComparisons(text);
    for (const QString &alternative : alternatives(part)) {
        if (asciiComparisons(alternative) == typed)
            return true;
    }
    return false;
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
    for (qsizetype i = 1; i < parts.size(); i += 2)
        out << parts.at(i);
    return out;
}

} // namespace topic

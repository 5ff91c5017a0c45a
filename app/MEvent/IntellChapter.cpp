/*
 * Picks fields by position out of a "|"-joined text; value() gives an empty string past the end,
 * so short entries need no length check.
 */
#include "MEvent/IntellChapter.h"

#include <QStringList>

IntellChapter IntellChapter::fromKnowledgeName(const QString &subject, const QString &knowledgeName)
{
    const QStringList parts = knowledgeName.split(QLatin1Char('|'));
    // "A|B|7|9" gives chapterID 7, quarterID 9 and chapterName A; B is skipped.
    return {subject, parts.value(2), parts.value(3), parts.value(0)};
}

QString IntellChapter::rowText(const QString &knowledgeName)
{
    const QStringList parts = knowledgeName.split(QLatin1Char('|'));
    return QStringLiteral("章:") + parts.value(0) + QStringLiteral("|节:") + parts.value(1);
}

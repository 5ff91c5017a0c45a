#include "MEvent/IntellChapter.h"

#include "tool/JsonText.h"

#include <QJsonObject>
#include <QStringList>

IntellChapter IntellChapter::fromKnowledgeName(const QString &subject, const QString &knowledgeName)
{
    const QStringList parts = knowledgeName.split(QLatin1Char('|'));
    return {subject, parts.value(2), parts.value(3), parts.value(0)};
}

std::optional<IntellChapter> IntellChapter::from(const QVariant &obj)
{
    if (obj.canConvert<IntellChapter>() && obj.metaType() == QMetaType::fromType<IntellChapter>())
        return obj.value<IntellChapter>();
    QJsonObject record;
    if (obj.typeId() == QMetaType::QJsonObject)
        record = obj.toJsonObject();
    else if (obj.typeId() == QMetaType::QVariantMap)
        record = QJsonObject::fromVariantMap(obj.toMap());
    else
        return std::nullopt;
    IntellChapter chapter{JsonText::of(record.value(QStringLiteral("subject"))),
                          JsonText::of(record.value(QStringLiteral("chapterID"))),
                          JsonText::of(record.value(QStringLiteral("quarterID"))),
                          JsonText::of(record.value(QStringLiteral("chapterName")))};
    if (chapter.subject.isEmpty())
        return std::nullopt;
    return chapter;
}

QString IntellChapter::rowText(const QString &knowledgeName)
{
    const QStringList parts = knowledgeName.split(QLatin1Char('|'));
    return QStringLiteral("章:") + parts.value(0) + QStringLiteral("|节:") + parts.value(1);
}

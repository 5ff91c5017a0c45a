/*
 * Counts the entries of JSON and variant containers and removes keys from JSON objects. The
 * variant overload hands a held QJsonValue to the JSON overload, and whatever is not a container
 * counts as 0.
 */
#include "tool/ZObject.h"

#include <QJsonArray>

uint ZObject::keyLength(const QJsonValue &obj)
{
    if (obj.isObject())
        return uint(obj.toObject().size());
    if (obj.isArray())
        return uint(obj.toArray().size());
    return 0;
}

uint ZObject::keyLength(const QVariant &obj)
{
    switch (obj.typeId()) {
    case QMetaType::QVariantMap:
        return uint(obj.toMap().size());
    case QMetaType::QVariantHash:
        return uint(obj.toHash().size());
    case QMetaType::QVariantList:
    // toList() also converts a string list, so both types share one branch.
    case QMetaType::QStringList:
        return uint(obj.toList().size());
    case QMetaType::QJsonObject:
        return uint(obj.toJsonObject().size());
    case QMetaType::QJsonArray:
        return uint(obj.toJsonArray().size());
    case QMetaType::QJsonValue:
        return keyLength(obj.toJsonValue());
    default:
        return 0;
    }
}

void ZObject::deleteKey(QJsonObject &obj, const QString &key)
{
    obj.remove(key);
}

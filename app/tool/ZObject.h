#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QVariant>

// Record utilities.
struct ZObject
{
    // Keys of a record, elements of a list; 0 for anything missing.
    static uint keyLength(const QJsonValue &obj);
    static uint keyLength(const QVariant &obj);
    // Removes the key, so that no JSON text made from the record later holds it.
    static void deleteKey(QJsonObject &obj, const QString &key);
};

#pragma once

#include <QString>
#include <QVariant>

// An event that carries one payload. It neither bubbles nor can be cancelled.
// Payloads are QVariants: JSON records and lists travel as QJsonObject / QJsonArray,
// objects (loaders, display objects) as QObject pointers, texts as QString.
class ObjEvent
{
public:
    ObjEvent(QString type, QVariant obj = {}) : type(std::move(type)), obj(std::move(obj)) {}

    QString type;
    QVariant obj;
};

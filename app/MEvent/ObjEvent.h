#pragma once

#include "engine/display/Event.h"

#include <QString>
#include <QVariant>

// An event that carries one payload. It is an event of the display tree, so that panels can raise
// it on themselves as well as on the bus; it never bubbles.
// Payloads are QVariants: JSON records and lists travel as QJsonObject / QJsonArray,
// objects (loaders, display objects) as QObject pointers, texts as QString. `obj` and data()
// hold the same payload.
class ObjEvent : public engine::display::Event
{
public:
    explicit ObjEvent(const QString &type, const QVariant &obj = {}) : Event(type, obj, false), obj(obj) {}

    // The ObjEvent behind a display-tree event, or null for any other event.
    static const ObjEvent *from(const engine::display::Event &event)
    {
        return dynamic_cast<const ObjEvent *>(&event);
    }

    const QVariant obj;
};

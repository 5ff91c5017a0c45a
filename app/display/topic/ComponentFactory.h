#pragma once

#include <QString>

namespace topic {

class Component;

// The one table from a question's type to its component, shared by every host.
struct ComponentFactory
{
    // Question types of the exercise endpoint.
    static inline const QString FILL = QStringLiteral("fill");
    static inline const QString CHOOSE = QStringLiteral("choose");
    static inline const QString FHCHOOSE = QStringLiteral("fhchoose");
    static inline const QString PDCHOOSE = QStringLiteral("pdchoose");
    static inline const QString TFNG = QStringLiteral("tfng");
    static inline const QString LIGATURE = QStringLiteral("ligature");

    static bool isKnownType(const QString &questionType);
    // A new component for the type, its `type` already set (a choice's options come from `count`
    // for "choose", the operators for "fhchoose", the comparison signs for "pdchoose"); null for a
    // type the table does not know. The caller owns it and sets the key next.
    static Component *create(const QString &questionType, const QString &count = {});
    // The same with the key set.
    static Component *create(const QString &questionType, const QString &count, const QString &key);
};

} // namespace topic

#pragma once

#include <QString>
#include <QStringList>

namespace engine::display {
class DisplayObject;
}

// The practice panel's one meeting point with the classroom's answer components (choice,
// fill-in, true/false): made by question type, then given their type, key, a kept answer and
// the lock, in that order. An answer is kept as one text per row, blank or statement, so that
// a blank's own commas come back as they were typed.
struct QuizComponent
{
    // A new component for "fill", "choose" or "tfng"; null for any other type.
    static engine::display::DisplayObject *create(const QString &type);
    static void setType(engine::display::DisplayObject *c, const QString &type);
    static void setKey(engine::display::DisplayObject *c, const QString &key);
    static QStringList answer(const engine::display::DisplayObject *c);
    static void restore(engine::display::DisplayObject *c, const QStringList &answer);
    static bool isRight(const engine::display::DisplayObject *c);
    static void setDisabled(engine::display::DisplayObject *c, bool disabled);
    // Takes a shown component off its panel and frees it.
    static void release(engine::display::DisplayObject *c);
};

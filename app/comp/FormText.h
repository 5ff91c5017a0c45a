#pragma once

#include <QColor>
#include <QString>

namespace engine::display {
class TextField;
}

// The texts of form fields: a prompt shows in the soft prompt colour, what the pupil typed or
// picked in ink (the palette of the app's visual language).
struct FormText
{
    static inline const QColor INK = QColor(0x4a, 0x32, 0x22);
    static inline const QColor PROMPT = QColor(0xb8, 0xa1, 0x8c);

    static void show(engine::display::TextField *field, const QString &text, bool isPrompt);
};

#pragma once

#include <QString>

namespace engine::display {
class TextField;
}

// Texts that must stay inside their box on one line (list rows, form fields): the font is made
// smaller, step by step down to `smallest`, until the text fits the box's width.
struct TextFit
{
    static void setText(engine::display::TextField *field, const QString &text, double size,
                        double smallest = 14);
};

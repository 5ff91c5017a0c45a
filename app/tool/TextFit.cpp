/*
 * Sets the text at full size first, then shrinks the font one unit at a time while it is too wide.
 */
#include "tool/TextFit.h"

#include "engine/display/TextField.h"

#include <algorithm>

void TextFit::setText(engine::display::TextField *field, const QString &text, double size, double smallest)
{
    if (!field)
        return;
    field->setText(text);
    field->setFontSize(size);
    const double room = field->boxWidth();
    if (room <= 0)
        return;
    // The max stops a fractional size at the limit: 14.5 goes to 14, not 13.5.
    while (field->fontSize() > smallest && field->textBounds().width() > room)
        field->setFontSize(std::max(smallest, field->fontSize() - 1));
}

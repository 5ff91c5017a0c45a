/*
 * Sets a field's text and its colour together; a null field is ignored.
 */
#include "comp/FormText.h"

#include "engine/display/TextField.h"

void FormText::show(engine::display::TextField *field, const QString &text, bool isPrompt)
{
    if (!field)
        return;
    field->setText(text);
    field->setColor(isPrompt ? PROMPT : INK);
}

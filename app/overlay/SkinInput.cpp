/*
 * Builds a one-line input and swaps it for the skin's drawn text field of the same name, or
 * appends it at 120 by 26 when there is none.
 */
#include "overlay/SkinInput.h"

#include "engine/display/InputText.h"
#include "engine/display/Sprite.h"

using namespace engine::display;

InputText *inputInPlaceOf(Sprite *skin, const QString &name)
{
    auto *drawn = skin->child<TextField>(name);
    auto *input = new InputText(drawn ? drawn->boxWidth() : 120, drawn ? drawn->boxHeight() : 26);
    input->setName(name);
    input->setMultiline(false);
    input->setWordWrap(false);
    input->setHAlign(Qt::AlignLeft);
    input->setVAlign(Qt::AlignVCenter);
    if (!drawn) {
        skin->addChild(input);
        return input;
    }
    input->setFontName(drawn->fontName());
    input->setFontSize(drawn->fontSize());
    input->setColor(drawn->color());
    input->setPosition(drawn->x(), drawn->y());
    // The index and the looks are read before the field is disposed of; the input then takes the
    // same depth.
    const int index = skin->getChildIndex(drawn);
    drawn->dispose();
    skin->addChildAt(input, index);
    return input;
}

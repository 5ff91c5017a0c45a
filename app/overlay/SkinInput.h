#pragma once

#include <QString>

namespace engine::display {
class InputText;
class Sprite;
} // namespace engine::display

// Movie text fields only show text: an input of an overlay skin becomes an InputText that takes
// the place, size, font and colour of the skin's field `name` (one line, from the left), or a new
// one at the end of `skin` when the skin has no such field.
engine::display::InputText *inputInPlaceOf(engine::display::Sprite *skin, const QString &name);

#pragma once

#include <QString>

namespace engine::display {
class DisplayObject;
class Sprite;
class TextField;
} // namespace engine::display

namespace topic {

// The skins of the question items come from the UI pack (`UI_SWF` of `Global`). An item always
// gets a skin with the children it looks up: without the pack or the symbol the skin is an empty
// sprite, and a missing child is made and added, so that a damaged pack costs looks, never a crash.
struct ItemSkin
{
    static engine::display::Sprite *build(const QString &symbol);
    static engine::display::TextField *text(engine::display::Sprite *skin, const QString &name);
    static engine::display::DisplayObject *part(engine::display::Sprite *skin, const QString &name);
};

} // namespace topic

#pragma once

#include "engine/display/Sprite.h"

#include <QVariant>

// A screen of the app, shown while its mode lives: built by the mode switch around its skin
// sprite (made by name from its mode's pack; none for the farm and the media classroom) and
// destroyed by it when another mode is entered.
class Screen : public engine::display::Sprite
{
    Q_OBJECT
public:
    using Sprite::Sprite;

    // Releases everything the screen holds, takes it off the display list and disposes its mode's
    // builders with their textures, setting the hub's holders to none (never UI_SWF). Called once,
    // by the mode switch.
    virtual void destroy() = 0;
    // The start data of the screen (only intelligent tutoring takes one), set after construction
    // and before the screen is added, so that it can read it when it reaches the stage.
    virtual void setObj(const QVariant &obj) { Q_UNUSED(obj); }
};

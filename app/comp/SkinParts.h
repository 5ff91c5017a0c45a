#pragma once

#include "engine/display/Button.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

#include <QString>

#include <functional>

// The named children of a screen's skin. A child that the skin lacks (a damaged or older pack) is
// made as an empty stand-in of the kind asked for and added to the skin, with a warning, so that a
// screen never holds a null part: a damaged pack costs looks, never a crash.
namespace SkinParts {

// The child by name or dotted path ("spr_loginPanel.loginBtn"), or a new empty one added to the
// deepest sprite of the path that exists.
engine::display::Sprite *sprite(engine::display::Sprite *skin, const QString &path);
engine::display::TextField *text(engine::display::Sprite *skin, const QString &path);
engine::display::Button *button(engine::display::Sprite *skin, const QString &path);
engine::display::MovieClip *clip(engine::display::Sprite *skin, const QString &path);
// Any display object (a stand-in is an empty sprite).
engine::display::DisplayObject *object(engine::display::Sprite *skin, const QString &path);

// Runs `fn` when a touch on `part` ends (a scroll that takes the touch over is no end), for as
// long as `context` lives.
void onTouchEnd(engine::display::DisplayObject *part, QObject *context, std::function<void()> fn);
// Runs `fn` when a button raises "triggered", for as long as `context` lives.
void onTriggered(engine::display::Button *button, QObject *context, std::function<void()> fn);

} // namespace SkinParts

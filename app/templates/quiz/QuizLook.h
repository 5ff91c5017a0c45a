#pragma once

namespace engine::display {
class DisplayObject;
class Sprite;
} // namespace engine::display

// Small shared pieces of the quiz templates.
struct QuizLook
{
    // The on and off look of the templates' buttons: on, the colours come back over 0.5 s and the
    // button takes the pointer; off, it greys over 0.5 s and takes no pointer from now on.
    static void setOn(engine::display::DisplayObject *button, bool on);
    static bool isOn(const engine::display::DisplayObject *button);
    // The top of the display list `object` is shown on (the overlay's root), or its own topmost
    // parent while it is not on a stage: where a release anywhere is heard.
    static engine::display::Sprite *stageTop(const engine::display::DisplayObject *object);
    // Sends a click to `target` as a tap on it would.
    static void click(engine::display::DisplayObject *target);
};

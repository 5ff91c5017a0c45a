#pragma once

#include <QObject>

#include <functional>

namespace engine::display {
class DisplayObject;
}

// Taps on the farm windows' parts. A button of the pack counts when it raises "triggered" (the
// touch began and ended on it); any other art (a tab clip, an item) when a touch on it ends.
struct FarmTap
{
    // Listens on `target` for as long as `context` lives; nothing for a null target.
    static void onTap(engine::display::DisplayObject *target, QObject *context, std::function<void()> fn);
    // Takes every tap listener off `target`.
    static void off(engine::display::DisplayObject *target);
};

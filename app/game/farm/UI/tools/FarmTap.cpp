/*
 * Gives buttons and plain art one way to report a tap: `onTap` picks the event to listen for by
 * the target's type, and `off` removes both kinds.
 */
#include "game/farm/UI/tools/FarmTap.h"

#include "engine/display/Button.h"
#include "engine/display/Event.h"

using engine::display::Button;
using engine::display::Event;
using engine::display::TouchEvent;
using engine::display::TouchPhase;

void FarmTap::onTap(engine::display::DisplayObject *target, QObject *context, std::function<void()> fn)
{
    if (!target)
        return;
    if (qobject_cast<Button *>(target)) {
        // `fn` is copied into the listener, so what it captures by reference or pointer must live
        // as long as `context`.
        target->addEventListener(Button::Triggered, context, [fn](Event &e) {
            // A button inside the target (the tab's art) raises its own: only this one's counts.
            if (e.target() == e.currentTarget())
                fn();
        });
        return;
    }
    target->addEventListener(TouchEvent::Touch, context, [fn](Event &e) {
        const auto *touch = dynamic_cast<TouchEvent *>(&e);
        // Other touch phases pass through here too and are ignored, so one touch doesn't call `fn`
        // several times.
        if (touch && touch->phase() == TouchPhase::Ended)
            fn();
    });
}

void FarmTap::off(engine::display::DisplayObject *target)
{
    if (!target)
        return;
    // Both kinds go, as nothing records which one `onTap` chose.
    target->removeEventListeners(Button::Triggered);
    target->removeEventListeners(TouchEvent::Touch);
}

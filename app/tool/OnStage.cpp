/*
 * Defers a callback by checking the object's stage on each frame of the main juggler; without a
 * juggler the callback is dropped.
 */
#include "tool/OnStage.h"

#include "engine/anim/Juggler.h"
#include "engine/display/DisplayObject.h"

#include <memory>

void whenOnStage(engine::display::DisplayObject *object, std::function<void()> fn)
{
    if (!object || !fn)
        return;
    if (object->stage()) {
        fn();
        return;
    }
    engine::anim::Juggler *juggler = engine::anim::Juggler::main();
    if (!juggler)
        return;
    // Shared because the callback needs its own id, which onFrame returns only after the callback
    // is built.
    auto id = std::make_shared<engine::anim::CallId>(0);
    *id = juggler->onFrame(object, [object, fn = std::move(fn), id, juggler](double) {
        if (!object->stage())
            return;
        juggler->cancel(*id);
        fn();
    });
}

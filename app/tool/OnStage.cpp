#include "tool/OnStage.h"

#include "engine/anim/Juggler.h"
#include "engine/display/DisplayObject.h"

#include <QPointer>

#include <memory>

void whenOnStage(engine::display::DisplayObject *object, QObject *owner, std::function<void()> fn)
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
    QPointer<engine::display::DisplayObject> watched(object);
    auto id = std::make_shared<engine::anim::CallId>(0);
    *id = juggler->onFrame(owner, [watched, id, fn = std::move(fn)](double) {
        engine::anim::Juggler *j = engine::anim::Juggler::main();
        if (!watched) {
            if (j)
                j->cancel(*id);
            return;
        }
        if (!watched->stage())
            return;
        if (j)
            j->cancel(*id);
        fn();
    });
}

void whenOnStage(engine::display::DisplayObject *object, std::function<void()> fn)
{
    whenOnStage(object, object, std::move(fn));
}

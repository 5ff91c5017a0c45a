/*
 * Holds helpers for quiz buttons and clicks; setOn keeps a button's colours, pointer switch and,
 * for a MovieButton, enabled state in step, and isOn reads back only the pointer switch.
 */
#include "templates/quiz/QuizLook.h"

#include "templates/kit/BitmapDraw.h"

#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/movie/MovieButton.h"

void QuizLook::setOn(engine::display::DisplayObject *button, bool on)
{
    if (!button)
        return;
    if (on)
        BitmapDraw::clearFilters(button);
    else
        BitmapDraw::desaturate(button);
    button->setMouseEnabled(on);
    // a button's own parts would otherwise still take the pointer for it
    if (auto *sprite = qobject_cast<engine::display::Sprite *>(button))
        sprite->setMouseChildren(false);
    if (auto *movieButton = qobject_cast<engine::movie::MovieButton *>(button))
        movieButton->setEnabled(on);
}

bool QuizLook::isOn(const engine::display::DisplayObject *button)
{
    // A missing button reads as off.
    return button && button->mouseEnabled();
}

engine::display::Sprite *QuizLook::stageTop(const engine::display::DisplayObject *object)
{
    if (!object)
        return nullptr;
    // The stage has a root for each layer, so the object's own layer must be asked for.
    if (engine::display::Stage *stage = object->stage())
        return stage->root(stage->layerOf(object));
    return qobject_cast<engine::display::Sprite *>(object->root());
}

void QuizLook::click(engine::display::DisplayObject *target)
{
    if (!target)
        return;
    // The click carries the target's own origin, (0, 0), turned into global coordinates as its
    // position.
    engine::display::MouseEvent tap(engine::display::MouseEvent::Click, target->localToGlobal(QPointF()));
    target->dispatchEvent(tap);
}

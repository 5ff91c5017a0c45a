#pragma once

#include <QObject>

#include <functional>

namespace engine::display {
class DisplayObject;
}

// Runs `fn` once `object` stands on a stage: at once when it already does, else on the first frame
// after it has been added. The wait belongs to the object: disposing it first cancels it.
void whenOnStage(engine::display::DisplayObject *object, std::function<void()> fn);
// The same, the wait owned by `owner`: when it goes (or the object does), nothing runs.
void whenOnStage(engine::display::DisplayObject *object, QObject *owner, std::function<void()> fn);

#pragma once

#include <QObject>

#include <functional>

namespace engine::display {
class DisplayObject;
}

// Runs `fn` once `object` is on a stage: at once when it is, else on the first frame that finds it
// there. `owner` owns the wait: when it goes, nothing runs.
void whenOnStage(engine::display::DisplayObject *object, QObject *owner, std::function<void()> fn);

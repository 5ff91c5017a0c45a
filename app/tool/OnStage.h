#pragma once

#include <functional>

namespace engine::display {
class DisplayObject;
}

// Runs `fn` once `object` stands on a stage: at once when it already does, else on the first frame
// after it has been added. The wait belongs to the object: disposing it first cancels it.
void whenOnStage(engine::display::DisplayObject *object, std::function<void()> fn);

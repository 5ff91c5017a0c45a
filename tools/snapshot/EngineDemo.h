#pragma once

namespace engine::display {
class Stage;
}

// A scene of 1280 × 720 that shows what the display engine draws: Chinese text, filters, a mask,
// a nine-slice panel, buttons and the overlay above the GPU layer.
void buildEngineDemo(engine::display::Stage &stage);

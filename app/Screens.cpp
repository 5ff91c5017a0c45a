#include "ScreenTable.h"

#include "MEvent/Mode.h"

// The app's screens, one line each: the mode and how its screen is made around its skin, e.g.
//     screens.add(Mode::LOGIN, [](engine::display::Sprite *skin) { return new Login(skin); });
ScreenTable ScreenTable::app()
{
    ScreenTable screens;
    return screens;
}

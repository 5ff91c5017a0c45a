#include "ScreenTable.h"

#include "MEvent/Mode.h"
#include "comp/Login.h"
#include "comp/Menu.h"

// The app's screens, one line each: the mode and how its screen is made around its skin, e.g.
//     screens.add(Mode::LOGIN, [](engine::display::Sprite *skin) { return new Login(skin); });
ScreenTable ScreenTable::app()
{
    ScreenTable screens;
    screens.add(Mode::LOGIN, [](engine::display::Sprite *skin) { return new Login(skin); });
    screens.add(Mode::MENU, [](engine::display::Sprite *skin) { return new Menu(skin); });
    return screens;
}

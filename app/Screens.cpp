#include "ScreenTable.h"

#include "MEvent/Mode.h"
#include "comp/Login.h"
#include "comp/Menu.h"
#include "game/farm/FarmMain.h"
#include "overlay/MediaClass.h"

// The app's screens, one line each: the mode and how its screen is made around its skin, e.g.
//     screens.add(Mode::LOGIN, [](engine::display::Sprite *skin) { return new Login(skin); });
// The media classroom and the farm take no skin: the classroom builds itself from the overlay
// library, the farm from Global::FARM_SWF, which its destroy() disposes.
ScreenTable ScreenTable::app()
{
    ScreenTable screens;
    screens.add(Mode::LOGIN, [](engine::display::Sprite *skin) { return new Login(skin); });
    screens.add(Mode::MENU, [](engine::display::Sprite *skin) { return new Menu(skin); });
    screens.add(Mode::MEDIACLASS, [](engine::display::Sprite *) { return new MediaClass; });
    screens.add(Mode::FARM, [](engine::display::Sprite *) { return new FarmMain; });
    return screens;
}

#include "ScreenTable.h"

#include "MEvent/Mode.h"
#include "overlay/MediaClass.h"

// The app's screens, one line each: the mode and how its screen is made around its skin, e.g.
//     screens.add(Mode::LOGIN, [](engine::display::Sprite *skin) { return new Login(skin); });
// The media classroom takes no skin: it builds itself from the overlay library.
ScreenTable ScreenTable::app()
{
    ScreenTable screens;
    screens.add(Mode::MEDIACLASS, [](engine::display::Sprite *) { return new MediaClass; });
    return screens;
}

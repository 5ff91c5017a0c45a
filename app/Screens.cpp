#include "ScreenTable.h"

#include "MEvent/Mode.h"
#include "comp/studyCircle/StudyCircle.h"

// The app's screens, one line each: the mode and how its screen is made around its skin, e.g.
//     screens.add(Mode::LOGIN, [](engine::display::Sprite *skin) { return new Login(skin); });
ScreenTable ScreenTable::app()
{
    ScreenTable screens;
    screens.add(Mode::STUDYCIRCLE, [](engine::display::Sprite *skin) { return new StudyCircle(skin); });
    return screens;
}

#include "ScreenTable.h"

#include "MEvent/Mode.h"
#include "comp/IntellTutoring.h"
#include "comp/Practice.h"
#include "comp/StudyAnalysis.h"

// The app's screens, one line each: the mode and how its screen is made around its skin, e.g.
//     screens.add(Mode::LOGIN, [](engine::display::Sprite *skin) { return new Login(skin); });
ScreenTable ScreenTable::app()
{
    ScreenTable screens;
    screens.add(Mode::INTELLTUTORING, [](engine::display::Sprite *skin) { return new IntellTutoring(skin); });
    screens.add(Mode::PRATICE, [](engine::display::Sprite *skin) { return new Practice(skin); });
    screens.add(Mode::STUDYANALYSIS, [](engine::display::Sprite *skin) { return new StudyAnalysis(skin); });
    return screens;
}

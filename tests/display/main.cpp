/*
 * Runs the display suites in one process and returns their result as the exit code. The
 * environment is prepared before QApplication is built, and the fonts are registered after it,
 * since Qt's font database needs the application object.
 */
#include "tst_font.h"
#include "tst_movieclip.h"
#include "tst_pathraster.h"
#include "tst_pointer.h"
#include "tst_render.h"
#include "tst_smallhtml.h"
#include "tst_textinput.h"
#include "tst_touch.h"
#include "tst_tree.h"

#include "support/SuiteRunner.h"

#include "engine/device/Fonts.h"

#include <QApplication>

int main(int argc, char **argv)
{
    qxtest::prepareEnvironment();
    QApplication app(argc, argv);
    engine::device::Fonts::registerBundled();
    return qxtest::runSuites<TestTree, TestTouch, TestPointer, TestRender, TestTextInput, TestFont,
                             TestMovieClip, TestPathRaster, TestSmallHtml>(app.arguments());
}

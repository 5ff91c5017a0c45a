#include "FontTest.h"
#include "MovieClipTest.h"
#include "PathRasterTest.h"
#include "RenderTest.h"
#include "TextInputTest.h"
#include "TouchTest.h"
#include "TreeTest.h"

#include "support/SuiteRunner.h"

#include "engine/device/Fonts.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    engine::device::Fonts::registerBundled();
    return qxtest::runSuites<TreeTest, TouchTest, RenderTest, TextInputTest, FontTest, MovieClipTest,
                             PathRasterTest>(app.arguments());
}

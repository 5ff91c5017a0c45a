/*
 * Prepares the environment, creates the application, registers the bundled fonts and only then
 * runs the component suite.
 */
#include "support/SuiteRunner.h"

#include "engine/device/Fonts.h"

#include <QApplication>

std::unique_ptr<QObject> makeComponentTests();

int main(int argc, char *argv[])
{
    qxtest::prepareEnvironment();
    QApplication app(argc, argv);
    engine::device::Fonts::registerBundled();
    return qxtest::runSuites({makeComponentTests}, app.arguments());
}

/*
 * Hands the farm's suite factories and the command line to one runner, whose result becomes the
 * exit code.
 */
#include "support/SuiteRunner.h"

#include "engine/device/Fonts.h"

#include <QApplication>

std::unique_ptr<QObject> makeFarmRecordTests();
std::unique_ptr<QObject> makeLandTests();
std::unique_ptr<QObject> makeSceneTests();
std::unique_ptr<QObject> makeFarmScreenTests();
std::unique_ptr<QObject> makeFarmWindowTests();
std::unique_ptr<QObject> makeFriendListTests();

int main(int argc, char **argv)
{
    // Comes before QApplication, which reads its platform settings from the environment when it is
    // built.
    qxtest::prepareEnvironment();
    QApplication app(argc, argv);
    // Qt's font database needs the application object, so the fonts follow it.
    engine::device::Fonts::registerBundled();
    return qxtest::runSuites({makeFarmRecordTests, makeLandTests, makeSceneTests, makeFarmScreenTests,
                              makeFarmWindowTests, makeFriendListTests},
                             app.arguments());
}

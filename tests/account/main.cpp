/*
 * Runs the account test suites one program at a time under a single QApplication, handing the
 * runner functions that make the suites.
 */
#include "support/SuiteRunner.h"

#include <QApplication>

#include <memory>

std::unique_ptr<QObject> makeLoginTests();
std::unique_ptr<QObject> makeMenuTests();
std::unique_ptr<QObject> makeSettingTests();
std::unique_ptr<QObject> makeGuidanceTests();
std::unique_ptr<QObject> makeDropListTests();
std::unique_ptr<QObject> makeRoadTests();

int main(int argc, char *argv[])
{
    // The environment is prepared first because QApplication reads its settings while being
    // constructed.
    qxtest::prepareEnvironment();
    QApplication app(argc, argv);
    return qxtest::runSuites({makeLoginTests, makeMenuTests, makeSettingTests, makeGuidanceTests,
                              makeDropListTests, makeRoadTests},
                             app.arguments());
}

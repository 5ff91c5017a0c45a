/*
 * Runs the learning suites in one process: the environment is prepared, the application and its
 * fonts come up, then runSuites() gets the suites' factories and the command line.
 */
#include "support/SuiteRunner.h"

#include "engine/device/Fonts.h"

#include <QApplication>
#include <QLoggingCategory>

std::unique_ptr<QObject> makeLearningTextTests();
std::unique_ptr<QObject> makeTutoringTests();
std::unique_ptr<QObject> makeTreeTests();
std::unique_ptr<QObject> makePracticeTests();
std::unique_ptr<QObject> makeAnalysisTests();
std::unique_ptr<QObject> makeRoadTests();

int main(int argc, char *argv[])
{
    // Stays ahead of QApplication, which reads environment settings while it is constructed.
    qxtest::prepareEnvironment();
    QApplication app(argc, argv);
    engine::device::Fonts::registerBundled();
    // One line per request is the stand-in's own output; the tests need only failures.
    QLoggingCategory::setFilterRules(QStringLiteral("qx.devserver.info=false"));
    return qxtest::runSuites({makeLearningTextTests, makeTreeTests, makeTutoringTests, makePracticeTests,
                              makeAnalysisTests, makeRoadTests},
                             app.arguments());
}

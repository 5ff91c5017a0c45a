/*
 * Prepares the environment before QApplication exists, registers the fonts once it does, and
 * returns the suite runner's result as the exit code.
 */
#include "support/SuiteRunner.h"

#include "engine/device/Fonts.h"

#include <QApplication>

// A new suite needs a declaration here and an entry in the list below.
std::unique_ptr<QObject> makeAnswerKeyTests();
std::unique_ptr<QObject> makeChoiceTests();
std::unique_ptr<QObject> makeCompletionTests();
std::unique_ptr<QObject> makeTrueFalseTests();
std::unique_ptr<QObject> makeLigatureTests();

int main(int argc, char *argv[])
{
    qxtest::prepareEnvironment();
    QApplication app(argc, argv);
    engine::device::Fonts::registerBundled();
    return qxtest::runSuites(
        {makeAnswerKeyTests, makeChoiceTests, makeCompletionTests, makeTrueFalseTests, makeLigatureTests},
        app.arguments());
}

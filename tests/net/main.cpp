/*
 * Runs the five network test suites in one process, handing their factories and the command line
 * to the shared runner, whose result becomes the exit code.
 */
#include "support/SuiteRunner.h"

#include <QCoreApplication>

std::unique_ptr<QObject> makeSplitterTests();
std::unique_ptr<QObject> makeServerSettingsTests();
std::unique_ptr<QObject> makeTransportTests();
std::unique_ptr<QObject> makeFakeTransportTests();
std::unique_ptr<QObject> makeChatSocketTests();

int main(int argc, char **argv)
{
    // Runs before the application object exists, so environment settings are in place when
    // QCoreApplication starts.
    qxtest::prepareEnvironment();
    QCoreApplication app(argc, argv);
    return qxtest::runSuites({makeSplitterTests, makeServerSettingsTests, makeTransportTests,
                              makeFakeTransportTests, makeChatSocketTests},
                             app.arguments());
}

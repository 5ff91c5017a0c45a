/*
 * Prepares the test environment, builds a core application and hands both suite factories to the
 * runner with its arguments.
 */
#include "support/SuiteRunner.h"

#include <QCoreApplication>

#include <memory>

std::unique_ptr<QObject> makeCommAnswersTests();
std::unique_ptr<QObject> makeCommChannelTests();

int main(int argc, char *argv[])
{
    qxtest::prepareEnvironment();
    QCoreApplication app(argc, argv);
    return qxtest::runSuites({makeCommChannelTests, makeCommAnswersTests}, app.arguments());
}

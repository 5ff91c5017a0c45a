/*
 * Runs the frame's test suites in one process: the environment is prepared before QApplication is
 * made, then runSuites() gets the suite factories and the command-line arguments.
 */
#include "support/SuiteRunner.h"

#include <QApplication>

#include <memory>

std::unique_ptr<QObject> makeTestAppLoading();
std::unique_ptr<QObject> makeTestHeartbeat();
std::unique_ptr<QObject> makeTestChatConnection();
std::unique_ptr<QObject> makeTestQXMain();
std::unique_ptr<QObject> makeTestAppScreens();

int main(int argc, char *argv[])
{
    qxtest::prepareEnvironment();
    QApplication app(argc, argv);
    return qxtest::runSuites(
        {makeTestAppLoading, makeTestHeartbeat, makeTestChatConnection, makeTestQXMain, makeTestAppScreens},
        app.arguments());
}

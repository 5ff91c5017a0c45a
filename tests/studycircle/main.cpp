/*
 * Runs the five study circle suites in one process under a QApplication and returns the runner's
 * result. The suites are passed as factories, not as built objects.
 */
#include "support/SuiteRunner.h"

#include <QApplication>

#include <memory>

std::unique_ptr<QObject> makeChatScreenTests();
std::unique_ptr<QObject> makeBubbleTests();
std::unique_ptr<QObject> makeFriendListTests();
std::unique_ptr<QObject> makeSearchTests();
std::unique_ptr<QObject> makePanelTests();

int main(int argc, char *argv[])
{
    qxtest::prepareEnvironment();
    QApplication app(argc, argv);
    return qxtest::runSuites(
        {makeChatScreenTests, makeBubbleTests, makeFriendListTests, makeSearchTests, makePanelTests},
        app.arguments());
}

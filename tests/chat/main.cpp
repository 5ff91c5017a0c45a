/*
 * Runs the chat suites from two factories in one process, preparing the environment before the
 * application object is created.
 */
#include "support/SuiteRunner.h"

#include <QCoreApplication>

#include <memory>

std::unique_ptr<QObject> makeChatMsgContentTests();
std::unique_ptr<QObject> makeSocketOnlineTests();

int main(int argc, char *argv[])
{
    qxtest::prepareEnvironment();
    QCoreApplication app(argc, argv);
    return qxtest::runSuites({makeChatMsgContentTests, makeSocketOnlineTests}, app.arguments());
}

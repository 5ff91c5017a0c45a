/*
 * Runs the development server's test suites in one program: it prepares the environment, creates
 * the application object, silences the request log and hands the suite factories and the command
 * line to the runner, whose result is the exit code.
 */
#include "support/SuiteRunner.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <memory>

// The factories keep the test classes private to their own sources. A new suite needs a
// declaration here and an entry in the list in main().
std::unique_ptr<QObject> makeUnitTests();
std::unique_ptr<QObject> makeRouteTests();
std::unique_ptr<QObject> makeChatTests();
std::unique_ptr<QObject> makeChatStoreTests();
std::unique_ptr<QObject> makeTransportTests();
std::unique_ptr<QObject> makeProgramTests();
std::unique_ptr<QObject> makeExerciseRouteTests();
std::unique_ptr<QObject> makeFarmTests();
std::unique_ptr<QObject> makeFarmShopTests();
std::unique_ptr<QObject> makeFarmFriendTests();
std::unique_ptr<QObject> makeResourceRouteTests();
std::unique_ptr<QObject> makeStudyRouteTests();

int main(int argc, char *argv[])
{
    qxtest::prepareEnvironment();
    QCoreApplication app(argc, argv);
    // One line per request is the program's output; the tests need only failures.
    QLoggingCategory::setFilterRules(QStringLiteral("qx.devserver.info=false"));
    return qxtest::runSuites({makeUnitTests, makeRouteTests, makeChatTests, makeChatStoreTests,
                              makeTransportTests, makeProgramTests, makeExerciseRouteTests, makeFarmTests,
                              makeFarmShopTests, makeFarmFriendTests, makeResourceRouteTests,
                              makeStudyRouteTests},
                             app.arguments());
}

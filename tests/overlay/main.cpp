/*
 * Prepares the environment before QApplication is built, then hands the suites' factories to the
 * runner and returns its result.
 */
#include "support/SuiteRunner.h"

#include <QApplication>

#include <memory>

std::unique_ptr<QObject> makeTestButton();
std::unique_ptr<QObject> makeTestNotice();
std::unique_ptr<QObject> makeTestLoading();

int main(int argc, char *argv[])
{
    qxtest::prepareEnvironment();
    QApplication app(argc, argv);
    return qxtest::runSuites({makeTestButton, makeTestNotice, makeTestLoading}, app.arguments());
}

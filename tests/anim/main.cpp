/*
 * Runs both animation suites under one QCoreApplication, which timers and event loops need.
 */
#include "tst_juggler.h"
#include "tst_tween.h"

#include "support/SuiteRunner.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    qxtest::prepareEnvironment();
    QCoreApplication app(argc, argv);
    return qxtest::runSuites<TestJuggler, TestTween>(app.arguments());
}

#include "JugglerTest.h"
#include "TweenTest.h"

#include "support/SuiteRunner.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    qxtest::prepareEnvironment();
    QCoreApplication app(argc, argv);
    return qxtest::runSuites<JugglerTest, TweenTest>(app.arguments());
}

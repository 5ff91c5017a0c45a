#include "support/SuiteRunner.h"

#include <QApplication>

#include <memory>

std::unique_ptr<QObject> makeChatScreenTests();

int main(int argc, char *argv[])
{
    qxtest::prepareEnvironment();
    QApplication app(argc, argv);
    return qxtest::runSuites({makeChatScreenTests}, app.arguments());
}

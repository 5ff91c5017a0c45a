#include "support/SuiteRunner.h"

#include <QApplication>

#include <memory>

std::unique_ptr<QObject> makeChatScreenTests();
std::unique_ptr<QObject> makeBubbleTests();

int main(int argc, char *argv[])
{
    qxtest::prepareEnvironment();
    QApplication app(argc, argv);
    return qxtest::runSuites({makeChatScreenTests, makeBubbleTests}, app.arguments());
}

#include "support/SuiteRunner.h"

#include <QCoreApplication>

QObject *makeTestCommAnswers();
QObject *makeTestCommChannel();

int main(int argc, char *argv[])
{
    qxtest::prepareEnvironment();
    QCoreApplication app(argc, argv);
    return qxtest::runSuites({[] { return std::unique_ptr<QObject>(makeTestCommChannel()); },
                              [] { return std::unique_ptr<QObject>(makeTestCommAnswers()); }},
                             app.arguments());
}

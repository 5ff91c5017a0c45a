#include "support/SuiteRunner.h"

#include <QCoreApplication>

QObject *makeTestChatMsgContent();
QObject *makeTestSocketOnline();

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return qxtest::runSuites({[] { return std::unique_ptr<QObject>(makeTestChatMsgContent()); },
                              [] { return std::unique_ptr<QObject>(makeTestSocketOnline()); }},
                             app.arguments());
}

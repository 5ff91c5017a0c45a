#include <QCoreApplication>
#include <QLoggingCategory>

int runUnitTests(int argc, char *argv[]);
int runRouteTests(int argc, char *argv[]);
int runChatTests(int argc, char *argv[]);

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // One line per request is the program's output; the tests need only failures.
    QLoggingCategory::setFilterRules(QStringLiteral("qx.devserver.info=false"));
    int status = 0;
    status |= runUnitTests(argc, argv);
    status |= runRouteTests(argc, argv);
    status |= runChatTests(argc, argv);
    return status;
}

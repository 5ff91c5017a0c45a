#include <QCoreApplication>

int runTransportTests(int argc, char **argv);
int runSplitterTests(int argc, char **argv);
int runChatSocketTests(int argc, char **argv);
int runServerSettingsTests(int argc, char **argv);
int runFakeTransportTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failed = 0;
    failed += runSplitterTests(argc, argv);
    failed += runServerSettingsTests(argc, argv);
    failed += runTransportTests(argc, argv);
    failed += runFakeTransportTests(argc, argv);
    failed += runChatSocketTests(argc, argv);
    return failed;
}

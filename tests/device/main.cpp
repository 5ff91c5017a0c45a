#include <QApplication>

int runDeviceTests(int argc, char **argv);
int runStorageTests(int argc, char **argv);
int runSecretStoreTests(int argc, char **argv);
int runServicesTests(int argc, char **argv);

int main(int argc, char **argv)
{
    // No session bus in the tests: keep-awake and the keychain must cope without one.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qxapp-test"));
    int failed = 0;
    failed += runDeviceTests(argc, argv);
    failed += runStorageTests(argc, argv);
    failed += runSecretStoreTests(argc, argv);
    failed += runServicesTests(argc, argv);
    return failed;
}

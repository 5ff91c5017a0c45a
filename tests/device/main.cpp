#include "support/SuiteRunner.h"

#include <QApplication>

std::unique_ptr<QObject> makeDeviceTests();
std::unique_ptr<QObject> makeStorageTests();
std::unique_ptr<QObject> makeSecretStoreTests();

int main(int argc, char **argv)
{
    // No session bus (prepareEnvironment): keep-awake and the keychain must cope without one.
    qxtest::prepareEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qxapp-test"));
    return qxtest::runSuites({makeDeviceTests, makeStorageTests, makeSecretStoreTests}, app.arguments());
}

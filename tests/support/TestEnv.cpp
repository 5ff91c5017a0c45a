/*
 * Points the process's environment variables at the build tree's private folders and sets a few Qt
 * switches, which take effect only if they are in place before Qt reads them. prepareEnvironment()
 * also raises the flag that environmentPrepared() reports, and appDir() reads back the variable it
 * fills.
 */
#include "TestEnv.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace qxtest {

namespace {
bool g_prepared = false;
}

void prepareEnvironment()
{
    g_prepared = true;
    const QByteArray home = QX_TEST_HOME;
    const QByteArray runtime = QX_TEST_RUNTIME_DIR;
    QDir().mkpath(QString::fromLocal8Bit(home));
    QDir().mkpath(QString::fromLocal8Bit(runtime));
    // The XDG rules demand owner-only access (0700) for a runtime folder, and Qt checks it.
    QFile::setPermissions(QString::fromLocal8Bit(runtime),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", home);
    qputenv("XDG_RUNTIME_DIR", runtime);
    qputenv("XDG_DATA_HOME", home + "/.local/share");
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    qputenv("XDG_CACHE_HOME", home + "/.cache");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // A value set by the caller wins; one that is set but empty counts as unset.
    if (qEnvironmentVariableIsEmpty("QX_APP_DIR"))
        qputenv("QX_APP_DIR", QX_TEST_APP_DIR);
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        qputenv("QT_LOGGING_RULES", "qt.multimedia*=false");
    // Qt Test would attach a debugger to print the stack of a crash; where that cannot attach, the
    // process never ends.
    qputenv("QTEST_DISABLE_STACK_DUMP", "1");
}

bool environmentPrepared()
{
    return g_prepared;
}

QString appDir()
{
    const QString fromEnv = qEnvironmentVariable("QX_APP_DIR");
    // The fallback gives the same folder even when prepareEnvironment() has not run.
    return fromEnv.isEmpty() ? QStringLiteral(QX_TEST_APP_DIR) : fromEnv;
}

} // namespace qxtest

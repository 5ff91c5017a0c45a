/*
 * Holds the private and installation folders and builds file paths under them. Defaults come from
 * the platform, the environment and the place of the binary; start options may then replace
 * either. Both path methods go through resolveInside(), which gives an empty string for a path it
 * refuses.
 */
#include "engine/device/Storage.h"

#include "engine/base/StartOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace engine::device {

Storage::Storage() : m_privateDir(defaultPrivateDir()), m_installDir(defaultInstallDir()) {}

void Storage::applyOptions(const engine::base::StartOptions &options)
{
    // An absent or empty option keeps the current folder. A relative one is made absolute now, so
    // a later change of the working directory does not move it.
    if (!options.value(QStringLiteral("storage")).isEmpty())
        m_privateDir = QFileInfo(options.value(QStringLiteral("storage"))).absoluteFilePath();
    if (!options.value(QStringLiteral("app-dir")).isEmpty())
        m_installDir = QFileInfo(options.value(QStringLiteral("app-dir"))).absoluteFilePath();
}

QString Storage::privatePath(const QString &relative) const
{
    return resolveInside(m_privateDir, relative);
}

QString Storage::installPath(const QString &relative) const
{
    return resolveInside(m_installDir, relative);
}

QString Storage::defaultPrivateDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString Storage::defaultInstallDir()
{
    const QString fromEnv = qEnvironmentVariable("QX_APP_DIR");
    if (!fromEnv.isEmpty())
        return QFileInfo(fromEnv).absoluteFilePath();
    // applicationDirPath() needs an application object, so the working directory stands in before
    // one exists.
    if (!QCoreApplication::instance())
        return QDir::currentPath();
    const QString binDir = QCoreApplication::applicationDirPath();
    for (const QString &candidate :
         {binDir + QStringLiteral("/app-root"), binDir + QStringLiteral("/../app-root")}) {
        if (QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate);
    }
    return binDir;
}

QString Storage::resolveInside(const QString &folder, const QString &relative)
{
    if (folder.isEmpty() || relative.isEmpty() || QDir::isAbsolutePath(relative) ||
        relative.contains(QLatin1Char('\\')) || relative.contains(QLatin1Char(':')))
        return {};
    const QString base = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // cleanPath() folds ".." textually before the check: with base /a/app, "res/../../x" becomes
    // /a/x and is refused.
    const QString full = QDir::cleanPath(base + QLatin1Char('/') + relative);
    // The slash keeps out siblings that share the prefix, such as /a/app2 for /a/app. It also
    // refuses ".", which yields the folder itself.
    if (!full.startsWith(base + QLatin1Char('/')))
        return {};
    return full;
}

} // namespace engine::device

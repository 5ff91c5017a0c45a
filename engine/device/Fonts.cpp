/*
 * Finds the app's folder, loads the bundled font from its "fonts" subfolder and makes it stand in
 * for a list of other family names. The family found is kept in a file-wide variable, which marks
 * the registration as done and feeds bundledFamily.
 */
#include "engine/device/Fonts.h"

#include "engine/base/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace engine::device {

namespace {
// Empty until a registration succeeds, so a failed attempt can be repeated, perhaps with another
// folder.
QString g_family;
}

// The first match wins: the QX_APP_DIR variable, then an "app-root" folder next to the program's
// own, then the program's folder. The variable is returned as given, without checking that the
// folder exists.
QString Fonts::appDir()
{
    const QString env = qEnvironmentVariable("QX_APP_DIR");
    if (!env.isEmpty())
        return env;
    const QDir bin(QCoreApplication::applicationDirPath());
    const QString beside = bin.absoluteFilePath(QStringLiteral("../app-root"));
    if (QFileInfo(beside).isDir())
        return QDir::cleanPath(beside);
    return bin.absolutePath();
}

QStringList Fonts::aliases()
{
    return {QStringLiteral("黑体"), QStringLiteral("simhei"), QStringLiteral("SimHei"),
            QStringLiteral("方正粗圆简体")};
}

bool Fonts::registerBundled(const QString &dir)
{
    // Once registered, later calls succeed at once and ignore their folder. The QGuiApplication
    // must therefore exist before the first successful call, or the default font is not changed.
    if (!g_family.isEmpty())
        return true;
    const QString path = QDir(dir.isEmpty() ? appDir() : dir).filePath(QStringLiteral("fonts/") + kFileName);
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) {
        qCWarning(lcEngine) << "bundled font missing or unreadable:" << QFileInfo(path).fileName();
        return false;
    }
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return false;
    g_family = families.first();
    for (const QString &alias : aliases())
        QFont::insertSubstitution(alias, g_family);
    // The default font too: the offscreen platform knows no other.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QFont f = QGuiApplication::font();
        f.setFamilies({g_family});
        QGuiApplication::setFont(f);
    }
    return true;
}

QString Fonts::bundledFamily()
{
    return g_family;
}

} // namespace engine::device

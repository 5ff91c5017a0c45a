#pragma once

#include <QString>

namespace engine::base {
class StartOptions;
}

namespace engine::device {

// The app's two folders: its private storage (lasting files it writes) and its installation folder
// (its own files: res/, sound/, swf/temp/, agree.txt).
class Storage
{
public:
    // Private folder: QStandardPaths::AppDataLocation. Installation folder: the environment variable
    // QX_APP_DIR when set, else the app-root folder beside (or above) the binary's folder.
    Storage();

    // --storage DIR, --app-dir DIR.
    void applyOptions(const engine::base::StartOptions &options);

    QString privateDir() const { return m_privateDir; }
    void setPrivateDir(const QString &folder) { m_privateDir = folder; }
    QString installDir() const { return m_installDir; }
    void setInstallDir(const QString &folder) { m_installDir = folder; }

    // A file under the folder by a relative path; empty when the path is absolute or leaves the folder.
    QString privatePath(const QString &relative) const;
    QString installPath(const QString &relative) const;

    static QString defaultPrivateDir();
    static QString defaultInstallDir();
    static QString resolveInside(const QString &folder, const QString &relative);

private:
    QString m_privateDir;
    QString m_installDir;
};

} // namespace engine::device

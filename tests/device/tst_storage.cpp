/*
 * Checks where Storage puts its private and install folders, by default and when overridden, and
 * which relative paths it agrees to resolve. The options replace the defaults, and privatePath()
 * and installPath() then build on the new folders. Resolving is tested apart, through the static
 * resolveInside(), which answers a refused path with an empty string.
 */
#include "engine/base/StartOptions.h"
#include "engine/device/Storage.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using engine::base::StartOptions;
using engine::device::Storage;

class TestStorage : public QObject
{
    Q_OBJECT
private slots:
    void defaults()
    {
        Storage storage;
        // The default depends on the application name, which main() sets before any suite runs.
        QCOMPARE(storage.privateDir(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        // The tests run with QX_APP_DIR pointing at the build tree's app-root.
        QCOMPARE(storage.installDir(), QFileInfo(qEnvironmentVariable("QX_APP_DIR")).absoluteFilePath());
    }

    void optionsOverrideBothFolders()
    {
        // Two different folders, so that swapping the options would be noticed.
        QTemporaryDir a, b;
        Storage storage;
        storage.applyOptions(
            StartOptions(QStringList{"qxapp", "--storage", a.path(), "--app-dir", b.path()}));
        QCOMPARE(storage.privateDir(), a.path());
        QCOMPARE(storage.installDir(), b.path());
        QCOMPARE(storage.privatePath(QStringLiteral("assest/SVNUSVA=")),
                 a.path() + QStringLiteral("/assest/SVNUSVA="));
        QCOMPARE(storage.installPath(QStringLiteral("sound/bg1.mp3")),
                 b.path() + QStringLiteral("/sound/bg1.mp3"));
    }

    // What counts is where the path ends up, not whether it contains dots:
    // swf/./temp/../temp/A.swf stays at swf/temp/A.swf, while swf/../../secret climbs one level
    // above the folder. The folder itself is refused as well.
    void pathsStayInsideTheFolder_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("inside");
        QTest::newRow("plain") << "res/x2/UI/UI.dat" << true;
        QTest::newRow("dot segments inside") << "swf/./temp/../temp/A.swf" << true;
        QTest::newRow("parent") << "../secret" << false;
        QTest::newRow("deep parent") << "swf/../../secret" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("backslash") << "..\\secret" << false;
        QTest::newRow("drive") << "C:/x" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("the folder itself") << "." << false;
    }
    void pathsStayInsideTheFolder()
    {
        QFETCH(QString, relative);
        QFETCH(bool, inside);
        QTemporaryDir dir;
        const QString resolved = Storage::resolveInside(dir.path(), relative);
        QCOMPARE(!resolved.isEmpty(), inside);
        // The slash matters: without it a sibling folder whose name merely begins with the same
        // text would pass.
        if (inside)
            QVERIFY(resolved.startsWith(dir.path() + QLatin1Char('/')));
    }
};

std::unique_ptr<QObject> makeStorageTests()
{
    return std::make_unique<TestStorage>();
}

#include "tst_storage.moc"

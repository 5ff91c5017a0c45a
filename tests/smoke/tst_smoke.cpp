#include "support/SuiteRunner.h"
#include "support/TestEnv.h"

#include "engine/device/Fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>

// Checks that the test environment itself is what every suite relies on, under CTest or not.
class TestSmoke : public QObject
{
    Q_OBJECT
private slots:
    void runsOffscreen() { QCOMPARE(qgetenv("QT_QPA_PLATFORM"), QByteArray("offscreen")); }
    void knowsTheAppFolder()
    {
        QVERIFY(QFileInfo(qxtest::appDir() + QStringLiteral("/fonts/") + engine::device::Fonts::kFileName)
                    .isFile());
    }
    void homeIsTheBuildTreesOwn()
    {
        QVERIFY2(QDir::homePath().endsWith(u"/test-home"), qPrintable(QDir::homePath()));
    }
};

QX_TEST_MAIN(QCoreApplication, TestSmoke)
#include "tst_smoke.moc"

/*
 * Checks how the service registry is filled and what happens when it is not. Two tests run in this
 * process, each inside a Services::Scope: one fills the registry from start options, the other
 * installs fakes and then runs setUp over them. The missing-service cases start a separate probe
 * program, because a fatal message ends the process that raises it; the test reads the outcome
 * from the probe's exit code and its error output.
 */
#include "support/FakeMediaDevices.h"
#include "support/FakeSecretStore.h"
#include "support/FakeSoundSystem.h"
#include "support/FakeTransport.h"
#include "support/Fakes.h"
#include "support/SuiteRunner.h"

#include "engine/base/StartOptions.h"
#include "engine/device/Device.h"
#include "engine/device/SecretStore.h"
#include "engine/device/Storage.h"
#include "engine/media/MediaDevices.h"
#include "engine/services/Services.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using engine::base::StartOptions;
using engine::services::Services;

class TestServices : public QObject
{
    Q_OBJECT
private slots:
    void setUpReadsTheStartOptions()
    {
        Services::Scope scope;
        QTemporaryDir storage;
        Services::setUp(StartOptions(QStringList{"qxapp", "--os", "ios", "--screen", "2048x1536", "--storage",
                                                 storage.path(), "--api", "http://10.1.2.3:8080", "--chat",
                                                 "10.1.2.3:6002"}),
                        QStringLiteral("qxapp-test"));
        QVERIFY(Services::device().isIOS());
        QCOMPARE(Services::device().fullScreenSize(), QSize(2048, 1536));
        QCOMPARE(Services::storage().privateDir(), storage.path());
        QCOMPARE(Services::servers().apiBase, QStringLiteral("http://10.1.2.3:8080/"));
        QCOMPARE(Services::servers().farmBase, QStringLiteral("http://127.0.0.1:18081/"));
        QCOMPARE(Services::servers().chatHost, QStringLiteral("10.1.2.3"));
        // setUp ties two services together: the transport's local root is the storage's install
        // folder.
        QCOMPARE(Services::transport().localRoot(), Services::storage().installDir());
    }

    void installedFakesAreWhatCallersGet()
    {
        Services::Scope scope;
        QTemporaryDir storage;
        qxtest::installFakes(storage.path());
        // Casting the address gives null on a wrong type, so a mismatch fails the check; casting
        // the reference would throw instead.
        QVERIFY(dynamic_cast<qxtest::FakeTransport *>(&Services::transport()));
        QVERIFY(dynamic_cast<qxtest::FakeSecretStore *>(&Services::secrets()));
        QVERIFY(dynamic_cast<qxtest::FakeSoundSystem *>(&Services::sound()));
        QVERIFY(dynamic_cast<qxtest::FakeCamera *>(&Services::mediaDevices().camera()));
        QCOMPARE(Services::storage().privateDir(), storage.path());

        // setUp keeps what a test installed.
        Services::setUp(StartOptions(QStringList{"qxapp"}), QStringLiteral("qxapp-test"));
        QVERIFY(dynamic_cast<qxtest::FakeTransport *>(&Services::transport()));
    }

    // Nothing is made on demand: a forgotten install stops the program and says which service.
    void serviceNotInstalledStopsWithItsName_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<bool>("afterTearDown");
        QTest::addColumn<QString>("message");
        QTest::newRow("transport") << "transport" << false << "no transport installed";
        QTest::newRow("device") << "device" << false << "no device installed";
        QTest::newRow("storage") << "storage" << false << "no storage installed";
        QTest::newRow("secrets") << "secrets" << false << "no secret store installed";
        QTest::newRow("sound") << "sound" << false << "no sound system installed";
        QTest::newRow("servers") << "servers" << false << "no server settings installed";
        QTest::newRow("media") << "media" << false << "no media devices installed";
        // Only storage and the server settings get a teardown row, as they are the two services
        // the probe installs before tearing down.
        QTest::newRow("storage after tearDown") << "storage" << true << "no storage installed";
        QTest::newRow("servers after tearDown") << "servers" << true << "no server settings installed";
    }
    void serviceNotInstalledStopsWithItsName()
    {
        QFETCH(QString, service);
        QFETCH(bool, afterTearDown);
        QFETCH(QString, message);
        QProcess probe;
        QStringList args{service};
        if (afterTearDown)
            args << QStringLiteral("--after-teardown");
        probe.start(QStringLiteral(QX_SERVICE_PROBE), args);
        QVERIFY2(probe.waitForFinished(30000), qPrintable(probe.errorString()));
        const QString err = QString::fromLocal8Bit(probe.readAllStandardError());
        // The exit code means something only after a normal exit, so this is checked first. The
        // probe's message handler leaves with 3; a returned accessor would give 0 and an unknown
        // service name 2.
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 3);
        QVERIFY2(err.contains(message), qPrintable(err));
    }
};

QX_TEST_MAIN(QCoreApplication, TestServices)

#include "tst_services.moc"

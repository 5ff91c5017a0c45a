/*
 * Checks how Services is put together from start options, and that implementations installed by a
 * test take precedence. One test passes every setting through setUp() and reads it back from the
 * individual services; the other installs fakes first and then calls setUp(). Services is shared
 * by the whole process, so each test opens a Scope before touching it.
 */
#include "support/FakeSecretStore.h"
#include "support/FakeSoundSystem.h"
#include "support/FakeTransport.h"
#include "support/Fakes.h"

#include "engine/base/StartOptions.h"
#include "engine/device/Device.h"
#include "engine/device/SecretStore.h"
#include "engine/device/Storage.h"
#include "engine/services/Services.h"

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
        // The option had no trailing slash; setUp() adds it so that page names can be appended
        // directly. No farm option was given, so the farm base below is the default, and the chat
        // option is split so that chatHost holds no port.
        QCOMPARE(Services::servers().apiBase, QStringLiteral("http://10.1.2.3:8080/"));
        QCOMPARE(Services::servers().farmBase, QStringLiteral("http://127.0.0.1:18081/"));
        QCOMPARE(Services::servers().chatHost, QStringLiteral("10.1.2.3"));
        QCOMPARE(Services::transport().localRoot(), Services::storage().installDir());
    }

    void installedFakesAreWhatCallersGet()
    {
        Services::Scope scope;
        QTemporaryDir storage;
        qxtest::installFakes(storage.path());
        // A dynamic_cast of a pointer yields null for another type, so each check proves which
        // implementation is installed.
        QVERIFY(dynamic_cast<qxtest::FakeTransport *>(&Services::transport()));
        QVERIFY(dynamic_cast<qxtest::FakeSecretStore *>(&Services::secrets()));
        QVERIFY(dynamic_cast<qxtest::FakeSoundSystem *>(&Services::sound()));
        QCOMPARE(Services::storage().privateDir(), storage.path());

        // setUp keeps what a test installed.
        Services::setUp(StartOptions(QStringList{"qxapp"}), QStringLiteral("qxapp-test"));
        QVERIFY(dynamic_cast<qxtest::FakeTransport *>(&Services::transport()));
    }
};

std::unique_ptr<QObject> makeServicesTests()
{
    return std::make_unique<TestServices>();
}

#include "tst_services.moc"

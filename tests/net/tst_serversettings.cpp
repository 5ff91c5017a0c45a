/*
 * Checks how ServerSettings is put together from three layers: built-in defaults, then a config
 * file, then command-line options, with later layers winning. Each setting is resolved separately,
 * so overriding one leaves the others as they were. Values that cannot serve as a server address
 * fall back to the default. Each test builds StartOptions from a literal argument list whose first
 * entry is the program name.
 */
#include "engine/base/StartOptions.h"
#include "engine/net/ServerSettings.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using engine::base::StartOptions;
using engine::net::ServerSettings;

class TestServerSettings : public QObject
{
    Q_OBJECT
private slots:
    void defaultsPointAtTheStandInServers()
    {
        const ServerSettings s = ServerSettings::fromOptions(StartOptions(QStringList{"qxapp"}));
        QCOMPARE(s.apiBase, QStringLiteral("http://127.0.0.1:18080/"));
        QCOMPARE(s.farmBase, QStringLiteral("http://127.0.0.1:18081/"));
        QCOMPARE(s.chatHost, QStringLiteral("127.0.0.1"));
        QCOMPARE(s.chatPort, quint16(6002));
    }

    void optionsOverrideTheConfigFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("servers.ini"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("api=http://api.example:8000/base\nfarm=https://farm.example/\nchat=chat.example:7000\n");
        // Closing flushes the text to disk before the settings are read from it.
        f.close();

        ServerSettings s = ServerSettings::fromOptions(StartOptions(QStringList{"qxapp"}), file);
        QCOMPARE(s.apiBase, QStringLiteral("http://api.example:8000/base/"));
        QCOMPARE(s.farmBase, QStringLiteral("https://farm.example/"));
        QCOMPARE(s.chatHost, QStringLiteral("chat.example"));
        QCOMPARE(s.chatPort, quint16(7000));

        // The file is now named through --config, and both option spellings are used, --api=value
        // and --chat value. Farm is not given here, so it still comes from the file.
        s = ServerSettings::fromOptions(StartOptions(
            QStringList{"qxapp", "--config", file, "--api=http://10.0.0.2:9/", "--chat", "h:1"}));
        QCOMPARE(s.apiBase, QStringLiteral("http://10.0.0.2:9/"));
        QCOMPARE(s.farmBase, QStringLiteral("https://farm.example/"));
        QCOMPARE(s.chatHost, QStringLiteral("h"));
        QCOMPARE(s.chatPort, quint16(1));
    }

    void badValuesAreIgnored_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("value");
        QTest::newRow("api not http") << "api"
                                      << "file:///etc/";
        QTest::newRow("api without host") << "api"
                                          << "http://";
        // With a query present, a slash added at the end would land in the query instead of the
        // path.
        QTest::newRow("api with query") << "api"
                                        << "http://h/?a=1";
        QTest::newRow("chat without port") << "chat"
                                           << "host";
        // Zero parses as a number but is still refused as a port.
        QTest::newRow("chat port zero") << "chat"
                                        << "host:0";
        // Above the 16-bit limit of 65535; plain narrowing to quint16 would turn 70000 into 4464
        // and hide the mistake.
        QTest::newRow("chat port too big") << "chat"
                                           << "host:70000";
    }
    void badValuesAreIgnored()
    {
        QFETCH(QString, option);
        QFETCH(QString, value);
        const ServerSettings s =
            ServerSettings::fromOptions(StartOptions(QStringList{"qxapp", "--" + option, value}));
        // Comparing with a default-constructed object keeps this test independent of the actual
        // default addresses.
        const ServerSettings defaults;
        QCOMPARE(s.apiBase, defaults.apiBase);
        // Host and port are taken or refused together: "host:0" must not leave the new host paired
        // with the default port.
        QCOMPARE(s.chatHost, defaults.chatHost);
        QCOMPARE(s.chatPort, defaults.chatPort);
    }
};

std::unique_ptr<QObject> makeServerSettingsTests()
{
    return std::make_unique<TestServerSettings>();
}

#include "tst_serversettings.moc"

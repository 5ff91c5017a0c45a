/*
 * Starts qxdevserver as a process of its own and judges it by what shows outside: the line on
 * standard output, an answered sign-in, the error output, the request log and the exit code. The
 * ports are asked for as 0, so the test has to read the chosen ones from that line before it can
 * send anything.
 */
#include "TestClients.h"

#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The program qxdevserver as scripts/run starts it.
class TestProgram : public QObject
{
    Q_OBJECT

    static QString program() { return QStringLiteral(QX_DEVSERVER_PROGRAM); }

private slots:
    void printsItsPortsAndServes()
    {
        QTemporaryDir data;
        const QString log = data.filePath("requests.jsonl");
        QProcess server;
        server.start(program(), {"--api-port", "0", "--farm-port", "0", "--chat-port", "0", "--data",
                                 data.path(), "--log-requests", log});
        QVERIFY(server.waitForStarted(20000));
        QVERIFY(server.waitForReadyRead(20000));
        // The line is one JSON object with the chosen ports under api, farm and chat.
        const QByteArray line = server.readLine();
        QVERIFY(line.startsWith("{\"api\":"));
        const QJsonObject ports = QJsonDocument::fromJson(line).object();
        for (const char *key : {"api", "farm", "chat"})
            QVERIFY(ports.value(QLatin1String(key)).toInt() > 0);

        {
            // The client lives in a block of its own, so it is gone before the server is told to
            // end.
            devtest::HttpClient client;
            const QUrl api(QStringLiteral("http://127.0.0.1:%1/").arg(ports.value("api").toInt()));
            const devtest::HttpAnswer answer =
                client.get(api, "Login.aspx", R"({"PhoneNum":"10001","PassWord":"123456","SessionId":""})");
            QCOMPARE(QJsonDocument::fromJson(answer.body).object().value("SID").toString(),
                     QStringLiteral("101"));
            client.forget();
        }
        // The process must end on this request within the wait. Its error output and log file are
        // read after that, when nothing is added any more.
        server.terminate();
        QVERIFY(server.waitForFinished(20000));
        const QByteArray stderrText = server.readAllStandardError();
        QVERIFY(stderrText.contains("Login.aspx"));
        // The page's name is reported, the password sent to it is not; the log file below is held
        // to the same rule.
        QVERIFY(!stderrText.contains("123456"));
        QFile file(log);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray logged = file.readAll();
        QVERIFY(logged.contains("\"PhoneNum\":\"10001\""));
        QVERIFY(!logged.contains("123456"));
    }

    void refusesBadOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // The largest TCP port is 65535.
        QTest::newRow("port too large") << QStringList{"--api-port", "70000"};
        QTest::newRow("port not a number") << QStringList{"--chat-port", "six"};
    }
    void refusesBadOptions()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir data;
        QProcess server;
        server.start(program(), arguments + QStringList{"--data", data.path()});
        // The program must give up by itself, as nothing here tells it to end; code 2 and a
        // message naming the port are expected.
        QVERIFY(server.waitForFinished(20000));
        QCOMPARE(server.exitCode(), 2);
        QVERIFY(server.readAllStandardError().contains("port"));
    }
};

std::unique_ptr<QObject> makeProgramTests()
{
    return std::make_unique<TestProgram>();
}

#include "tst_program.moc"

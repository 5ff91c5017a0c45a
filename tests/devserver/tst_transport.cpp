/*
 * Sends requests through the app's QtTransport to a running development server and checks that
 * texts arrive and return unchanged. fetch() turns the asynchronous request into a plain call that
 * waits for the reply text. The tests look at both ends: the server's request log shows what
 * arrived, and the reply shows what came back. init() builds a new server and transport for each
 * test, and no session is open until a test opens one or signs in.
 */
#include "DevServer.h"

#include "engine/net/QtTransport.h"

#include <QJsonDocument>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace devserver;
using engine::net::HttpRequest;

namespace {

QString jsonText(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

} // namespace

// The app's own transport against the stand-in servers: what it sends is what they read.
class TestRealTransport : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<DevServer> m_server;
    std::unique_ptr<engine::net::QtTransport> m_transport;

    // Returns the reply text, or "(failed)" if none came. That word is not JSON, so comparisons on
    // a parsed reply fail as well.
    QString fetch(const HttpRequest &request)
    {
        // A QPointer becomes null if the request object is deleted while the event loop runs. The
        // spies keep their own copies of the signal arguments, so the text can be read even then.
        QPointer<engine::net::Request> pending = m_transport->fetchText(request);
        QSignalSpy text(pending.data(), &engine::net::Request::text);
        QSignalSpy failed(pending.data(), &engine::net::Request::failed);
        // wait() reports only a signal that arrives during the wait, for up to 20 seconds. The
        // second test accepts a text that was recorded before it began.
        if (!text.wait(20000) && text.isEmpty()) {
            // The failed spy does not decide the result; it only puts the reason into the log.
            qWarning() << "transfer failed" << failed;
            return QStringLiteral("(failed)");
        }
        return text.first().first().toString();
    }
    // Joined without a separator, so the slash before the page must come from apiBase().
    QString address(const char *page) const { return m_server->apiBase().toString() + QLatin1String(page); }

private slots:
    void init()
    {
        m_data = std::make_unique<QTemporaryDir>();
        m_server = std::make_unique<DevServer>(Options{0, 0, 0, m_data->path()});
        // Must be set before the first request, because carriesTextsExactly() reads the last entry
        // of the log.
        m_server->keepRequests(100); // these tests read what arrived
        QVERIFY(m_server->start());
        m_transport = std::make_unique<engine::net::QtTransport>();
    }
    // The transport drops its connections and goes first, while the server at the other end still
    // exists.
    void cleanup()
    {
        m_transport->clearConnectionCache();
        m_transport.reset();
        m_server.reset();
        m_data.reset();
    }

    // Each text holds characters with a meaning of their own in a URL or form: "+" can be read as
    // a space, "&" parts two fields, "%" starts an escape and "#" starts the fragment. Sent bare,
    // "a&value=b" would break off after the "a" and begin a second value field.
    void carriesTextsExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plus") << QStringLiteral("1+1=2");
        QTest::newRow("ampersand") << QStringLiteral("a&value=b");
        QTest::newRow("chinese") << QStringLiteral("湖南+山东教育出版社");
        QTest::newRow("percent and hash") << QStringLiteral("100% #1 ?");
    }
    void carriesTextsExactly()
    {
        QFETCH(QString, text);
        // In the query of a GET.
        const QString byQuery = fetch(HttpRequest::get(
            address("StudentSetting.aspx?value="), jsonText({{"Fun", "getVersion"}, {"pk_Grade", text}})));
        // The code shows that the record was understood; the log entry below shows that the text
        // inside it was decoded exactly.
        QCOMPARE(QJsonDocument::fromJson(byQuery.toUtf8()).object().value("SID").toString(),
                 QStringLiteral("206"));
        QCOMPARE(m_server->requestLog().last().record.value("pk_Grade").toString(), text);

        // In the form of a POST, and back in the record.
        m_server->accounts().openSession("10001");
        // The text under test travels as the Name of a full profile. The parent's key is taken
        // from the account itself and so always fits the running server.
        QJsonObject profile{{"Fun", "add"},
                            {"CardNo", "10001"},
                            {"Name", text},
                            {"Gender", 1},
                            {"Nickname", "小明"},
                            {"Age", "9"},
                            {"Grade", "6a000000-0000-4000-8000-000000000003"},
                            {"ParentName", "王大明"},
                            {"ParentGender", 1},
                            {"ParentPhone", "13800000000"},
                            {"Chinese", "c0000000-0000-4000-8000-000000000001"},
                            {"Mathematics", "d0000000-0000-4000-8000-000000000002"},
                            {"English", "e0000000-0000-4000-8000-000000000016"},
                            {"ImgId", "1"},
                            {"pk_parent", m_server->accounts().find("10001")->pkParent}};
        // Compares the raw reply, not the parsed one, so the exact bytes of the JSON count.
        QCOMPARE(fetch(HttpRequest::postForm(address("Userinfo.aspx?"), jsonText(profile))),
                 QStringLiteral(R"({"SID":"105"})"));
        const QJsonObject record =
            QJsonDocument::fromJson(
                fetch(HttpRequest::postForm(address("Userinfo.aspx?"),
                                            jsonText({{"Fun", "sel"}, {"CardNo", "10001"}})))
                    .toUtf8())
                .object();
        QCOMPARE(record.value("Name").toString(), text);
        // The profile names the English edition by its id and the record returns it as a name.
        // That name holds a plus sign, so each row also checks a plus on the way back.
        QCOMPARE(record.value("EnglishName").toString(), QStringLiteral("湖南+山东教育出版社"));
    }

    // Covers the two remaining kinds of GET: one with a sign-in record in the query and one for a
    // plain file with no record. Config.txt must parse as a JSON object in spite of its extension.
    void signsInWithTheTransport()
    {
        const QString answer = fetch(HttpRequest::get(
            address("Login.aspx?value="), jsonText({{"PhoneNum", "10001"},
                                                    {"PassWord", "123456"},
                                                    {"SessionId", "00000000-0000-0000-0000-000000000000"}})));
        QCOMPARE(QJsonDocument::fromJson(answer.toUtf8()).object().value("SID").toString(),
                 QStringLiteral("101"));
        const QString config = fetch(HttpRequest::get(address("Config.txt")));
        QVERIFY(QJsonDocument::fromJson(config.toUtf8()).object().contains("tipContent"));
    }
};

// Hands out the suite as a QObject, since its class is defined only in this source file.
std::unique_ptr<QObject> makeTransportTests()
{
    return std::make_unique<TestRealTransport>();
}

#include "tst_transport.moc"

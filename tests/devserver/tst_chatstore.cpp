/*
 * Tests how the farm server stores chat messages, keeps them waiting for an absent receiver, moves
 * large ones into files and lists friend requests. Requests go over HTTP as JSON text in the
 * `value` field, while sessions, logs and stores are reached directly through the server object.
 * Each test gets its own data directory, and startServer() can be called again within a test to
 * restart on the same data. The counts build on the demo content, which already holds one message
 * waiting for 10001.
 */
#include "DevServer.h"
#include "MessageStore.h"
#include "TestClients.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace devserver;
using devtest::HttpAnswer;

namespace {

QString jsonText(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Message text travels as Base64 of its UTF-8 bytes. Two Chinese characters are 6 bytes and so 8
// characters here, the size the log test expects.
QString b64(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

} // namespace

// The farm server's chat store, waiting messages, stored files and friend requests over HTTP.
class TestChatStoreRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<DevServer> m_server;
    std::unique_ptr<devtest::HttpClient> m_client;

    // Starts the server, or restarts it on the same data directory. Sessions are opened again on
    // each start, as the tests send requests for both pupils right away.
    bool startServer()
    {
        m_client->forget();
        // The old server must be gone before the new one is built, so that two never work on the
        // same data files.
        m_server.reset();
        m_server = std::make_unique<DevServer>(Options{0, 0, 0, m_data->path()});
        if (!m_server->start())
            return false;
        m_server->keepRequests(100); // these tests read what arrived
        m_server->accounts().openSession("10001");
        m_server->accounts().openSession("10002");
        return true;
    }
    QUrl farm() const { return m_server->farmBase(); }
    // Stores one message and returns the server's answer: 成功 for success, 失败 for a refusal, or the
    // file's address for a large text. With "LX" as fun the message waits for its receiver; with
    // "LS" it goes into the history alone.
    HttpAnswer store(const QString &fun, const QString &from, const QString &to, const QString &content)
    {
        return m_client->post(
            farm(), "SocketServer.aspx",
            jsonText({{"ICardNo", from}, {"YCardNo", to}, {"LSContent", content}, {"Fun", fun}}));
    }
    // Asking does not use the messages up: a second call returns them again. A refusal has no List
    // and gives an empty array, so a size check then fails plainly.
    QJsonArray waitingFor(const QString &cardNo)
    {
        return m_client
            ->get(farm(), "HistoricalList.aspx", jsonText({{"ICardNo", cardNo}, {"Fun", "Offlien"}}))
            .json()
            .value("List")
            .toArray();
    }

private slots:
    void init()
    {
        m_data = std::make_unique<QTemporaryDir>();
        m_client = std::make_unique<devtest::HttpClient>();
        QVERIFY(startServer());
    }
    // Connections are dropped first, since the server could otherwise wait on kept-alive ones
    // while stopping. The directory goes last, when nothing uses its files any more.
    void cleanup()
    {
        m_client->forget();
        m_server.reset();
        m_client.reset();
        m_data.reset();
    }

    // A new data directory is not empty: the demo content brings one message and two friend
    // requests for 10001. Other tests here count on that one message.
    void demoWaitsForTheFirstPupil()
    {
        const QJsonArray waiting = waitingFor("10001");
        QCOMPARE(waiting.size(), 1);
        const QJsonObject m = waiting.first().toObject();
        QCOMPARE(m.value("ICardNo").toString(), QStringLiteral("10002"));
        QCOMPARE(m.value("YCardNo").toString(), QStringLiteral("10001"));
        // The text is compared after decoding, as Msg holds Base64.
        QVERIFY(QString::fromUtf8(QByteArray::fromBase64(m.value("Msg").toString().toLatin1()))
                    .contains("图书馆"));
        QVERIFY(!m.value("DateTime").toString().isEmpty());
        const QJsonObject asks = m_client
                                     ->get(farm(), "Fram/friendInterface.aspx",
                                           jsonText({{"Fun", "SelTF"}, {"YCardUid", "10001"}}))
                                     .json();
        QCOMPARE(asks, (QJsonObject{{"FriendLists", QJsonArray{QJsonObject{{"IcardNo", "10002"}},
                                                               QJsonObject{{"IcardNo", "10006"}}}}}));
    }

    void offlineMessagesWaitForTheirReceiver()
    {
        QCOMPARE(store("LX", "10001", "10002", b64("你好")).text(), QStringLiteral("成功"));
        QCOMPARE(store("LX", "10001", "10002", b64("在吗？")).text(), QStringLiteral("成功"));
        const QJsonArray waiting = waitingFor("10002");
        QCOMPARE(waiting.size(), 2);
        // Waiting messages come back in the order they were stored.
        QCOMPARE(waiting.at(0).toObject().value("Msg").toString(), b64("你好"));
        QCOMPARE(waiting.at(1).toObject().value("ICardNo").toString(), QStringLiteral("10001"));
        // The log tells the size of a message, not the message.
        const auto log = m_server->requestLog();
        // Finds the first store request, the one with 你好. The second text is 9 bytes in UTF-8 and
        // would be logged as 12 characters.
        const auto stored = std::find_if(log.begin(), log.end(), [](const LoggedRequest &e) {
            return e.page == QLatin1String("SocketServer.aspx");
        });
        QVERIFY(stored != log.end());
        QCOMPARE(stored->record.value("LSContent").toString(), QStringLiteral("(8 characters)"));
        // A history message does not wait.
        QCOMPARE(store("LS", "10002", "10001", b64("好的")).text(), QStringLiteral("成功"));
        // Still the demo's one message: the history entry just stored for 10001 has not been added
        // to it.
        QCOMPARE(waitingFor("10001").size(), 1);
    }

    void largeMessagesBecomeFiles()
    {
        // One character above the limit even without the prefix, so the text is certain to become
        // a file.
        const QString photo = "[type=picture]" + QString(MessageStore::kDefaultFileAbove + 1, 'A');
        const QString address = store("LS", "10001", "10002", photo).text();
        QVERIFY2(address.startsWith(farm().toString() + "File/") && address.endsWith(".txt"),
                 qPrintable(address));
        // Removing the base leaves a relative path that starts with File/. The same path names the
        // file in the data directory and the page to fetch.
        const QString path = address.mid(farm().toString().size());
        QVERIFY(MessageStore::isFilePath(path));
        // Written for the server's owner only, as its data files are.
        QVERIFY(!(QFile::permissions(QDir(m_data->path()).filePath(path)) &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
        QCOMPARE(m_client->get(farm(), path).text(), photo);
        // What waits for the receiver is the address too.
        store("LX", "10001", "10002", QString(MessageStore::kDefaultFileAbove + 1, 'B'));
        // The waiting message has to carry the address, so that the receiver fetches the large
        // text from there.
        QVERIFY(waitingFor("10002").last().toObject().value("Msg").toString().startsWith(farm().toString() +
                                                                                         "File/"));
        // Kept across a restart.
        QVERIFY(startServer());
        QCOMPARE(m_client->get(farm(), path).text(), photo);
        // One, not two: the photo was stored as history, and only the text of B characters waits.
        QCOMPARE(waitingFor("10002").size(), 1);
    }

    // These rows test the path rule alone; no such files exist. A path has to stay under File/,
    // end in .txt and hold no empty part, parent step, query or escape.
    void storedFilePaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("served");
        QTest::newRow("a stored file") << "File/20240506/m1.txt" << true;
        // This would resolve to messages.json in the data directory, which is the message store
        // itself.
        QTest::newRow("up and out") << "File/../messages.json" << false;
        QTest::newRow("double slash") << "File//m1.txt" << false;
        QTest::newRow("another ending") << "File/20240506/m1.json" << false;
        QTest::newRow("a query") << "File/m1.txt?x=1" << false;
        // %2E%2E is an escaped "..", so the check must not let it pass as an ordinary folder name.
        QTest::newRow("escaped") << "File/%2E%2E/m1.txt" << false;
        QTest::newRow("outside File") << "Fram/m1.txt" << false;
    }
    void storedFilePaths()
    {
        QFETCH(QString, path);
        QFETCH(bool, served);
        QCOMPARE(MessageStore::isFilePath(path), served);
    }

    void aMessageStoredAgainWhileDownIsKeptOnce()
    {
        // The chat screen stores the message in the history; the connection, being down, stores it
        // again as waiting: one message, waiting.
        const QString msg = b64("明天见");
        store("LS", "10001", "10002", msg);
        store("LX", "10001", "10002", msg);
        // Held by reference, because the counts further down read it again after more messages
        // have been stored.
        const auto &all = m_server->messages().messages();
        QCOMPARE(std::count_if(all.begin(), all.end(),
                               [](const ChatMessage &m) { return m.from == "10001" && m.to == "10002"; }),
                 1);
        QCOMPARE(waitingFor("10002").size(), 1);

        // The same text sent again later, after it reached the receiver live, is a second message.
        store("LS", "10001", "10002", msg);
        // Marks the history message as delivered, so the next store no longer matches it and makes
        // a new entry. The total goes from 1 to 2 with the history store and to 3 with the waiting
        // one.
        m_server->messages().relayed("10001", "10002", msg, true);
        store("LX", "10001", "10002", msg);
        QCOMPARE(std::count_if(all.begin(), all.end(),
                               [](const ChatMessage &m) { return m.from == "10001" && m.to == "10002"; }),
                 3);
        QCOMPARE(waitingFor("10002").size(), 2);

        // A large message comes back as its file's address.
        const QString big(MessageStore::kDefaultFileAbove + 1, 'C');
        const QString address = store("LS", "10001", "10002", big).text();
        // The client sends back the address it was given, not the text. The server has to
        // recognise it as the message already stored and answer with the same address, without
        // writing another file address.
        QCOMPARE(store("LX", "10001", "10002", address).text(), address);
        QCOMPARE(waitingFor("10002").size(), 3);
    }

    void onlySignedInPupilsAreServed()
    {
        m_server->accounts().signOut("10002");
        // Three different refusals follow: the sender is signed out, the receiver is unknown, and
        // the content is empty.
        QCOMPARE(store("LX", "10002", "10001", b64("x")).text(), QStringLiteral("失败"));
        QCOMPARE(store("LS", "10001", "99999", b64("x")).text(), QStringLiteral("失败"));
        QCOMPARE(store("LX", "10001", "10002", "").text(), QStringLiteral("失败"));
        QCOMPARE(
            m_client->get(farm(), "HistoricalList.aspx", jsonText({{"ICardNo", "10002"}, {"Fun", "Offlien"}}))
                .json(),
            (QJsonObject{{"SID", "201"}}));
        QCOMPARE(m_client
                     ->get(farm(), "Fram/friendInterface.aspx",
                           jsonText({{"Fun", "SelTF"}, {"YCardUid", "10002"}}))
                     .json(),
                 (QJsonObject{{"SID", "201"}}));
        QCOMPARE(waitingFor("10001").size(), 1); // the demo's only
        // Wrong methods and missing keys change nothing.
        QCOMPARE(m_client->get(farm(), "SocketServer.aspx", jsonText({{"Fun", "LX"}})).status, 405);
        QCOMPARE(m_client->post(farm(), "SocketServer.aspx", jsonText({{"Fun", "LQ"}})).status, 400);
        // All the keys are present this time, so the 400 comes from the unsupported Fun value
        // alone.
        QCOMPARE(
            m_client
                ->post(
                    farm(), "SocketServer.aspx",
                    jsonText({{"ICardNo", "10001"}, {"YCardNo", "10002"}, {"LSContent", "x"}, {"Fun", "LQ"}}))
                .status,
            400);
    }

    // Each store is damaged in two ways: text that does not parse, and valid JSON whose expected
    // list is missing or is an object. An empty store must not be assumed in either case.
    void aDamagedStoreStopsTheStart_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("messages: not JSON") << "messages.json" << QByteArray("{ not json");
        QTest::newRow("messages: no list") << "messages.json" << QByteArray(R"({"version":1})");
        QTest::newRow("friends: not JSON") << "friends.json" << QByteArray("[");
        QTest::newRow("friends: no list") << "friends.json" << QByteArray(R"({"requests":{}})");
    }
    void aDamagedStoreStopsTheStart()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        // The stores are written for their owner only.
        QVERIFY(m_server->friends().addRequest("10001", "10002"));
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ReadOther | QFileDevice::WriteOther;
        for (const char *name : {"messages.json", "friends.json"})
            QVERIFY(!(QFile::permissions(QDir(m_data->path()).filePath(name)) & others));
        m_client->forget();
        // The running server is stopped before the file is damaged, so that it cannot write its
        // own data over the damage.
        m_server.reset();
        const QString path = QDir(m_data->path()).filePath(file);
        QFile damaged(path);
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(content);
        damaged.close();
        // A separate server instead of startServer(), because the test needs the error text, which
        // that helper does not return.
        DevServer server(Options{0, 0, 0, m_data->path()});
        QString error;
        QVERIFY(!server.start(&error));
        // The error has to name the damaged file, so that whoever runs the server knows which one
        // to repair.
        QVERIFY2(error.contains(file), qPrintable(error));
        // Nothing was written over it.
        QVERIFY(damaged.open(QIODevice::ReadOnly));
        QCOMPARE(damaged.readAll(), content);
    }

    void friendRequestsWaitForTheAskedPupil()
    {
        QVERIFY(m_server->friends().addRequest("10001", "10002"));
        // The same request a second time is turned down, and the list below therefore names the
        // asker once.
        QVERIFY(!m_server->friends().addRequest("10001", "10002"));
        const QJsonObject asks = m_client
                                     ->get(farm(), "Fram/friendInterface.aspx",
                                           jsonText({{"Fun", "SelTF"}, {"YCardUid", "10002"}}))
                                     .json();
        QCOMPARE(asks, (QJsonObject{{"FriendLists", QJsonArray{QJsonObject{{"IcardNo", "10001"}}}}}));
        QVERIFY(startServer());
        // Read after a restart, so the request must have come from the file and not from memory.
        QCOMPARE(m_server->friends().askersOf("10002"), QStringList{"10001"});
    }
};

std::unique_ptr<QObject> makeChatStoreTests()
{
    return std::make_unique<TestChatStoreRoutes>();
}

#include "tst_chatstore.moc"

/*
 * Exercises ChatSocket over a real loopback connection to a small server fixture. Before each test
 * a new server and an unconnected socket are made, and parsed frames are collected in one list;
 * tests that need a link then open it themselves. Bytes pushed from the server side must come out
 * as whole JSON objects, however they were cut, and nothing left from one connection may leak into
 * the next. Results arrive through the event loop, so most checks wait with a timeout.
 */
#include "support/ChatServerFixture.h"

#include "engine/net/ChatSocket.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <memory>

using engine::net::ChatSocket;
using qxtest::ChatServerFixture;

class TestChatSocket : public QObject
{
    Q_OBJECT
private:
    ChatServerFixture *m_server = nullptr;
    ChatSocket *m_socket = nullptr;
    // Filled by the lambda connected in init(). One test object serves all the tests, so init()
    // must clear this or frames from an earlier test would be counted.
    QList<QJsonObject> m_frames;

    bool connectToServer()
    {
        // The spy has to exist before connectTo(), or an early signal would go unrecorded. The
        // server is asked for its client only once the socket has reported connected.
        QSignalSpy up(m_socket, &ChatSocket::connected);
        m_socket->connectTo(QStringLiteral("127.0.0.1"), m_server->port());
        return up.wait(10000) && m_server->waitForClient();
    }
    std::function<qint64()> received() const
    {
        // Copies the current socket pointer, not this, so the callable must not be kept past
        // cleanup(), which deletes that socket.
        return [s = m_socket] { return s->bytesReceived(); };
    }

private slots:
    void init()
    {
        m_server = new ChatServerFixture(this);
        QVERIFY(m_server->start());
        m_socket = new ChatSocket(this);
        m_frames.clear();
        connect(m_socket, &ChatSocket::frameReceived, this,
                [this](const QJsonObject &f) { m_frames.append(f); });
    }
    void cleanup()
    {
        // The socket goes first, while its server still exists.
        delete m_socket;
        delete m_server;
    }

    void framesArriveInOrderHoweverTheBytesAreCut_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        const QByteArray a = "{\"List\":[{\"cardNo\":\"1001\",\"name\":\"小明\",\"dk\":\"x\"}]}";
        const QByteArray b = "{\"YCardNo\":\"1002\",\"Msg\":\"5L2g5aW9\",\"DateTime\":\"2024/5/6 7:08:09\"}";
        QTest::newRow("joined") << QList<QByteArray>{a + b};
        QTest::newRow("one piece per frame") << QList<QByteArray>{a, b};
        // The cut falls inside the three bytes of "小".
        const qsizetype inChar = a.indexOf("\xe5\xb0\x8f") + 1;
        QTest::newRow("split inside a UTF-8 character")
            << QList<QByteArray>{a.left(inChar), a.mid(inChar) + b};
        // Here a.left(7) is {"List" and the second piece ends with {"Y, so a single read can both
        // finish one frame and start another.
        QTest::newRow("frame tail joined to the next head")
            << QList<QByteArray>{a.left(7), a.mid(7) + b.left(3), b.mid(3)};
    }
    void framesArriveInOrderHoweverTheBytesAreCut()
    {
        QFETCH(QList<QByteArray>, pieces);
        QVERIFY(connectToServer());
        QVERIFY(m_server->sendPieces(pieces, received()));
        QTRY_COMPARE_WITH_TIMEOUT(m_frames.size(), 2, 10000);
        QCOMPARE(m_frames.at(0)
                     .value(QLatin1String("List"))
                     .toArray()
                     .at(0)
                     .toObject()
                     .value(QLatin1String("name"))
                     .toString(),
                 QStringLiteral("小明"));
        QCOMPARE(m_frames.at(1).value(QLatin1String("YCardNo")).toString(), QStringLiteral("1002"));
    }

    void sendsUtf8Json()
    {
        QVERIFY(connectToServer());
        QJsonObject login{{"cardNo", "1001"}, {"name", "小明"}, {"grade", "三年级 ANDROID端在线"}};
        QVERIFY(m_socket->send(login));
        // Used for its length only, to know when all bytes have arrived. The comparison is between
        // parsed objects, so it does not depend on the text layout.
        const QByteArray expected = QJsonDocument(login).toJson(QJsonDocument::Compact);
        QVERIFY(m_server->waitForReceived(expected.size()));
        QCOMPARE(QJsonDocument::fromJson(m_server->received()).object(), login);
    }

    // init() leaves the socket unconnected, so send() must report false here.
    void sendWhileDownFails() { QVERIFY(!m_socket->send(QStringLiteral("{}"))); }

    void closedMidFrameThenReconnectStartsClean()
    {
        QVERIFY(connectToServer());
        QSignalSpy down(m_socket, &ChatSocket::disconnected);
        // Leaves both a string and an object open. The last brace is inside the string, so it must
        // not count as nesting.
        QVERIFY(m_server->sendPieces({"{\"YCardNo\":\"1\",\"Msg\":\"unfinished {"}, received()));
        m_server->closeClient();
        QVERIFY(down.wait(10000));
        QVERIFY(!m_socket->isConnected());
        // Checked before reconnecting, so the buffer must be emptied by the disconnect itself.
        QCOMPARE(m_socket->splitter().pendingSize(), 0);

        QVERIFY(connectToServer());
        // Had the old tail survived, these first two characters would complete it and the first
        // frame would hold YCardNo instead of List.
        QVERIFY(m_server->sendPieces({"\"}{\"List\":[]}"}, received()));
        // The remains of the old frame are not glued to the new stream: `"}` is junk, the list a frame.
        QTRY_COMPARE_WITH_TIMEOUT(m_frames.size(), 1, 10000);
        QVERIFY(m_frames.first().contains(QLatin1String("List")));
    }

    void closeDropsThePendingTail()
    {
        QVERIFY(connectToServer());
        QVERIFY(m_server->sendPieces({"{\"YCardNo\":\"1\","}, received()));
        m_socket->close();
        // No event loop runs after close(), so the tail and the connected state must both be gone
        // by the time it returns.
        QCOMPARE(m_socket->splitter().pendingSize(), 0);
        QVERIFY(!m_socket->isConnected());
    }

    void refusedConnectionIsAnError()
    {
        QTcpServer closed;
        // Port 0 lets the system pick a free port; closing the listener then leaves a port number
        // where nothing answers.
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 port = closed.serverPort();
        closed.close();
        QSignalSpy failed(m_socket, &ChatSocket::errorOccurred);
        m_socket->connectTo(QStringLiteral("127.0.0.1"), port);
        QVERIFY(failed.wait(10000));
        QVERIFY(!m_socket->isConnected());
    }

    void listenerMayCloseInsideAFrame()
    {
        QVERIFY(connectToServer());
        // Removes the collector from init(), leaving the closing lambda as this test's only frame
        // listener.
        disconnect(m_socket, &ChatSocket::frameReceived, this, nullptr);
        int seen = 0;
        connect(m_socket, &ChatSocket::frameReceived, this, [&] {
            ++seen;
            m_socket->close();
        });
        m_server->send("{\"a\":1}{\"b\":2}{\"c\":3}");
        QTRY_VERIFY_WITH_TIMEOUT(seen > 0, 10000);
        // Gives frames b and c time to show up wrongly; closing during a must stop them even
        // though all three were sent together.
        QTest::qWait(50);
        QCOMPARE(seen, 1);
    }
};

std::unique_ptr<QObject> makeChatSocketTests()
{
    return std::make_unique<TestChatSocket>();
}

#include "tst_chatsocket.moc"

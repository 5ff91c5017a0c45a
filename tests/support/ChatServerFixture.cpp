/*
 * Accepts loopback connections, keeps the newest as the current client and gathers incoming bytes
 * in one buffer that runs on across clients. The waiting methods spin the event loop, which also
 * delivers new connections and data to the lambdas set up in the constructor. start() must succeed
 * before port() is of use.
 */
#include "ChatServerFixture.h"

#include <QTest>

namespace qxtest {

ChatServerFixture::ChatServerFixture(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            if (m_client)
                m_client->abort();
            m_client = socket;
            ++m_connections;
            connect(socket, &QTcpSocket::readyRead, this,
                    [this, socket] { m_received += socket->readAll(); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

ChatServerFixture::~ChatServerFixture()
{
    stop();
}

bool ChatServerFixture::start()
{
    // Port 0 lets the system choose a free port.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

void ChatServerFixture::stop()
{
    if (m_client)
        m_client->abort();
    m_server.close();
}

bool ChatServerFixture::waitForClient(int timeoutMs)
{
    // Counts connections not yet waited for, so a client that came in early is not missed.
    if (!QTest::qWaitFor([&] { return m_connections > m_claimed; }, timeoutMs))
        return false;
    // Claims all connections so far: if two clients arrive before one wait, this becomes 2 and the
    // next wait needs a third.
    m_claimed = m_connections;
    return true;
}

void ChatServerFixture::send(const QByteArray &bytes)
{
    if (!m_client)
        return;
    m_client->write(bytes);
    m_client->flush();
}

bool ChatServerFixture::sendPieces(const QList<QByteArray> &pieces,
                                   const std::function<qint64()> &clientReceived, int timeoutMs)
{
    for (const QByteArray &piece : pieces) {
        // Taken before sending: with 10 bytes taken in and a 4-byte piece, the wait ends at 14.
        // The timeout applies to each piece, not to the whole list.
        const qint64 target = clientReceived() + piece.size();
        send(piece);
        if (!QTest::qWaitFor([&] { return clientReceived() >= target; }, timeoutMs))
            return false;
    }
    return true;
}

void ChatServerFixture::closeClient()
{
    if (m_client) {
        m_client->flush();
        // Unlike abort(), this lets pending bytes go out before the connection closes.
        m_client->disconnectFromHost();
    }
}

bool ChatServerFixture::waitForReceived(qsizetype bytes, int timeoutMs)
{
    return QTest::qWaitFor([&] { return m_received.size() >= bytes; }, timeoutMs);
}

} // namespace qxtest

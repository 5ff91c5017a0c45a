#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

namespace qxtest {

// A TCP server on loopback that plays the chat server: takes one client at a time, sends it chosen
// bytes, and records what it writes.
class ChatServerFixture : public QObject
{
    Q_OBJECT
public:
    explicit ChatServerFixture(QObject *parent = nullptr);
    ~ChatServerFixture() override;

    bool start();
    void stop();
    quint16 port() const { return m_server.serverPort(); }

    // Waits for a client that has not been waited for yet (the newest replaces the previous one).
    bool waitForClient(int timeoutMs = 10000);
    bool hasClient() const { return m_client && m_client->state() == QAbstractSocket::ConnectedState; }
    int connections() const { return m_connections; }

    // Writes the bytes at once and flushes them.
    void send(const QByteArray &bytes);
    // Writes each piece separately and waits until the client has taken in `clientReceived()` more
    // bytes each time (the caller passes how to tell), so that every piece is one read on the client.
    bool sendPieces(const QList<QByteArray> &pieces, const std::function<qint64()> &clientReceived,
                    int timeoutMs = 10000);
    // Closes the client's connection from the server side.
    void closeClient();

    QByteArray received() const { return m_received; }
    bool waitForReceived(qsizetype bytes, int timeoutMs = 10000);

private:
    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
    QByteArray m_received;
    int m_connections = 0;
    int m_claimed = 0;
};

} // namespace qxtest

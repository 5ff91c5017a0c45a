#pragma once

#include "engine/net/JsonFrameSplitter.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

class QTcpSocket;

namespace engine::net {

// One TCP connection to the chat server carrying bare UTF-8 JSON objects both ways.
class ChatSocket : public QObject
{
    Q_OBJECT
public:
    explicit ChatSocket(QObject *parent = nullptr);
    ~ChatSocket() override;

    // Starts an attempt; a connection that is up or under way is dropped first.
    void connectTo(const QString &host, quint16 port);
    bool isConnected() const;
    // Closes the connection, if any; emits nothing.
    void close();

    // Writes one JSON text as UTF-8 and flushes. False when the connection is not up.
    bool send(const QString &json);
    bool send(const QJsonObject &object);

    JsonFrameSplitter &splitter() { return m_splitter; }
    qint64 bytesReceived() const { return m_bytesReceived; }

signals:
    void connected();
    // The other side closed the connection.
    void disconnected();
    // An attempt or the connection failed (refused, reset, unreachable).
    void errorOccurred();
    // One complete object that arrived.
    void frameReceived(const QJsonObject &frame);

private:
    void onReadyRead();

    QTcpSocket *m_socket;
    JsonFrameSplitter m_splitter;
    qint64 m_bytesReceived = 0;
    quint64 m_generation = 0;
    bool m_closing = false;
};

} // namespace engine::net

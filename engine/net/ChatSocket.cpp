/*
 * Carries JSON text over one QTcpSocket: what arrives goes through the frame splitter and leaves
 * as one signal per object, what is sent goes out as UTF-8. m_closing mutes the socket's signals
 * while this class drops the connection itself. m_generation changes with every connect and close,
 * so that a delivery loop can tell its connection is over.
 */
#include "engine/net/ChatSocket.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QPointer>
#include <QTcpSocket>

namespace engine::net {

ChatSocket::ChatSocket(QObject *parent) : QObject(parent), m_socket(new QTcpSocket(this))
{
    connect(m_socket, &QTcpSocket::connected, this, [this] {
        m_splitter.reset();
        emit connected();
    });
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        m_splitter.reset();
        if (!m_closing)
            emit disconnected();
    });
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // The other side closing is reported as disconnected(); everything else is a failure.
        if (m_closing || error == QAbstractSocket::RemoteHostClosedError)
            return;
        m_splitter.reset();
        emit errorOccurred();
    });
    connect(m_socket, &QTcpSocket::readyRead, this, &ChatSocket::onReadyRead);
}

ChatSocket::~ChatSocket()
{
    // The socket is a child object and is deleted only after m_splitter is gone, so it is aborted
    // here, while its handlers can still use the members.
    m_closing = true;
    m_socket->abort();
}

void ChatSocket::connectTo(const QString &host, quint16 port)
{
    if (m_socket->state() != QAbstractSocket::UnconnectedState) {
        // abort() can emit disconnected() before it returns; the flag keeps that from reaching
        // listeners as a loss of the connection.
        m_closing = true;
        m_socket->abort();
        m_closing = false;
    }
    m_splitter.reset();
    ++m_generation;
    m_socket->connectToHost(host, port);
}

bool ChatSocket::isConnected() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

void ChatSocket::close()
{
    m_closing = true;
    m_socket->abort();
    m_closing = false;
    m_splitter.reset();
    ++m_generation;
}

bool ChatSocket::send(const QString &json)
{
    if (!isConnected())
        return false;
    const QByteArray bytes = json.toUtf8();
    if (m_socket->write(bytes) != bytes.size())
        return false;
    m_socket->flush();
    return true;
}

bool ChatSocket::send(const QJsonObject &object)
{
    return send(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

void ChatSocket::onReadyRead()
{
    const QByteArray chunk = m_socket->readAll();
    m_bytesReceived += chunk.size();
    QList<QJsonObject> frames = m_splitter.feed(chunk);
    // A listener may close or reconnect; frames of the old connection then go no further.
    QPointer<ChatSocket> self(this);
    // If a chunk holds three frames and the listener of the first calls close(), the generation
    // moves on and the other two are not emitted. The pointer is tested first because a deleted
    // object has no generation to read.
    const quint64 generation = m_generation;
    for (const QJsonObject &frame : frames) {
        emit frameReceived(frame);
        if (!self || m_generation != generation)
            return;
    }
}

} // namespace engine::net

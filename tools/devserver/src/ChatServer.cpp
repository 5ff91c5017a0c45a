/*
 * Accepts local TCP connections, cuts their bytes into JSON frames and treats each as a presence
 * or a message. m_clients owns the connections by socket; m_byCard points into it and names the
 * one listed connection of each card number. A connection must announce itself before it can send
 * messages, and each change of the list goes out to everyone on it. Every frame ends as a log
 * entry, which is also the only trace of a refusal: the sender is told nothing.
 */
#include "ChatServer.h"

#include "RequestLog.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpSocket>

#include <algorithm>

namespace devserver {

namespace {

// Anything but a JSON string counts as absent. A frame with "YCardNo": 5 is therefore not taken as
// a message.
QString textOf(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).isString() ? o.value(QLatin1String(key)).toString() : QString();
}

// What may be logged of a frame: everything but the message content.
QJsonObject loggable(QJsonObject frame)
{
    // Works on its own copy of the frame, so relay() can still send the original text. A Msg that
    // is not a string is logged as 0 characters.
    if (frame.contains("Msg"))
        frame.insert("Msg", QStringLiteral("(%1 characters)").arg(textOf(frame, "Msg").size()));
    return frame;
}

} // namespace

ChatServer::ChatServer(RequestLog &log, Admission admission, Relayed relayed, QObject *parent)
    : QObject(parent), m_log(log), m_admission(std::move(admission)), m_relayed(std::move(relayed))
{
    connect(&m_server, &QTcpServer::newConnection, this, &ChatServer::accept);
}

ChatServer::~ChatServer()
{
    close();
}

bool ChatServer::listen(quint16 port, QString *error)
{
    if (!m_server.listen(QHostAddress::LocalHost, port)) {
        *error =
            QStringLiteral("chat server cannot listen on port %1: %2").arg(port).arg(m_server.errorString());
        return false;
    }
    return true;
}

void ChatServer::close()
{
    m_server.close();
    // The maps are emptied first, through a copy that keeps the clients alive for the loop.
    // Disconnecting the signals before abort() keeps drop() from running and sending online lists
    // in the middle of the shutdown.
    const auto clients = m_clients;
    m_clients.clear();
    m_byCard.clear();
    for (const auto &client : clients) {
        client->socket->disconnect(this);
        client->socket->abort();
        client->socket->deleteLater();
    }
}

QStringList ChatServer::online() const
{
    QStringList cards = m_byCard.keys();
    cards.sort();
    return cards;
}

void ChatServer::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        auto client = std::make_shared<Client>();
        client->socket = socket;
        client->id = m_nextId++;
        m_clients.insert(socket, client);
        // The handlers capture a plain pointer: a shared one would keep the client alive as long
        // as the socket's connections. m_clients stays the owner, and read() and drop() look the
        // client up there first.
        Client *raw = client.get();
        connect(socket, &QTcpSocket::readyRead, this, [this, raw] { read(raw); });
        connect(socket, &QTcpSocket::disconnected, this, [this, raw] { drop(raw); });
    }
}

void ChatServer::read(Client *client)
{
    // Handling a frame may drop the connection; keep the client alive until this returns.
    const auto keep = m_clients.value(client->socket);
    if (!keep)
        return;
    const QByteArray bytes = client->socket->readAll();
    const QList<QByteArray> frames = client->splitter.feed(bytes);
    for (const QByteArray &frame : frames) {
        takeFrame(client, frame);
        if (!m_clients.contains(client->socket))
            return;
    }
    // Tested after the loop, so complete frames that came before the oversized one are still
    // handled.
    if (client->splitter.overflowed()) {
        log(QStringLiteral("oversized"), QJsonObject(), QStringLiteral("connection closed"));
        client->socket->abort();
    }
}

void ChatServer::drop(Client *client)
{
    QTcpSocket *socket = client->socket;
    // Taking the entry out makes a second call for the same socket return just below. The local
    // pointer keeps the client alive to the end of the function.
    const auto keep = m_clients.take(socket);
    if (!keep)
        return;
    // A replaced connection must not unlist its successor. If a pupil reconnects and the old
    // socket closes later, m_byCard already points to the new client, so nothing is removed and no
    // list is sent.
    const bool wasListed = !client->cardNo.isEmpty() && m_byCard.value(client->cardNo) == client;
    if (wasListed)
        m_byCard.remove(client->cardNo);
    socket->deleteLater();
    if (wasListed)
        sendOnlineList();
}

void ChatServer::takeFrame(Client *client, const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        log(QStringLiteral("unreadable"), QJsonObject(), QStringLiteral("dropped"));
        return;
    }
    const QJsonObject frame = doc.object();
    // The receiver's key is tested first, so a frame with both YCardNo and cardNo is a message and
    // does not change the presence.
    if (!textOf(frame, "YCardNo").isEmpty())
        relay(client, frame);
    else if (!textOf(frame, "cardNo").isEmpty())
        announce(client, frame);
    else
        log(QStringLiteral("other"), loggable(frame), QStringLiteral("ignored"));
}

void ChatServer::announce(Client *client, const QJsonObject &frame)
{
    const QString cardNo = textOf(frame, "cardNo");
    if (!m_admission(cardNo)) {
        log(QStringLiteral("presence"), loggable(frame), QStringLiteral("refused: not signed in"));
        return;
    }
    // A connection may announce itself again under another number. Its former entry goes first, or
    // it would be listed under both.
    if (!client->cardNo.isEmpty() && m_byCard.value(client->cardNo) == client)
        m_byCard.remove(client->cardNo);
    // A newer connection of the same pupil takes over; the older one is no longer listed.
    if (Client *older = m_byCard.value(cardNo); older && older != client)
        older->cardNo.clear();
    client->cardNo = cardNo;
    // What others see of this client in the list. "dk" is the connection's number as text, so it
    // changes when the pupil reconnects.
    client->presence = QJsonObject{{"cardNo", cardNo},
                                   {"name", textOf(frame, "name")},
                                   {"avatarid", textOf(frame, "avatarid")},
                                   {"grade", textOf(frame, "grade")},
                                   {"dk", QString::number(client->id)}};
    m_byCard.insert(cardNo, client);
    log(QStringLiteral("presence"), loggable(frame), QStringLiteral("%1 online").arg(m_byCard.size()));
    sendOnlineList();
}

// The first check that fails supplies the note, and an empty note means accepted. Admission is
// asked again for each message because the pupil may have signed out since announcing. ICardNo may
// be left out, but if present it must match the announced number.
void ChatServer::relay(Client *client, const QJsonObject &frame)
{
    const QString receiver = textOf(frame, "YCardNo");
    const QJsonValue msg = frame.value("Msg");
    QString note;
    if (client->cardNo.isEmpty())
        note = QStringLiteral("refused: sender not announced");
    else if (!m_admission(client->cardNo))
        note = QStringLiteral("refused: sender signed out");
    else if (frame.contains("ICardNo") && textOf(frame, "ICardNo") != client->cardNo)
        note = QStringLiteral("refused: sender is not the announced pupil");
    else if (!msg.isString())
        note = QStringLiteral("refused: no Msg text");
    if (!note.isEmpty()) {
        log(QStringLiteral("message"), loggable(frame), note);
        return;
    }
    if (!m_byCard.contains(receiver)) {
        // Kept for the receiver's next visit.
        if (m_relayed)
            m_relayed(client->cardNo, receiver, msg.toString(), false);
        log(QStringLiteral("message"), loggable(frame), QStringLiteral("receiver offline, kept waiting"));
        return;
    }
    // The receiving app reads YCardNo as the sender.
    QJsonObject out = frame;
    // Both numbers are swapped for the receiver: when 1001 sends YCardNo 1002, the client 1002
    // gets ICardNo 1002 and YCardNo 1001. The sender is taken from the connection, not from the
    // frame.
    out.insert("ICardNo", receiver);
    out.insert("YCardNo", client->cardNo);
    out.insert("DateTime", QDateTime::currentDateTime().toString(QStringLiteral("yyyy/M/d H:m:s")));
    Client *target = m_byCard.value(receiver);
    target->socket->write(QJsonDocument(out).toJson(QJsonDocument::Compact));
    if (m_relayed)
        m_relayed(client->cardNo, receiver, msg.toString(), true);
    log(QStringLiteral("message"), loggable(frame), QStringLiteral("relayed"));
}

void ChatServer::sendOnlineList()
{
    QList<Client *> listed = m_byCard.values();
    // QHash has no fixed order; sorting by card number gives every client the same stable list.
    std::sort(listed.begin(), listed.end(), [](Client *a, Client *b) { return a->cardNo < b->cardNo; });
    QJsonArray list;
    for (Client *c : listed)
        list.append(c->presence);
    const QByteArray bytes = QJsonDocument(QJsonObject{{"List", list}}).toJson(QJsonDocument::Compact);
    // Each listed client gets the whole list, its own entry included, not just the change.
    for (Client *c : listed)
        c->socket->write(bytes);
}

void ChatServer::log(const QString &kind, const QJsonObject &record, const QString &note)
{
    LoggedRequest entry;
    entry.server = Server::Chat;
    entry.method = QStringLiteral("FRAME");
    entry.page = kind;
    entry.record = record;
    entry.note = note;
    m_log.add(entry);
}

} // namespace devserver

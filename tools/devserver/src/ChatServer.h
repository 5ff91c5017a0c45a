#pragma once

#include "FrameSplitter.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QTcpServer>

#include <functional>
#include <memory>

class QTcpSocket;

namespace devserver {

class RequestLog;

// The chat server: bare UTF-8 JSON objects over TCP. A client announces itself with its
// presence record; every announced client then gets the online list {List:[...]} whenever it
// changes, and a message to an online receiver is relayed to it at once.
class ChatServer : public QObject
{
    Q_OBJECT
public:
    // Decides whether a card number may announce itself (a signed-in pupil).
    using Admission = std::function<bool(const QString &cardNo)>;
    // Told of every message it takes: carried to its online receiver, or not (offline).
    using Relayed =
        std::function<void(const QString &from, const QString &to, const QString &msg, bool delivered)>;

    ChatServer(RequestLog &log, Admission admission, Relayed relayed = {}, QObject *parent = nullptr);
    ~ChatServer() override;

    bool listen(quint16 port, QString *error);
    quint16 port() const { return m_server.serverPort(); }
    void close();

    QStringList online() const;

    static constexpr qsizetype kMaxFrameBytes = 16 * 1024 * 1024;

private:
    struct Client
    {
        QTcpSocket *socket = nullptr;
        FrameSplitter splitter{kMaxFrameBytes};
        QString cardNo; // empty until announced
        QJsonObject presence;
        int id = 0;
    };

    void accept();
    void read(Client *client);
    void drop(Client *client);
    void takeFrame(Client *client, const QByteArray &frame);
    void announce(Client *client, const QJsonObject &frame);
    void relay(Client *client, const QJsonObject &frame);
    void sendOnlineList();
    void log(const QString &kind, const QJsonObject &record, const QString &note);

    RequestLog &m_log;
    Admission m_admission;
    Relayed m_relayed;
    QTcpServer m_server;
    QHash<QTcpSocket *, std::shared_ptr<Client>> m_clients;
    QHash<QString, Client *> m_byCard; // the latest announcement of each card number
    int m_nextId = 1;
};

} // namespace devserver

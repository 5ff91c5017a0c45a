#pragma once

#include "devserver/TestClients.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <memory>

namespace devserver {
class DevServer;
}

// The other pupil of a two-pupil test: a scripted client with its own HTTP client and chat socket,
// speaking both protocols as the app does. It never touches the app's hub, its request channel or
// its services.
class ScriptedPupil
{
public:
    ScriptedPupil(devserver::DevServer &server, QString cardNo, QString name = QStringLiteral("李小红"),
                  QString avatar = QStringLiteral("2"));

    QString cardNo() const { return m_cardNo; }

    bool signIn();
    // Connects and announces itself as the app's login frame does.
    bool comeOnline();
    void goAway();
    bool isOnline() const { return m_chat != nullptr; }
    devtest::ChatClient &chat() { return *m_chat; }

    // The chat screen's send to an online partner: "LS", then the stored record on the connection.
    void say(const QString &to, const QString &text);
    void send(const QString &to, const QString &content);
    // The chat screen's send to an offline partner: "LX" only.
    void leaveMessage(const QString &to, const QString &text);

    // The farm server's pages as the app asks them.
    QJsonArray waiting();
    QJsonArray history(const QString &partner);
    void seen(const QString &partner);
    QJsonArray friendRequests();
    QString accept(const QString &asker);
    void dropRequest(const QString &asker);
    QString askToBeFriends(const QString &cardNo);
    QJsonArray contacts(const QString &studentId);
    // The body of a stored file the store answered instead of the content.
    QString storedFile(const QString &address);

    void forget() { m_http.forget(); }

private:
    QString store(const QString &fun, const QString &to, const QString &content);
    QJsonObject farm(const QString &page, const QJsonObject &record);

    devserver::DevServer &m_server;
    QString m_cardNo;
    QString m_name;
    QString m_avatar;
    devtest::HttpClient m_http;
    std::unique_ptr<devtest::ChatClient> m_chat;
};

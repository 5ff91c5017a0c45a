#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

class FarmLoader;

namespace engine::net {
class ChatSocket;
} // namespace engine::net

// Keeps the signed-in pupil present on the chat server and carries live messages. One object
// for the whole run: the mode switch makes it at the first "initSocket", connects it for each
// signed-in pupil and closes it when the login screen shows.
//
// On every connect it writes the pupil's presence record and asks the farm server whether offline
// messages or friend requests wait. Online lists arrive as "getFriends", live messages as
// "showMsgTip"; a "sendMsg" record is written to the server, or while the connection is down stored
// as an offline message. A dropped connection is retried every 5 s.
//
// Presence is only ever announced for the pupil that initSocket() was called for, while that pupil
// is signed in; closeSocket() ends every attempt, timer and fetch for good.
class SocketOnline : public QObject
{
    Q_OBJECT
public:
    explicit SocketOnline(QObject *parent = nullptr);
    ~SocketOnline() override;

    // Connects for the pupil now signed in (the bus's "sendMsg" listener is registered once).
    void initSocket();
    // Closes the connection and stops the reconnect timer and the offline check.
    void closeSocket();
    // Whether the connection is up.
    bool connected() const;

    static constexpr double RETRY_SECONDS = 5.0;
    static inline const QString DISCONNECTED = QStringLiteral("聊天服务已断开连接！");
    static inline const QString OFFLINE_CHECK_FAILED = QStringLiteral("获取离线消息失败！");

    // The chat server; the services' settings at construction.
    QString host;
    quint16 port = 6002;

    engine::net::ChatSocket *clientSocket() const { return m_socket; }
    // The running reconnect timer, or -1 while none runs.
    qint64 interval() const { return m_interval ? qint64(m_interval) : -1; }
    // The waiting offline messages of the last check.
    QJsonArray outlineMsgArr;
    // The card number the connection has announced, empty while it has not.
    QString announced() const { return m_announced; }

    // The presence record of the signed-in pupil, from `cardNo` and `userinfo` of Global.
    static QJsonObject loginFrame();

private:
    bool pupilSignedIn() const;
    void attachHandlers();
    void detachHandlers();
    void startAttempt();
    void onConnected();
    void onLost();
    void onFrame(const QJsonObject &frame);
    void onSendMsg(const QJsonObject &record);
    void startRetry();
    void stopRetry();
    void onRetryTick();
    void startOfflineCheck();
    void fetch(const QString &page, const QJsonObject &record,
               void (SocketOnline::*onAnswer)(const QJsonObject &));
    void abandonFetch();
    void onOfflineAnswer(const QJsonObject &answer);
    void onFriendRequestAnswer(const QJsonObject &answer);
    void onFetchFailed();

    engine::net::ChatSocket *m_socket;
    QList<QMetaObject::Connection> m_handlers;
    bool m_listeningForSendMsg = false;
    quint64 m_interval = 0;
    QString m_user;      // the pupil initSocket() was called for
    QString m_announced; // the pupil the connection announced
    FarmLoader *m_loader;
};

#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

#include "engine/net/Request.h"

// The chat screen's own way to the message store (SocketServer.aspx, the answer rule of the request
// type "socketAccess"): every message is stored on a request of its own, beside the request channel,
// so that no later request of the screen or of the contact list can drop a message's answer and with
// it the "sendMsg" that follows "LS". Neither shows the loading overlay; a failed store shows
// "无法连接服务器" over the GPU layer. Answers that arrive after the loader has gone are dropped.
class ChatStoreLoader : public QObject
{
    Q_OBJECT
public:
    // The record to send on, {ICardNo, YCardNo, Fun, Msg}.
    using OnStored = std::function<void(const QJsonObject &record)>;

    explicit ChatStoreLoader(QObject *noticeBlurTarget = nullptr, QObject *parent = nullptr);
    ~ChatStoreLoader() override;

    // "LX": kept as waiting for an offline receiver; the answer is not read.
    void storeOffline(const QString &sender, const QString &receiver, const QString &content);
    // "LS": kept in the history of the two pupils; `onStored` gets the record to send on.
    void storeHistory(const QString &sender, const QString &receiver, const QString &content,
                      OnStored onStored);

    int pending() const;
    // The screen goes: the loader stays until the answers still due have come (so that a message
    // stored with "LS" is still sent on), then goes too.
    void releaseWhenDone();

private:
    void store(const QJsonObject &record, OnStored onStored);

    void goIfDone(engine::net::Request *reporting);

    QPointer<QObject> m_blurTarget;
    bool m_released = false;
    QList<QPointer<engine::net::Request>> m_requests;
};

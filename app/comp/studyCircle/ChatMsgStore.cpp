/*
 * Builds store records and posts them to the server, one request per message. Both senders share
 * the record layout and differ in the Fun value and in whether the answer is handed back.
 */
#include "comp/studyCircle/ChatMsgStore.h"

#include "comm/COMM_URL.h"
#include "comm/Comm.h"

QJsonObject ChatMsgStore::record(const QString &fun, const QString &sender, const QString &receiver,
                                 const QString &content)
{
    return QJsonObject{{QStringLiteral("ICardNo"), sender},
                       {QStringLiteral("YCardNo"), receiver},
                       {QStringLiteral("LSContent"), content},
                       {QStringLiteral("Fun"), fun}};
}

void ChatMsgStore::storeOffline(const QString &sender, const QString &receiver, const QString &content)
{
    RequestCallbacks cb;
    cb.onGpuLayer = true;
    cb.onErrorNotice = true;
    Comm::server_comm(COMM_URL::SOCKET_ACCESS, cb, {record(LX, sender, receiver, content)}, false);
}

void ChatMsgStore::storeHistory(const QString &sender, const QString &receiver, const QString &content,
                                QObject *noticeBlurTarget, std::function<void(const QJsonObject &)> onStored)
{
    RequestCallbacks cb;
    cb.onGpuLayer = true;
    cb.onErrorNotice = true;
    cb.onNoticeBlurTarget = noticeBlurTarget;
    // An empty onStored leaves onSucc unset, since calling an empty std::function throws. The
    // callback is moved into the lambda because it runs after this method has returned; an answer
    // that is no JSON object reaches it as an empty one.
    if (onStored)
        cb.onSucc = [onStored = std::move(onStored)](const QVariant &r) { onStored(r.toJsonObject()); };
    Comm::server_comm(COMM_URL::SOCKET_ACCESS, cb, {record(LS, sender, receiver, content)}, false);
}

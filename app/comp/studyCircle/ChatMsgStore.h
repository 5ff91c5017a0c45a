#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <functional>

// The farm server's message store, through the request type "socketAccess": "LX" keeps a message
// as waiting for an offline receiver, "LS" keeps it in the history of the two pupils. Neither
// shows the loading overlay; a failed load shows "无法连接服务器" over the GPU layer.
class ChatMsgStore
{
public:
    ChatMsgStore() = delete;

    static inline const QString LS = QStringLiteral("LS");
    static inline const QString LX = QStringLiteral("LX");

    // The store record {ICardNo, YCardNo, LSContent, Fun}.
    static QJsonObject record(const QString &fun, const QString &sender, const QString &receiver,
                              const QString &content);

    // "LX": the answer is not read.
    static void storeOffline(const QString &sender, const QString &receiver, const QString &content);
    // "LS": `onStored` gets the record to raise as "sendMsg", {ICardNo, YCardNo, Fun, Msg}, where
    // `Msg` is the stored file's address when the server chose to keep the content as a file.
    static void storeHistory(const QString &sender, const QString &receiver, const QString &content,
                             QObject *noticeBlurTarget, std::function<void(const QJsonObject &)> onStored);
};

#pragma once

#include "Answer.h"
#include "Request.h"

#include <optional>

namespace devserver {

class AccountStore;
class MessageStore;
struct ChatMessage;

// The farm server's chat pages: HistoricalList.aspx (a pair's history, waiting messages and their
// marks, the teachers, recent partners), SocketServer.aspx (the message store) and the stored
// message files under File/. Only a signed-in pupil is served.
class ChatStoreRoutes
{
public:
    ChatStoreRoutes(MessageStore &messages, const AccountStore &accounts);
    // The answer for a page of this kind, nothing for any other page.
    std::optional<Answer> handle(const Request &request);

private:
    Answer history(const QJsonObject &record);
    Answer conversation(const QJsonObject &record);
    Answer waiting(const QString &cardNo);
    Answer stopWaiting(const QJsonObject &record);
    Answer teachers();
    Answer partners(const QJsonObject &record);
    QJsonObject record(const ChatMessage &m) const;
    QString nameOf(const QString &cardNo) const;
    QString avatarOf(const QString &cardNo) const;
    Answer store(const QJsonObject &record);
    Answer storedFile(const Request &request);

    MessageStore &m_messages;
    const AccountStore &m_accounts;
};

} // namespace devserver

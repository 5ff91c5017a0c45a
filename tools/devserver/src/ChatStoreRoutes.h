#pragma once

#include "Answer.h"
#include "Request.h"

#include <optional>

namespace devserver {

class AccountStore;
class MessageStore;

// The farm server's chat pages: HistoricalList.aspx (waiting messages), SocketServer.aspx (the
// message store) and the stored message files under File/. Only a signed-in pupil is served.
class ChatStoreRoutes
{
public:
    ChatStoreRoutes(MessageStore &messages, const AccountStore &accounts);
    // The answer for a page of this kind, nothing for any other page.
    std::optional<Answer> handle(const Request &request);

private:
    Answer history(const QJsonObject &record);
    Answer store(const QJsonObject &record);
    Answer storedFile(const Request &request);

    MessageStore &m_messages;
    const AccountStore &m_accounts;
};

} // namespace devserver

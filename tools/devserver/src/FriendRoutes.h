#pragma once

#include "Answer.h"
#include "Request.h"

#include <optional>

namespace devserver {

class AccountStore;
class FriendStore;

// The farm server's Fram/friendInterface.aspx: the friend requests that wait for a pupil ("SelTF").
// Only a signed-in pupil is served.
class FriendRoutes
{
public:
    FriendRoutes(FriendStore &friends, const AccountStore &accounts);
    // The answer for this page, nothing for any other page.
    std::optional<Answer> handle(const Request &request);

private:
    Answer waitingRequests(const QJsonObject &record);

    FriendStore &m_friends;
    const AccountStore &m_accounts;
};

} // namespace devserver

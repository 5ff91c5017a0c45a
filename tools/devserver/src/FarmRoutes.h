#pragma once

#include "Answer.h"
#include "ChatStoreRoutes.h"
#include "FarmLandRoutes.h"
#include "FriendRoutes.h"
#include "Request.h"

namespace devserver {

// The farm server's pages. The chat store, the friend requests and the plots are served by their
// own routes; each other known page answers "not yet served", which the app ignores quietly.
class FarmRoutes
{
public:
    FarmRoutes(ChatStoreRoutes chat, FriendRoutes friends, FarmLandRoutes land);
    Answer handle(const Request &request);

private:
    ChatStoreRoutes m_chat;
    FriendRoutes m_friends;
    FarmLandRoutes m_land;
};

} // namespace devserver

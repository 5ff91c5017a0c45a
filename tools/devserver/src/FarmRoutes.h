#pragma once

#include "Answer.h"
#include "ChatStoreRoutes.h"
#include "FarmLandRoutes.h"
#include "FarmShopRoutes.h"
#include "FriendRoutes.h"
#include "Request.h"

namespace devserver {

// The farm server's pages. The chat store, the friend requests, the plots and the shop are served by
// their own routes; any other page is not there.
class FarmRoutes
{
public:
    FarmRoutes(ChatStoreRoutes chat, FriendRoutes friends, FarmLandRoutes land);
    FarmRoutes(const FarmRoutes &) = delete; // the shop keeps a reference to the plots
    FarmRoutes &operator=(const FarmRoutes &) = delete;
    Answer handle(const Request &request);

private:
    ChatStoreRoutes m_chat;
    FriendRoutes m_friends;
    FarmLandRoutes m_land;
    FarmShopRoutes m_shop;
};

} // namespace devserver

#pragma once

#include "Answer.h"
#include "ChatStoreRoutes.h"
#include "FriendRoutes.h"
#include "Request.h"

namespace devserver {

// The farm server's pages. The chat store and the friend requests are served by their own routes;
// until the farm work fills in the rest, each other known page answers "not yet served", which the
// app ignores quietly.
class FarmRoutes
{
public:
    FarmRoutes(ChatStoreRoutes chat, FriendRoutes friends) : m_chat(chat), m_friends(friends) {}
    Answer handle(const Request &request);

private:
    ChatStoreRoutes m_chat;
    FriendRoutes m_friends;
};

} // namespace devserver

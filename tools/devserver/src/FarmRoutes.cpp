#include "FarmRoutes.h"

namespace devserver {

FarmRoutes::FarmRoutes(ChatStoreRoutes chat, FriendRoutes friends, FarmLandRoutes land)
    : m_chat(chat), m_friends(friends), m_land(std::move(land)), m_shop(m_land)
{
    m_friends.setLand(&m_land);
}

Answer FarmRoutes::handle(const Request &request)
{
    if (request.method != QLatin1String("GET") && request.method != QLatin1String("POST"))
        return Answer::error(405, QStringLiteral("only GET and POST are served"));
    if (auto answer = m_chat.handle(request))
        return *answer;
    if (auto answer = m_friends.handle(request))
        return *answer;
    if (auto answer = m_land.handle(request))
        return *answer;
    if (auto answer = m_shop.handle(request))
        return *answer;
    return Answer::error(404, QStringLiteral("no such page"));
}

} // namespace devserver

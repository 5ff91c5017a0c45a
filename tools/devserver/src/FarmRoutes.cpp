#include "FarmRoutes.h"

namespace devserver {

FarmRoutes::FarmRoutes(ChatStoreRoutes chat, FriendRoutes friends, FarmLandRoutes land)
    : m_chat(chat), m_friends(friends), m_land(std::move(land))
{}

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
    // "Fram/" (sic): the folder of the real farm server, which the app asks for.
    static const char *const pages[] = {"Fram/ShopInfo.aspx", "Fram/LandInfo.aspx", "Fram/pick.aspx",
                                        "Fram/Sell.aspx", "Fram/Decorate.aspx"};
    for (const char *page : pages) {
        if (request.page.compare(QLatin1String(page), Qt::CaseInsensitive) == 0)
            return Answer::notYetServed();
    }
    return Answer::error(404, QStringLiteral("no such page"));
}

} // namespace devserver

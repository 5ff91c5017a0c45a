#include "FarmRoutes.h"

namespace devserver {

FarmRoutes::FarmRoutes(const Content &content, AccountStore &accounts, FarmClock clock)
    : m_land(content, accounts, std::move(clock))
{}

Answer FarmRoutes::handle(const Request &request)
{
    if (request.method != QLatin1String("GET") && request.method != QLatin1String("POST"))
        return Answer::error(405, QStringLiteral("only GET and POST are served"));
    if (auto answer = m_land.handle(request))
        return *answer;
    static const char *const pages[] = {
        "Fram/ShopInfo.aspx",        "Fram/LandInfo.aspx", "Fram/pick.aspx",      "Fram/Sell.aspx",
        "Fram/friendInterface.aspx", "Fram/Decorate.aspx", "HistoricalList.aspx", "SocketServer.aspx"};
    for (const char *page : pages) {
        if (request.page.compare(QLatin1String(page), Qt::CaseInsensitive) == 0)
            return Answer::notYetServed();
    }
    if (request.page.startsWith(QLatin1String("File/"), Qt::CaseInsensitive))
        return Answer::notYetServed();
    return Answer::error(404, QStringLiteral("no such page"));
}

} // namespace devserver

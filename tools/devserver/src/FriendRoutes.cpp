#include "FriendRoutes.h"

#include "AccountStore.h"
#include "FriendStore.h"
#include "RecordKeys.h"

#include <QJsonArray>

namespace devserver {

namespace {

constexpr int kNotSignedIn = 201;

} // namespace

FriendRoutes::FriendRoutes(FriendStore &friends, const AccountStore &accounts)
    : m_friends(friends), m_accounts(accounts)
{}

std::optional<Answer> FriendRoutes::handle(const Request &request)
{
    if (request.page.compare(QLatin1String("Fram/friendInterface.aspx"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    if (request.method != QLatin1String("GET"))
        return Answer::error(405, QStringLiteral("Fram/friendInterface.aspx is sent with GET"));
    if (const auto problem = recordProblem(request, false))
        return *problem;
    Keys keys(*request.record);
    const QString fun = keys.text("Fun");
    if (keys.problem())
        return *keys.problem();
    if (fun == QLatin1String("SelTF"))
        return waitingRequests(*request.record);
    return Answer::notYetServed();
}

Answer FriendRoutes::waitingRequests(const QJsonObject &record)
{
    Keys keys(record);
    const QString cardNo = keys.text("YCardUid");
    if (keys.problem())
        return *keys.problem();
    if (!m_accounts.isSignedIn(cardNo))
        return Answer::code(kNotSignedIn);
    QJsonArray list;
    for (const QString &asker : m_friends.askersOf(cardNo))
        list.append(QJsonObject{{"IcardNo", asker}});
    return Answer::json(QJsonObject{{"FriendLists", list}});
}

} // namespace devserver

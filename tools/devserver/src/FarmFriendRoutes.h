#pragma once

#include "Answer.h"
#include "Request.h"

#include <QJsonObject>

#include <optional>

namespace devserver {

class AccountStore;
class FarmLandRoutes;
class FriendStore;
class FriendshipStore;
class MessageStore;
struct Account;

// The farm friend list's pages: Fram/friendInterface.aspx "List" (the friends, with `Steal` "1"
// where the friend's farm has a crop a visitor may pick), "Add" (a waiting request accepted),
// "DelTF" (a request gone), "Sel" (a search by card number or name) and "AddTF" (a request sent),
// and HistoricalList.aspx "CardInfo" (the recent chat partners). Each acts only for the pupil who
// is signed in.
class FarmFriendRoutes
{
public:
    FarmFriendRoutes(FriendStore &requests, FriendshipStore &friendships, const AccountStore &accounts,
                     const MessageStore &messages);
    // The plots' routes, which know whose farm has a crop to pick.
    void setLand(const FarmLandRoutes *land) { m_land = land; }

    // The answer, or nothing when another route serves the request.
    std::optional<Answer> handle(const Request &request);

    // How a pupil shows in lists: its nickname (else its name, else its card number), its avatar
    // number and gender.
    static QString nameOf(const Account &account);
    static QString avatarOf(const Account &account);

    static constexpr int kMostFound = 20;
    static constexpr int kMostPartners = 10;

private:
    Answer list(const QJsonObject &record);
    Answer accept(const QJsonObject &record);
    Answer dropRequest(const QJsonObject &record);
    Answer search(const QJsonObject &record);
    Answer ask(const QJsonObject &record);
    Answer recentPartners(const QJsonObject &record);

    FriendStore &m_requests;
    FriendshipStore &m_friendships;
    const AccountStore &m_accounts;
    const MessageStore &m_messages;
    const FarmLandRoutes *m_land = nullptr;
};

} // namespace devserver

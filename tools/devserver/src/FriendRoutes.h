#pragma once

#include "Answer.h"
#include "Request.h"

#include <QJsonObject>
#include <optional>

namespace devserver {

class AccountStore;
class FarmLandRoutes;
class FriendStore;

// The farm server's Fram/friendInterface.aspx: a pupil's friends ("List", by the student id), the
// friend requests that wait ("SelTF"), accepting ("Add") and removing ("DelTF") one, the search for
// accounts ("Sel") and asking one ("AddTF"). Each operation acts only for its pupil while that pupil
// is signed in.
class FriendRoutes
{
public:
    FriendRoutes(FriendStore &friends, const AccountStore &accounts);
    // The plots' routes, which know on whose farm a visitor may pick (the farm's `Steal`).
    void setLand(const FarmLandRoutes *land) { m_land = land; }
    // The answer for this page, nothing for any other page.
    std::optional<Answer> handle(const Request &request);

    // The search walks at most this many hits.
    static constexpr int kMostFound = 30;

private:
    Answer friends(const QJsonObject &record);
    Answer waitingRequests(const QJsonObject &record);
    Answer accept(const QJsonObject &record);
    Answer removeRequest(const QJsonObject &record);
    Answer search(const QJsonObject &record);
    Answer ask(const QJsonObject &record);
    QString nameOf(const QString &cardNo) const;
    QString avatarOf(const QString &cardNo) const;

    FriendStore &m_friends;
    const AccountStore &m_accounts;
    const FarmLandRoutes *m_land = nullptr;
};

} // namespace devserver

#pragma once

#include "Answer.h"
#include "Request.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>

#include <functional>
#include <optional>

namespace devserver {

class AccountStore;
class Content;
class FriendStore;
struct Account;

// Seconds since the epoch: the farm's clock, which tests set.
using FarmClock = std::function<qint64()>;

// A pupil's farm: open plots 1..n in order, seeds and fruits held, decorations owned.
struct FarmPlot
{
    QString state = QStringLiteral("0"); // "0" empty, "1" growing or ripe, "2" withered
    QString seedID;
    qint64 sowTime = 0; // seconds since the epoch
    int grassNum = 0;
    int insectNum = 0;
    bool drought = false;
    QString remova = QStringLiteral("1"); // "1": visitors may pick
    int fruitNum = 0;
};

struct Farm
{
    QList<FarmPlot> plots;
    QMap<QString, int> seeds;                   // seed id -> count
    QMap<QString, int> fruits;                  // seed id -> count
    QList<QPair<QString, QString>> decorations; // Id, Status

    // The demo content gives each crop's minutes `left`; a stored farm its `sowTime`.
    static Farm fromJson(const QJsonObject &o, const QMap<QString, int> &ripeHours, qint64 contentStart);
    QJsonObject toJson() const;
};

// The farm server's plot pages as the farm scene uses them: Fram/LandInfo.aspx ("List", "Del",
// "Har", "Era", "Buy"), Fram/pick.aspx (sowing) and Fram/ShopInfo.aspx "DecList". Every change is
// kept with the pupil's account, stats and farm in one write. The shop's pages (FarmShopRoutes)
// keep their changes the same way.
class FarmLandRoutes
{
public:
    // Visits go to friends' farms, as `friends` knows them (none without it).
    FarmLandRoutes(const Content &content, AccountStore &accounts, FarmClock clock,
                   const FriendStore *friends = nullptr);

    // The answer, or nothing when the request is for another page or operation.
    std::optional<Answer> handle(const Request &request);

    // Minutes until the crop is ripe, 0 when it is (or there is none).
    int minutesLeft(const FarmPlot &plot) const;
    // Whether a visitor may pick on that pupil's farm now: a ripe plot its owner leaves open with
    // fruit enough to share.
    bool hasPickForVisitors(const Account &owner) const;

    // The pupil's farm as it stands (stored, or the demo's, or a new pupil's).
    Farm farmOf(const Account &account) const;
    // Changes the farms, experience and gold of the accounts named, in one write: `gold` leaves
    // (or, negative, reaches) the account `goldFrom`. False when nothing could be stored.
    bool save(const QList<QPair<const Account *, Farm>> &farms, const QMap<QString, int> &gainedExp,
              const QString &goldFrom = {}, int gold = 0);
    // The pupil acting by its student id, while it is signed in.
    const Account *signedInPupil(const QString &pkStudent) const;

    const Content &content() const { return m_content; }
    AccountStore &accounts() { return m_accounts; }

private:
    struct Seed
    {
        int ripeHours = 0;
        int exp = 0;
        int output = 0;
    };
    // Who acts on whose farm; nothing when the request may not act.
    struct Actor
    {
        const Account *pupil = nullptr;
        const Account *owner = nullptr;
        bool visiting() const;
    };

    Answer landInfo(const QJsonObject &record);
    Answer list(const Actor &actor);
    Answer tend(const Actor &actor, const QJsonObject &record);
    Answer harvest(const Actor &actor, const QJsonObject &record);
    Answer clear(const Actor &actor, const QJsonObject &record);
    Answer buy(const Actor &actor, const QJsonObject &record);
    Answer sow(const QJsonObject &record);
    Answer decorations(const QJsonObject &record);

    std::optional<Actor> actorOf(const QString &pupil, const QJsonValue &friendId) const;
    bool areFriends(const Account &a, const Account &b) const;
    QJsonObject landRecord(const FarmPlot &plot, int landNum, const QString &owner) const;

    const Content &m_content;
    AccountStore &m_accounts;
    FarmClock m_clock;
    qint64 m_start; // the demo farms grow from the moment the server started
    QMap<QString, Seed> m_seeds;
    QMap<QString, QString> m_decoType;
    const FriendStore *m_friends = nullptr;
};

} // namespace devserver

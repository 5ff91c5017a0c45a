/*
 * Runs the farm's plots: listing, tending, harvesting, clearing, buying and sowing, plus the list
 * of decorations. An operation on a plot first settles who acts on whose farm, then takes a copy
 * of that farm from farmOf(), changes the copy and hands it to save(), which writes farm,
 * experience and gold together. Until save() succeeds nothing has changed, so a refusal can simply
 * return. Ripeness is not stored: it is worked out from the sowing time and the clock each time it
 * is needed.
 */
#include "FarmLandRoutes.h"

#include "AccountStore.h"
#include "Content.h"
#include "FriendStore.h"
#include "RecordKeys.h"

#include <QDateTime>
#include <QJsonArray>

#include <cmath>

namespace devserver {

namespace {

constexpr int kPlots = 18;
constexpr int kPlotPrice = 1000; // gold per plot number
// Experience for tending, clearing and a visitor's pick. An owner's own harvest earns the amount
// set for the seed instead.
constexpr int kTendExp = 2;
constexpr int kClearExp = 1;
constexpr int kPickExp = 2;

// A refusal the app passes over quietly; the next list shows the plot as it is.
Answer refused()
{
    return Answer::text(QStringLiteral("失败"));
}

// Results told by a code go out under SID, as a text even where they look like numbers.
Answer sid(const QString &code)
{
    return Answer::json(QJsonObject{{"SID", code}});
}

bool pageIs(const QString &page, const char *name)
{
    return page.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// A plot number sent as a text (or a number) that names one of the 18; 0 otherwise.
int plotNumber(const QJsonValue &v)
{
    // "3" gives 3, while "0", "19" and "abc" give 0. No plot has the number 0, so callers can test
    // the result with !landNum.
    if (v.isString()) {
        bool ok = false;
        const int n = v.toString().toInt(&ok);
        return ok && n >= 1 && n <= kPlots ? n : 0;
    }
    // In range before the cast: a double beyond an int does not convert.
    const double d = v.toDouble();
    // The comparison with trunc() turns away fractions: 2.5 gives 0 instead of silently meaning
    // plot 2.
    return v.isDouble() && d >= 1 && d <= kPlots && d == std::trunc(d) ? int(d) : 0;
}

// Ids may come as texts or numbers. Bringing both to text lets 3 and "3" find the same entry in
// the maps.
QString text(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble());
    return {};
}

// A stat may be stored as a number or as a text; a missing or unreadable one counts as 0.
int statOf(const QJsonObject &stats, const char *key)
{
    const QJsonValue v = stats.value(QLatin1String(key));
    return v.isString() ? v.toString().toInt() : v.toInt();
}

// Experience with the level-ups it earns: each level needs 100 x (level + 1).
void addExperience(QJsonObject &stats, int gained)
{
    int level = statOf(stats, "levels");
    int exp = statOf(stats, "experience") + gained;
    // One gain can pass several levels, hence the loop. At level 1 with 190 experience, a gain of
    // 20 makes 210; the step costs 100 x 2 = 200, which leaves level 2 with 10. The next step then
    // costs 300. What is stored is the rest within the level, not the total.
    while (exp >= 100 * (level + 1)) {
        exp -= 100 * (level + 1);
        ++level;
    }
    stats.insert("levels", level);
    stats.insert("experience", exp);
}

} // namespace

// Compares the account pointers: a request that names the pupil itself as the friend is not a
// visit, since actorOf() then finds the same account twice.
bool FarmLandRoutes::Actor::visiting() const
{
    return pupil != owner;
}

Farm Farm::fromJson(const QJsonObject &o, const QMap<QString, int> &ripeHours, qint64 contentStart)
{
    Farm f;
    for (const QJsonValue &v : o.value("plots").toArray()) {
        const QJsonObject p = v.toObject();
        FarmPlot plot;
        plot.state = text(p.value("state"));
        // An unknown or missing state becomes an empty plot, so the rest of the code only has to
        // deal with "0", "1" and "2".
        if (plot.state != "1" && plot.state != "2")
            plot.state = "0";
        plot.seedID = text(p.value("seedID"));
        // A stored farm carries its sowing time. Demo content gives the minutes left at the
        // server's start, from which the sowing time is worked back: with 4 ripe hours and 30
        // minutes left, the crop was sown 210 minutes before the start, so it ripens 30 minutes
        // after it.
        if (p.contains("sowTime"))
            plot.sowTime = qint64(p.value("sowTime").toDouble());
        else
            plot.sowTime =
                contentStart - (qint64(ripeHours.value(plot.seedID)) * 60 - p.value("left").toInt()) * 60;
        plot.grassNum = p.value("grassNum").toInt();
        plot.insectNum = p.value("insectNum").toInt();
        plot.drought = p.value("isDrought").toBool();
        // A plot without this field is open to visitors, the same default as a new FarmPlot.
        plot.remova = p.value("Remova").toString(QStringLiteral("1"));
        plot.fruitNum = p.value("fruitNum").toInt();
        f.plots.append(plot);
        // Plots beyond the 18th are ignored, which keeps every index within what plotNumber() can
        // name.
        if (f.plots.size() == kPlots)
            break;
    }
    // If an id is listed twice, the later count replaces the earlier one.
    for (const QJsonValue &v : o.value("seeds").toArray())
        f.seeds.insert(text(v.toObject().value("SeedID")), v.toObject().value("Num").toInt());
    for (const QJsonValue &v : o.value("fruits").toArray())
        f.fruits.insert(text(v.toObject().value("SeedID")), v.toObject().value("Num").toInt());
    for (const QJsonValue &v : o.value("decorations").toArray())
        f.decorations.append({text(v.toObject().value("Id")), text(v.toObject().value("Status"))});
    return f;
}

// Writes the form fromJson() reads back, always with `sowTime` and never with `left`. Once a demo
// farm has been saved, its crops therefore no longer depend on when the server started.
QJsonObject Farm::toJson() const
{
    QJsonArray plotList, seedList, fruitList, decoList;
    for (const FarmPlot &p : plots) {
        QJsonObject o{{"state", p.state},       {"seedID", p.seedID},       {"sowTime", double(p.sowTime)},
                      {"grassNum", p.grassNum}, {"insectNum", p.insectNum}, {"isDrought", p.drought},
                      {"Remova", p.remova},     {"fruitNum", p.fruitNum}};
        plotList.append(o);
    }
    // Counts that have dropped to zero are left out; reading a missing id gives 0 again, so
    // nothing is lost.
    for (auto it = seeds.begin(); it != seeds.end(); ++it)
        if (it.value() > 0)
            seedList.append(QJsonObject{{"SeedID", it.key()}, {"Num", it.value()}});
    for (auto it = fruits.begin(); it != fruits.end(); ++it)
        if (it.value() > 0)
            fruitList.append(QJsonObject{{"SeedID", it.key()}, {"Num", it.value()}});
    for (const auto &[id, status] : decorations)
        decoList.append(QJsonObject{{"Id", id}, {"Status", status}});
    return {{"plots", plotList}, {"seeds", seedList}, {"fruits", fruitList}, {"decorations", decoList}};
}

// Members are initialised in the order the class declares them, not in the order written here.
// m_clock must stay declared ahead of m_start, whose value comes from calling it. An empty `clock`
// is replaced by the system time.
FarmLandRoutes::FarmLandRoutes(const Content &content, AccountStore &accounts, FarmClock clock,
                               const FriendStore *friends)
    : m_content(content), m_accounts(accounts),
      m_clock(clock ? std::move(clock) : FarmClock([] { return QDateTime::currentSecsSinceEpoch(); })),
      m_start(m_clock()), m_friends(friends)
{
    // Seeds are kept by the text of their id, the same form the plots and the seed counts use.
    for (const QJsonValue &v : content.farm().value("seeds").toArray()) {
        const QJsonObject s = v.toObject();
        m_seeds.insert(text(s.value("ID")), Seed{s.value("ripeTime").toInt(), s.value("SeedExp").toInt(),
                                                 s.value("outputNum").toInt()});
    }
    for (const QJsonValue &v : content.farm().value("decorations").toArray())
        m_decoType.insert(text(v.toObject().value("ID")), text(v.toObject().value("decoType")));
}

std::optional<Answer> FarmLandRoutes::handle(const Request &request)
{
    const bool land = pageIs(request.page, "Fram/LandInfo.aspx");
    const bool pick = pageIs(request.page, "Fram/pick.aspx");
    const bool shop = pageIs(request.page, "Fram/ShopInfo.aspx");
    if (!land && !pick && !shop)
        return std::nullopt;
    // This comes before the method check, so the shop's other operations are passed on whatever
    // their method is.
    if (shop && request.selector() != QLatin1String("DecList"))
        return std::nullopt; // the shop's other operations are served elsewhere
    if (request.method != QLatin1String("GET"))
        return Answer::error(405, QStringLiteral("%1 is read with GET").arg(request.page));
    // The operations below read through request.record, so a problem with the record must be
    // answered first.
    if (const auto problem = recordProblem(request, false))
        return *problem;
    if (land)
        return landInfo(*request.record);
    if (pick)
        return sow(*request.record);
    return decorations(*request.record);
}

bool FarmLandRoutes::areFriends(const Account &a, const Account &b) const
{
    // Without a friend store nobody counts as a friend, and only one's own farm can be reached.
    return m_friends && m_friends->areFriends(a.cardNo, b.cardNo);
}

// The request names its pupil only by id: it acts only while that pupil is signed in, and on
// another farm only on a friend's.
const Account *FarmLandRoutes::signedInPupil(const QString &pkStudent) const
{
    const Account *pupil = m_accounts.findByStudent(pkStudent);
    return pupil && m_accounts.isSignedIn(pupil->cardNo) ? pupil : nullptr;
}

std::optional<FarmLandRoutes::Actor> FarmLandRoutes::actorOf(const QString &pupil,
                                                             const QJsonValue &friendId) const
{
    const Account *self = signedInPupil(pupil);
    if (!self)
        return std::nullopt;
    Actor actor{self, self};
    // No `Friend` key at all means the pupil's own farm. A key that is present but names no
    // account is refused, instead of falling back to the own farm.
    if (friendId.isUndefined())
        return actor;
    const Account *owner = m_accounts.findByStudent(text(friendId));
    if (!owner)
        return std::nullopt;
    // Naming oneself as the friend passes without a friendship and acts as the owner.
    if (owner != self && !areFriends(*self, *owner))
        return std::nullopt;
    actor.owner = owner;
    return actor;
}

Farm FarmLandRoutes::farmOf(const Account &account) const
{
    // fromJson() needs the ripening hours to turn a crop's minutes left into a sowing time.
    QMap<QString, int> hours;
    for (auto it = m_seeds.begin(); it != m_seeds.end(); ++it)
        hours.insert(it.key(), it.value().ripeHours);
    // The stored farm comes first. toJson() always writes its four lists, so even a farm without
    // plots is not empty here, and the demo content is never used again after the first save.
    if (!account.farm.isEmpty())
        return Farm::fromJson(account.farm, hours, m_start);
    const QJsonObject farms = m_content.farm().value("farms").toObject();
    // The ids are compared without regard to case, which a direct lookup by key would not do,
    // hence the walk over all the farms.
    for (auto it = farms.begin(); it != farms.end(); ++it)
        if (it.key().compare(account.pkStudent, Qt::CaseInsensitive) == 0)
            return Farm::fromJson(it.value().toObject(), hours, m_start);
    return Farm::fromJson(m_content.farm().value("newFarm").toObject(), hours, m_start);
}

// Zero is also the answer for empty and withered plots, so callers that want a ripe crop must test
// for state "1" as well.
int FarmLandRoutes::minutesLeft(const FarmPlot &plot) const
{
    if (plot.state != QLatin1String("1"))
        return 0;
    // Widened to 64 bits before the multiplication, as the result is added to seconds since the
    // epoch. A seed id that is not in the list counts as 0 hours, so its crop is ripe from the
    // moment it was sown.
    const qint64 ripeAt = plot.sowTime + qint64(m_seeds.value(plot.seedID).ripeHours) * 3600;
    const qint64 seconds = ripeAt - m_clock();
    // Rounds up: 61 seconds are 2 minutes and 1 second is still 1. Rounding down would report a
    // crop as ripe up to 59 seconds early, and harvest() relies on 0 meaning ripe.
    return seconds > 0 ? int((seconds + 59) / 60) : 0;
}

// Uses the same conditions as a visitor's pick in harvest(); if one changes, the other must
// follow, or the friend list will promise a pick that is then refused.
bool FarmLandRoutes::hasPickForVisitors(const Account &owner) const
{
    for (const FarmPlot &plot : farmOf(owner).plots)
        if (plot.state == QLatin1String("1") && minutesLeft(plot) == 0 && plot.remova == QLatin1String("1") &&
            plot.fruitNum >= 2)
            return true;
    return false;
}

QJsonObject FarmLandRoutes::landRecord(const FarmPlot &plot, int landNum, const QString &owner) const
{
    // Withered plots still count as having a crop, so they keep their seed id, start time and
    // ripening hours in the record, but their fruit is shown as 0.
    const bool crop = plot.state != QLatin1String("0");
    QJsonObject r{{"state", plot.state},
                  {"grassNum", plot.grassNum},
                  {"insectNum", plot.insectNum},
                  {"seedID", crop ? plot.seedID : QString()},
                  {"startTime", crop
                                    ? QDateTime::fromSecsSinceEpoch(plot.sowTime).toString("yyyy/M/d H:mm:ss")
                                    : QString()},
                  {"fruitNum", plot.state == QLatin1String("1") ? plot.fruitNum : 0},
                  {"UserID", owner},
                  {"isDrought", plot.drought ? QStringLiteral("True") : QStringLiteral("False")},
                  {"health", 100},
                  {"landNum", landNum},
                  {"ripeTime", crop ? m_seeds.value(plot.seedID).ripeHours : 0},
                  {"difference", minutesLeft(plot)},
                  {"Remova", plot.remova}};
    return r;
}

// Gathers everyone touched by the change into one list of card numbers, so that a single call to
// the account store covers them all. The farms are passed as finished copies, while experience and
// gold are worked out inside the change from the account's values there.
bool FarmLandRoutes::save(const QList<QPair<const Account *, Farm>> &farms,
                          const QMap<QString, int> &gainedExp, const QString &goldFrom, int gold)
{
    QStringList cards;
    QMap<QString, QJsonObject> farmOfCard;
    for (const auto &[account, farm] : farms) {
        cards << account->cardNo;
        farmOfCard.insert(account->cardNo, farm.toJson());
    }
    // An account may earn experience without its farm changing, as when a visitor tends a friend's
    // plot. Each card is listed once, however many parts of the change concern it.
    for (auto it = gainedExp.begin(); it != gainedExp.end(); ++it)
        if (!cards.contains(it.key()))
            cards << it.key();
    if (!goldFrom.isEmpty() && !cards.contains(goldFrom))
        cards << goldFrom;
    return m_accounts.change(cards, [&](Account &a) {
        // The three parts are independent: an account gets only those that name its card number.
        if (farmOfCard.contains(a.cardNo))
            a.farm = farmOfCard.value(a.cardNo);
        if (gainedExp.contains(a.cardNo))
            addExperience(a.stats, gainedExp.value(a.cardNo));
        if (a.cardNo == goldFrom)
            a.stats.insert("golds", statOf(a.stats, "golds") - gold);
    });
}

Answer FarmLandRoutes::landInfo(const QJsonObject &record)
{
    const QJsonValue fun = record.value("Fun");
    const QJsonValue pupil = record.value("userID");
    if (!fun.isString())
        return Answer::badRequest(QStringLiteral("missing key \"Fun\""));
    if (!pupil.isString())
        return Answer::badRequest(QStringLiteral("missing key \"userID\""));
    const QString op = fun.toString();
    static const QStringList known = {"List", "Del", "Har", "Era", "Buy"};
    // Checked before the pupil is looked up, so an unknown operation is a bad request whoever
    // sends it.
    if (!known.contains(op))
        return Answer::badRequest(QStringLiteral("unknown Fun \"%1\"").arg(op));
    const std::optional<Actor> actor = actorOf(pupil.toString(), record.value("Friend"));
    // Harvesting reports its failures by code, the other operations by the refusal text.
    if (!actor)
        return op == QLatin1String("Har") ? sid("806") : refused();
    if (op == QLatin1String("List"))
        return list(*actor);
    if (op == QLatin1String("Del"))
        return tend(*actor, record);
    if (op == QLatin1String("Har"))
        return harvest(*actor, record);
    // Must stay ahead of clear() and buy(), which do not check for a visitor themselves. Listing,
    // tending and harvesting are open to friends and have been dealt with above.
    if (actor->visiting())
        return refused(); // clearing and buying are the owner's
    if (op == QLatin1String("Era"))
        return clear(*actor, record);
    return buy(*actor, record);
}

Answer FarmLandRoutes::list(const Actor &actor)
{
    const Farm farm = farmOf(*actor.owner);
    QJsonArray lands;
    for (int i = 0; i < farm.plots.size(); ++i)
        lands.append(landRecord(farm.plots.at(i), i + 1, actor.owner->pkStudent));
    return Answer::json(QJsonObject{{"LandLists", lands}});
}

Answer FarmLandRoutes::tend(const Actor &actor, const QJsonObject &record)
{
    const int landNum = plotNumber(record.value("landNum"));
    const bool weeds = record.value("grassNum") == QJsonValue("1");
    const bool insects = record.value("insectNum") == QJsonValue("1");
    const bool water = record.value("isDrought") == QJsonValue("True");
    if (!landNum)
        return Answer::badRequest(QStringLiteral("\"landNum\" must name a plot from 1 to 18"));
    // Exactly one job for each request: none, or two at once, is a bad request. The values must
    // match as texts, so a number 1 does not count.
    if (int(weeds) + int(insects) + int(water) != 1)
        return Answer::badRequest(
            QStringLiteral("one of grassNum \"1\", insectNum \"1\" or isDrought \"True\""));
    Farm farm = farmOf(*actor.owner);
    if (landNum > farm.plots.size())
        return refused();
    FarmPlot &plot = farm.plots[landNum - 1];
    // There must be something to tend, otherwise repeating the request would earn experience
    // without end.
    if ((weeds && plot.grassNum <= 0) || (insects && plot.insectNum <= 0) || (water && !plot.drought))
        return refused();
    if (weeds)
        plot.grassNum = 0;
    else if (insects)
        plot.insectNum = 0;
    else
        plot.drought = false;
    // The farm belongs to the owner, but the experience goes to whoever did the work, so a friend
    // earns it on a visit.
    if (!save({{actor.owner, farm}}, {{actor.pupil->cardNo, kTendExp}}))
        return Answer::error(500, QStringLiteral("the farm could not be stored"));
    return Answer::json(QJsonObject{{"LandInfo", landRecord(plot, landNum, actor.owner->pkStudent)}});
}

Answer FarmLandRoutes::harvest(const Actor &actor, const QJsonObject &record)
{
    const int landNum = plotNumber(record.value("landNum"));
    if (!landNum)
        return Answer::badRequest(QStringLiteral("\"landNum\" must name a plot from 1 to 18"));
    Farm farm = farmOf(*actor.owner);
    if (landNum > farm.plots.size())
        return sid("806");
    FarmPlot &plot = farm.plots[landNum - 1];
    // The state has to be tested as well, because minutesLeft() is 0 for empty and withered plots
    // too.
    if (plot.state != QLatin1String("1") || minutesLeft(plot) > 0 || plot.fruitNum <= 0)
        return sid("806");
    if (!actor.visiting()) {
        // The whole yield goes to the warehouse; the plot withers.
        farm.fruits[plot.seedID] += plot.fruitNum;
        plot.fruitNum = 0;
        plot.state = QStringLiteral("2");
        // The seed id stays on the withered plot, which is why the seed's experience can still be
        // looked up here. The plot takes no new seed until clear() has emptied it.
        if (!save({{actor.owner, farm}}, {{actor.pupil->cardNo, m_seeds.value(plot.seedID).exp}}))
            return Answer::error(500, QStringLiteral("the farm could not be stored"));
        return Answer::json(QJsonObject{{"LandInfo", landRecord(plot, landNum, actor.owner->pkStudent)}});
    }
    // A visitor picks a quarter of what is left, once: the owner keeps the rest.
    if (plot.remova != QLatin1String("1") || plot.fruitNum < 2)
        return sid("806");
    // From 10 fruits a visitor takes 2 and leaves 8. From 2 or 3 the quarter rounds down to 0, so
    // the minimum of 1 applies. As fewer than 2 were refused above, the owner always keeps at
    // least one.
    const int share = std::max(1, plot.fruitNum / 4);
    plot.fruitNum -= share;
    // The mark belongs to the plot, not to the visitor: after one pick the crop is closed to all
    // other friends too, until the plot is cleared or sown afresh.
    plot.remova = QStringLiteral("0");
    // A second copy, of the visitor's own farm. The two are different accounts here, because the
    // owner's case has already returned.
    Farm mine = farmOf(*actor.pupil);
    mine.fruits[plot.seedID] += share;
    // Both farms go into the same save, so the fruit cannot leave one without reaching the other.
    if (!save({{actor.owner, farm}, {actor.pupil, mine}}, {{actor.pupil->cardNo, kPickExp}}))
        return Answer::error(500, QStringLiteral("the farm could not be stored"));
    return Answer::json(QJsonObject{{"LandInfo", landRecord(plot, landNum, actor.owner->pkStudent)}});
}

Answer FarmLandRoutes::clear(const Actor &actor, const QJsonObject &record)
{
    const int landNum = plotNumber(record.value("landNum"));
    if (!landNum)
        return Answer::badRequest(QStringLiteral("\"landNum\" must name a plot from 1 to 18"));
    Farm farm = farmOf(*actor.owner);
    // Only a withered plot can be cleared; a growing or ripe crop is refused, so it cannot be lost
    // this way.
    if (landNum > farm.plots.size() || farm.plots.at(landNum - 1).state != QLatin1String("2"))
        return refused();
    // A fresh FarmPlot also drops weeds, insects and drought, and opens the plot to visitors
    // again.
    farm.plots[landNum - 1] = FarmPlot();
    if (!save({{actor.owner, farm}}, {{actor.pupil->cardNo, kClearExp}}))
        return Answer::error(500, QStringLiteral("the farm could not be stored"));
    return Answer::json(
        QJsonObject{{"LandInfo", landRecord(farm.plots.at(landNum - 1), landNum, actor.owner->pkStudent)}});
}

Answer FarmLandRoutes::buy(const Actor &actor, const QJsonObject &record)
{
    const QJsonValue number = record.value("LandNum");
    // Buying takes the number only as a text, while sow() takes it only as a number.
    const int landNum = number.isString() ? plotNumber(number) : 0;
    if (!landNum)
        return Answer::badRequest(QStringLiteral("\"LandNum\" must be the text of a plot from 1 to 18"));
    Farm farm = farmOf(*actor.owner);
    // With 6 plots open, "6" is answered with code 223 because it is already owned, "7" can be
    // bought, and "8" is a bad request. Once all 18 are open, every valid number ends here.
    if (landNum <= farm.plots.size())
        return sid("223");
    if (landNum > farm.plots.size() + 1)
        return Answer::badRequest(
            QStringLiteral("plots open in order: the next is %1").arg(farm.plots.size() + 1));
    // The price rises with the number: plot 7 costs 7000 gold.
    const int price = landNum * kPlotPrice;
    // Checked before the farm is changed, since save() subtracts the price without looking at the
    // balance.
    if (statOf(actor.pupil->stats, "golds") < price)
        return sid("222");
    farm.plots.append(FarmPlot());
    // The gold and the plot change together, or neither does.
    if (!save({{actor.owner, farm}}, {}, actor.pupil->cardNo, price))
        return Answer::error(500, QStringLiteral("the farm could not be stored"));
    return sid("10?");
}

Answer FarmLandRoutes::sow(const QJsonObject &record)
{
    const QJsonValue pupil = record.value("UserID");
    const QJsonArray data = record.value("data").toArray();
    if (!pupil.isString())
        return Answer::badRequest(QStringLiteral("missing key \"UserID\""));
    // Although `data` is a list, one request sows one plot; an empty or longer list is turned
    // away.
    if (data.size() != 1 || !data.at(0).isObject())
        return Answer::badRequest(QStringLiteral("\"data\" must hold one plot"));
    const QJsonObject entry = data.at(0).toObject();
    const QJsonValue number = entry.value("landNum");
    const int landNum = number.isDouble() ? plotNumber(number) : 0;
    const QJsonValue seed = entry.value("seedID");
    if (!landNum || !seed.isString())
        return Answer::badRequest(
            QStringLiteral("a plot needs \"landNum\" (a number) and \"seedID\" (a text)"));
    // The undefined friend makes the pupil the owner, so sowing works only on one's own farm.
    const std::optional<Actor> actor = actorOf(pupil.toString(), QJsonValue::Undefined);
    if (!actor)
        return refused();
    Farm farm = farmOf(*actor->owner);
    const QString seedID = seed.toString();
    // The bounds test comes first, as at() must not be called beyond the open plots. The plot must
    // be empty, the seed known and at least one of it held.
    if (landNum > farm.plots.size() || farm.plots.at(landNum - 1).state != QLatin1String("0") ||
        !m_seeds.contains(seedID) || farm.seeds.value(seedID) <= 0)
        return refused();
    // The seed is spent on the copy only; if the save fails, the pupil still has it.
    farm.seeds[seedID] -= 1;
    FarmPlot &plot = farm.plots[landNum - 1];
    // Starts from a fresh plot, so nothing left over from an earlier crop, such as a closed
    // visitor mark, carries over.
    plot = FarmPlot();
    plot.state = QStringLiteral("1");
    plot.seedID = seedID;
    // Ripening is counted from here, and the full yield is set at once; it is the ripeness check
    // in harvest() that keeps it from being picked early.
    plot.sowTime = m_clock();
    plot.fruitNum = m_seeds.value(seedID).output;
    // Sowing earns no experience, hence the empty map.
    if (!save({{actor->owner, farm}}, {}))
        return Answer::error(500, QStringLiteral("the farm could not be stored"));
    return Answer::json(QJsonObject{{"LandInfo", landRecord(plot, landNum, actor->owner->pkStudent)}});
}

// The decorations of any farm on show: they are on view to every visitor.
Answer FarmLandRoutes::decorations(const QJsonObject &record)
{
    const QJsonValue owner = record.value("UserID");
    if (!owner.isString())
        return Answer::badRequest(QStringLiteral("missing key \"UserID\""));
    // Looks up the owner alone: no sign-in and no friendship is asked for.
    const Account *account = m_accounts.findByStudent(owner.toString());
    if (!account)
        return refused();
    QJsonArray list;
    // An id that the content does not list gets an empty decoType but still appears.
    for (const auto &[id, status] : farmOf(*account).decorations)
        list.append(QJsonObject{{"Id", id}, {"decoType", m_decoType.value(id)}, {"Status", status}});
    return Answer::json(QJsonObject{{"DecorateList", list}});
}

} // namespace devserver

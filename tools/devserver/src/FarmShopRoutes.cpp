#include "FarmShopRoutes.h"

#include "AccountStore.h"
#include "Content.h"
#include "FarmLandRoutes.h"
#include "RecordKeys.h"

#include <QJsonArray>

#include <algorithm>

namespace devserver {

namespace {

constexpr int kMaxSeedsBought = 99;

bool pageIs(const QString &page, const char *name)
{
    return page.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// A value the app sends as it received it: a text, or a number.
QString text(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble());
    return {};
}

int statOf(const Account &account, const char *key)
{
    const QJsonValue v = account.stats.value(QLatin1String(key));
    return v.isString() ? v.toString().toInt() : v.toInt();
}

Answer sid(const QString &code)
{
    return Answer::json(QJsonObject{{"SID", code}});
}

// A request the pupil may not make (not signed in): the app passes over it quietly.
Answer refused()
{
    return Answer::text(QStringLiteral("失败"));
}

Answer notStored()
{
    return Answer::error(500, QStringLiteral("the farm could not be stored"));
}

} // namespace

FarmShopRoutes::FarmShopRoutes(FarmLandRoutes &land) : m_land(land)
{
    const QJsonObject farm = land.content().farm();
    for (const QJsonValue &v : farm.value("seeds").toArray()) {
        const QJsonObject o = v.toObject();
        Seed seed{o, o.value("seedName").toString(), o.value("seedPrice").toInt(),
                  o.value("fruitPrice").toInt(), o.value("growLevel").toInt()};
        m_seeds.insert(text(o.value("ID")), seed);
        m_seedOrder << text(o.value("ID"));
    }
    for (const QJsonValue &v : farm.value("decorations").toArray()) {
        const QJsonObject o = v.toObject();
        m_decorations.insert(
            text(o.value("ID")),
            Decoration{o, text(o.value("decoType")), o.value("price").toInt(), o.value("decorExp").toInt()});
        m_decorationOrder << text(o.value("ID"));
    }
}

int FarmShopRoutes::seedSalePrice(const QString &seedID) const
{
    return m_seeds.value(seedID).price / 2;
}

int FarmShopRoutes::fruitSalePrice(const QString &seedID) const
{
    return m_seeds.value(seedID).fruitPrice;
}

std::optional<Answer> FarmShopRoutes::handle(const Request &request)
{
    const bool shop = pageIs(request.page, "Fram/ShopInfo.aspx");
    const bool sale = pageIs(request.page, "Fram/Sell.aspx");
    const bool decorating = pageIs(request.page, "Fram/Decorate.aspx");
    if (!shop && !sale && !decorating)
        return std::nullopt;
    if (request.method != QLatin1String("GET"))
        return Answer::error(405, QStringLiteral("%1 is read with GET").arg(request.page));
    if (const auto problem = recordProblem(request, false))
        return *problem;
    if (shop)
        return shopInfo(*request.record);
    if (sale)
        return sell(*request.record);
    return decorate(*request.record);
}

Answer FarmShopRoutes::shopInfo(const QJsonObject &record)
{
    Keys keys(record);
    const QString fun = keys.text("Fun");
    if (keys.problem())
        return *keys.problem();
    // Each operation names the pupil with a key of its own spelling.
    static const QMap<QString, const char *> userKey = {
        {"Seed", "userID"}, {"Dec", "UserID"}, {"Add", "UserId"}, {"Sel", "UserID"}, {"List", "UserID"}};
    if (!userKey.contains(fun))
        return Answer::badRequest(QStringLiteral("unknown Fun \"%1\"").arg(fun));
    const QString pupilId = keys.text(userKey.value(fun));
    if (keys.problem())
        return *keys.problem();
    const Account *pupil = m_land.signedInPupil(pupilId);
    if (!pupil)
        return fun == QLatin1String("Add") ? sid(SEEDS_REFUSED) : refused();
    if (fun == QLatin1String("Seed"))
        return storeList(*pupil);
    if (fun == QLatin1String("Dec"))
        return buyDecoration(*pupil, record);
    if (fun == QLatin1String("Add"))
        return buySeeds(*pupil, record);
    if (fun == QLatin1String("Sel"))
        return ownSeeds(*pupil);
    return warehouse(*pupil);
}

Answer FarmShopRoutes::storeList(const Account &pupil)
{
    const Farm farm = m_land.farmOf(pupil);
    QJsonArray seeds, decorations;
    for (const QString &id : std::as_const(m_seedOrder))
        seeds.append(m_seeds.value(id).entry);
    for (const QString &id : std::as_const(m_decorationOrder)) {
        const QJsonObject e = m_decorations.value(id).entry;
        const bool owned = std::any_of(farm.decorations.cbegin(), farm.decorations.cend(),
                                       [&](const auto &d) { return d.first == id; });
        decorations.append(QJsonObject{{"ID", id},
                                       {"DecorateName", e.value("DecorateName")},
                                       {"price", e.value("price")},
                                       {"decorExp", e.value("decorExp")},
                                       {"purchase", owned ? "true" : "false"}});
    }
    return Answer::json(QJsonObject{{"SeedList", seeds}, {"DecorateSList", decorations}});
}

Answer FarmShopRoutes::buyDecoration(const Account &pupil, const QJsonObject &record)
{
    const QString id = text(record.value("decorateId"));
    if (!m_decorations.contains(id))
        return Answer::badRequest(QStringLiteral("\"decorateId\" names no decoration on sale"));
    Farm farm = m_land.farmOf(pupil);
    for (const auto &[owned, status] : std::as_const(farm.decorations)) {
        Q_UNUSED(status)
        if (owned == id)
            return sid(OWNED_ALREADY);
    }
    const Decoration &decoration = m_decorations[id];
    if (statOf(pupil, "golds") < decoration.price)
        return sid(GOLD_SHORT);
    farm.decorations.append({id, QStringLiteral("0")});
    if (!m_land.save({{&pupil, farm}}, {{pupil.cardNo, decoration.exp}}, pupil.cardNo, decoration.price))
        return notStored();
    return sid(DECORATION_BOUGHT);
}

Answer FarmShopRoutes::buySeeds(const Account &pupil, const QJsonObject &record)
{
    Keys keys(record);
    const int count = keys.number("SeedCount");
    const QString id = keys.text("SeedId");
    if (keys.problem())
        return *keys.problem();
    if (!m_seeds.contains(id))
        return Answer::badRequest(QStringLiteral("\"SeedId\" names no seed on sale"));
    if (count < 1 || count > kMaxSeedsBought)
        return Answer::badRequest(QStringLiteral("\"SeedCount\" must be 1 to %1").arg(kMaxSeedsBought));
    const Seed &seed = m_seeds[id];
    const qint64 total = qint64(seed.price) * count;
    if (statOf(pupil, "levels") < seed.level || statOf(pupil, "golds") < total)
        return sid(SEEDS_REFUSED);
    Farm farm = m_land.farmOf(pupil);
    farm.seeds[id] += count;
    if (!m_land.save({{&pupil, farm}}, {}, pupil.cardNo, int(total)))
        return notStored();
    return sid(QStringLiteral("801"));
}

Answer FarmShopRoutes::ownSeeds(const Account &pupil)
{
    const Farm farm = m_land.farmOf(pupil);
    QJsonArray list;
    for (const QString &id : std::as_const(m_seedOrder))
        if (farm.seeds.value(id) > 0)
            list.append(QJsonObject{
                {"SeedID", id}, {"SeedName", m_seeds.value(id).name}, {"Num", farm.seeds.value(id)}});
    return Answer::json(QJsonObject{{"SeedList", list}});
}

Answer FarmShopRoutes::warehouse(const Account &pupil)
{
    const Farm farm = m_land.farmOf(pupil);
    QJsonArray seeds, fruits, decorations;
    for (const QString &id : std::as_const(m_seedOrder)) {
        const QString name = m_seeds.value(id).name;
        if (farm.seeds.value(id) > 0)
            seeds.append(QJsonObject{{"SeedID", id},
                                     {"SeedName", name},
                                     {"Num", farm.seeds.value(id)},
                                     {"SeedPrice", seedSalePrice(id)}});
        // A fruit has no seed price: its own price is what it sells for.
        if (farm.fruits.value(id) > 0)
            fruits.append(QJsonObject{{"SeedID", id},
                                      {"SeedName", name},
                                      {"Num", farm.fruits.value(id)},
                                      {"SeedPrice", "0"},
                                      {"price", fruitSalePrice(id)}});
    }
    for (const auto &[id, status] : std::as_const(farm.decorations)) {
        const Decoration d = m_decorations.value(id);
        decorations.append(QJsonObject{{"Id", id},
                                       {"DecorateName", d.entry.value("DecorateName")},
                                       {"price", d.price},
                                       {"decorExp", d.exp},
                                       {"decoType", d.type},
                                       {"Status", status}});
    }
    return Answer::json(
        QJsonObject{{"SeedList", seeds}, {"FruitList", fruits}, {"DecorateSList", decorations}});
}

Answer FarmShopRoutes::sell(const QJsonObject &record)
{
    Keys keys(record);
    const QString fun = keys.text("Fun");
    const QString pupilId = keys.text("userID");
    const QString id = keys.text("seedID");
    if (keys.problem())
        return *keys.problem();
    const bool seeds = fun == QLatin1String("Seed");
    if (!seeds && fun != QLatin1String("Sell"))
        return Answer::badRequest(QStringLiteral("unknown Fun \"%1\"").arg(fun));
    const int count = keys.number(seeds ? "Count" : "fruitNum");
    if (keys.problem())
        return *keys.problem();
    const Account *pupil = m_land.signedInPupil(pupilId);
    if (!pupil)
        return sid(SALE_REFUSED);
    Farm farm = m_land.farmOf(*pupil);
    QMap<QString, int> &stock = seeds ? farm.seeds : farm.fruits;
    if (!m_seeds.contains(id) || count < 1 || count > stock.value(id))
        return sid(SALE_REFUSED);
    stock[id] -= count;
    // The server pays from its own table; the price the app names is not read.
    const int income = count * (seeds ? seedSalePrice(id) : fruitSalePrice(id));
    if (!m_land.save({{pupil, farm}}, {}, pupil->cardNo, -income))
        return notStored();
    return sid(QStringLiteral("901"));
}

Answer FarmShopRoutes::decorate(const QJsonObject &record)
{
    Keys keys(record);
    const QString fun = keys.text("Fun");
    const QString pupilId = keys.text("UserId");
    if (keys.problem())
        return *keys.problem();
    if (fun != QLatin1String("Up"))
        return Answer::badRequest(QStringLiteral("unknown Fun \"%1\"").arg(fun));
    const QString type = text(record.value("decoType"));
    if (type.isEmpty())
        return Answer::badRequest(QStringLiteral("missing key \"decoType\""));
    const Account *pupil = m_land.signedInPupil(pupilId);
    if (!pupil)
        return refused();
    Farm farm = m_land.farmOf(*pupil);
    const bool putUp = record.contains("Id");
    const QString id = text(record.value("Id"));
    bool changed = false;
    if (putUp) {
        const bool owned = std::any_of(farm.decorations.cbegin(), farm.decorations.cend(),
                                       [&](const auto &d) { return d.first == id; });
        if (!owned || m_decorations.value(id).type != type)
            return refused();
    }
    // One decoration in use per building: putting one up takes the other down.
    for (auto &[owned, status] : farm.decorations) {
        if (m_decorations.value(owned).type != type)
            continue;
        const QString wanted = putUp && owned == id ? QStringLiteral("1") : QStringLiteral("0");
        changed = changed || status != wanted;
        status = wanted;
    }
    if (!changed)
        return refused();
    if (!m_land.save({{pupil, farm}}, {}))
        return notStored();
    QJsonArray list;
    for (const auto &[owned, status] : std::as_const(farm.decorations))
        list.append(
            QJsonObject{{"Id", owned}, {"decoType", m_decorations.value(owned).type}, {"Status", status}});
    return Answer::json(QJsonObject{{"DecorateList", list}});
}

} // namespace devserver

/*
 * Builds the shop, sale and decoration records and reads lists and flags from the answers. The
 * builders return new objects and neither send nor check anything, so counts must be valid before
 * the call. `sell` and `decorate` choose keys by the state of the item they get; the rest have a
 * fixed shape.
 */
#include "game/farm/UI/tools/ShopRequest.h"

#include "game/farm/UI/vo/FruitVO.h"
#include "game/farm/UI/vo/UserLandVO.h"

QJsonObject ShopRequest::seedShop(const QString &own)
{
    return {{QStringLiteral("Fun"), QStringLiteral("Seed")}, {QStringLiteral("userID"), own}};
}

// The id stays a `QJsonValue`, so a number remains a number and a text a text on the way back to
// the server.
QJsonObject ShopRequest::buyDecoration(const QString &own, const QJsonValue &decorateId)
{
    return {{QStringLiteral("Fun"), QStringLiteral("Dec")},
            {QStringLiteral("UserID"), own},
            {QStringLiteral("decorateId"), decorateId}};
}

QJsonObject ShopRequest::buySeeds(int count, const QString &own, const QString &seedId)
{
    return {{QStringLiteral("Fun"), QStringLiteral("Add")},
            {QStringLiteral("SeedCount"), count},
            {QStringLiteral("UserId"), own},
            {QStringLiteral("SeedId"), seedId}};
}

QJsonObject ShopRequest::ownSeeds(const QString &own)
{
    return {{QStringLiteral("Fun"), QStringLiteral("Sel")}, {QStringLiteral("UserID"), own}};
}

QJsonObject ShopRequest::warehouse(const QString &own)
{
    return {{QStringLiteral("Fun"), QStringLiteral("List")}, {QStringLiteral("UserID"), own}};
}

QJsonObject ShopRequest::sell(const QString &own, const FruitVO &stack, int count)
{
    // The type changes both the operation and the name of the count key. Five items of a seed
    // stack give `Fun` "Seed" with `Count` 5; five of a fruit stack give "Sell" with `fruitNum` 5.
    // Any type other than `SEED` is sold as fruit.
    const bool seeds = stack.type == FruitVO::SEED;
    return {{QStringLiteral("Fun"), seeds ? QStringLiteral("Seed") : QStringLiteral("Sell")},
            {QStringLiteral("userID"), own},
            {QStringLiteral("seedID"), stack.seedID},
            {seeds ? QStringLiteral("Count") : QStringLiteral("fruitNum"), count},
            {QStringLiteral("price"), stack.fruitPrice}};
}

QJsonObject ShopRequest::decorate(const QString &own, const QJsonObject &decoration)
{
    QJsonObject r{{QStringLiteral("Fun"), QStringLiteral("Up")},
                  {QStringLiteral("UserId"), own},
                  {QStringLiteral("decoType"), decoration.value(QStringLiteral("type"))}};
    // The absence of `Id` is what asks for taking down, so it must not be sent as empty or null
    // instead. The entry has to show the present `Status`, since a stale one would turn the
    // request round.
    if (!inUse(decoration))
        r.insert(QStringLiteral("Id"), decoration.value(QStringLiteral("ID")));
    return r;
}

QJsonArray ShopRequest::listOf(const QJsonObject &answer, const QString &key)
{
    const QJsonValue v = answer.value(key);
    return v.isArray() ? v.toArray() : QJsonArray();
}

bool ShopRequest::inUse(const QJsonObject &decoration)
{
    // Compared as text, so the type the server chose for the value matters little; a JSON true
    // becomes "true", though, and does not count as in use.
    return FarmValue::text(decoration.value(QStringLiteral("Status"))) == QLatin1String("1");
}

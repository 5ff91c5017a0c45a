/*
 * Turns a warehouse entry into a typed stack, with the caller naming the type, as the entry itself
 * isn't asked.
 */
#include "game/farm/UI/vo/FruitVO.h"

#include "game/farm/UI/vo/UserLandVO.h"

FruitVO FruitVO::fromEntry(const QJsonObject &e, int type)
{
    FruitVO vo;
    vo.seedID = FarmValue::text(e.value(QStringLiteral("SeedID")));
    vo.seedName = FarmValue::text(e.value(QStringLiteral("SeedName")));
    vo.fruitTotalNum = FarmValue::int32(e.value(QStringLiteral("Num")));
    const QJsonValue seedPrice = e.value(QStringLiteral("SeedPrice"));
    // The test uses the whole number: a `SeedPrice` of "0.5" is cut to 0, so `price` is read
    // instead.
    const bool usable = !FarmValue::text(seedPrice).trimmed().isEmpty() && FarmValue::int32(seedPrice) != 0;
    vo.fruitPrice = FarmValue::int32(usable ? seedPrice : e.value(QStringLiteral("price")));
    vo.type = type;
    return vo;
}

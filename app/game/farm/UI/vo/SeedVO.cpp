/*
 * Reads a store entry field by field through `FarmValue`, so a missing or unreadable number
 * becomes 0 and a missing text becomes empty.
 */
#include "game/farm/UI/vo/SeedVO.h"

#include "game/farm/UI/vo/UserLandVO.h"

SeedVO SeedVO::fromEntry(const QJsonObject &e)
{
    SeedVO vo;
    vo.seedID = FarmValue::text(e.value(QStringLiteral("ID")));
    vo.growLevel = FarmValue::int32(e.value(QStringLiteral("growLevel")));
    vo.seedName = FarmValue::text(e.value(QStringLiteral("seedName")));
    // Sent as a text or a number, the fraction is cut: "8.7" gives 8.
    vo.ripeTime = FarmValue::int32(e.value(QStringLiteral("ripeTime")));
    vo.seedPrice = FarmValue::int32(e.value(QStringLiteral("seedPrice")));
    vo.fruitPrice = FarmValue::int32(e.value(QStringLiteral("fruitPrice")));
    vo.outputNum = FarmValue::int32(e.value(QStringLiteral("outputNum")));
    vo.SeedExp = FarmValue::int32(e.value(QStringLiteral("SeedExp")));
    return vo;
}

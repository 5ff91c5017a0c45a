/*
 * Reads an owned seed into a shared record, so a count changed through one holder is seen by the
 * others.
 */
#include "game/farm/UI/vo/UserSeedVO.h"

#include "game/farm/UI/vo/UserLandVO.h"

std::shared_ptr<UserSeedVO> UserSeedVO::fromEntry(const QJsonObject &entry)
{
    auto vo = std::make_shared<UserSeedVO>();
    vo->seedID = FarmValue::text(entry.value(QStringLiteral("SeedID")));
    vo->seedName = FarmValue::text(entry.value(QStringLiteral("SeedName")));
    vo->totalNum = FarmValue::int32(entry.value(QStringLiteral("Num")));
    return vo;
}

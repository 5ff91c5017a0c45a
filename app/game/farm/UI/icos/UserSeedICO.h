#pragma once

#include "game/farm/UI/icos/FarmItem.h"
#include "game/farm/UI/vo/UserSeedVO.h"

// A seed the pupil owns, in the seed bag ("spr_mySeedItem"): its picture, name and count.
class UserSeedICO : public FarmItem
{
    Q_OBJECT
public:
    explicit UserSeedICO(QObject *parent = nullptr);

    // From one entry of the "Sel" answer's `SeedList`.
    void setVo(const QJsonObject &entry);
    // Puts the picture into the holder "ico_mc" and centres the holder in the item: across, and
    // 10 units above the middle.
    void addICO(engine::display::DisplayObject *picture);

    UserSeedVOPtr data;
};

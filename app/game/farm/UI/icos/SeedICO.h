#pragma once

#include "game/farm/UI/icos/FarmItem.h"
#include "game/farm/UI/vo/SeedVO.h"

// A seed in the store ("spr_shopItem"): its picture, price, growing time, income, experience,
// yield and name, and its buy button.
class SeedICO : public FarmItem
{
    Q_OBJECT
public:
    explicit SeedICO(QObject *parent = nullptr);

    // From one entry of the store's `SeedList`.
    void setVo(const QJsonObject &entry);
    engine::display::DisplayObject *buyBtn() const { return part(QStringLiteral("buyBtn")); }

    SeedVO data;
};

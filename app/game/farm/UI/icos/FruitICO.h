#pragma once

#include "game/farm/UI/icos/FarmItem.h"
#include "game/farm/UI/vo/FruitVO.h"

// A stack of seeds or fruits in the warehouse ("spr_warehouseItem"): its picture, name, count and
// price, and its sell button.
class FruitICO : public FarmItem
{
    Q_OBJECT
public:
    explicit FruitICO(QObject *parent = nullptr);

    // From one entry of the "List" answer's `SeedList` (index 1) or `FruitList` (index 2). The
    // picture clip holds the ten seed pictures and then the ten fruit pictures.
    void setVo(const QJsonObject &entry, int index);
    engine::display::DisplayObject *sellBtn() const { return part(QStringLiteral("sellBtn")); }

    FruitVO data;
};

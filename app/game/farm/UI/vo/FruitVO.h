#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

// One stack in the warehouse: an entry of the "List" answer's `SeedList` (seeds) or `FruitList`
// (fruits; a fruit carries its seed's id).
struct FruitVO
{
    static constexpr int SEED = 1;
    static constexpr int FRUIT = 2;

    QString seedID;
    QString seedName;
    int fruitTotalNum = 0; // from `Num`
    // Gold per item sold: `SeedPrice` when the entry has one that is neither empty nor 0, else `price`.
    int fruitPrice = 0;
    int type = SEED;

    static FruitVO fromEntry(const QJsonObject &entry, int type);
};
Q_DECLARE_METATYPE(FruitVO)

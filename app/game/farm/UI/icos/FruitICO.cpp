/*
 * Converts a warehouse entry to a FruitVO and shows that record in the skin's parts.
 */
#include "game/farm/UI/icos/FruitICO.h"

#include "game/farm/UI/tools/FarmPopup.h"

#include "engine/display/TextField.h"

FruitICO::FruitICO(QObject *parent) : FarmItem(QStringLiteral("spr_warehouseItem"), parent)
{
    setName(QStringLiteral("fruitItem"));
}

void FruitICO::setVo(const QJsonObject &entry, int index)
{
    data = FruitVO::fromEntry(entry, index);
    if (auto *t = text(QStringLiteral("itemName")))
        t->setText(data.seedName);
    if (auto *t = text(QStringLiteral("itemNum")))
        t->setText(QStringLiteral("%1 颗").arg(data.fruitTotalNum));
    if (auto *t = text(QStringLiteral("itemPrice")))
        t->setText(QString::number(data.fruitPrice));
    const int id = data.seedID.toInt();
    // Fruit pictures follow the ten seed pictures: id 3 shows frame 2 as a seed and frame 12 as a
    // fruit.
    FarmPopup::showFrame(clip(QStringLiteral("fruitMc")), data.type == FruitVO::SEED ? id - 1 : id + 9);
}

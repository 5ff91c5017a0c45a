/*
 * Fills one store item from a JSON entry: the entry becomes a `SeedVO`, whose values go into the
 * skin's text fields and pick the frame of its picture.
 */
#include "game/farm/UI/icos/SeedICO.h"

#include "game/farm/UI/tools/FarmPopup.h"

#include "engine/display/TextField.h"

SeedICO::SeedICO(QObject *parent) : FarmItem(QStringLiteral("spr_shopItem"), parent)
{
    setName(QStringLiteral("seedItem"));
}

void SeedICO::setVo(const QJsonObject &entry)
{
    data = SeedVO::fromEntry(entry);
    // A label the skin lacks is skipped, so the others still fill.
    const auto set = [this](const char *name, const QString &value) {
        if (auto *t = text(QLatin1String(name)))
            t->setText(value);
    };
    set("price", QString::number(data.seedPrice));
    set("timeNeed", QStringLiteral("时间: %1h").arg(data.ripeTime));
    set("profit", QStringLiteral("收益: %1").arg(data.fruitPrice));
    set("expNum", QStringLiteral("经验: %1").arg(data.SeedExp));
    set("outputNum", QStringLiteral("产量: %1").arg(data.outputNum));
    set("plantName", data.seedName);
    // Ids count from 1 and frames from 0: id "3" shows frame 2. An id that is no number gives -1,
    // which `showFrame` raises to 0.
    FarmPopup::showFrame(clip(QStringLiteral("icoMc")), data.seedID.toInt() - 1);
}

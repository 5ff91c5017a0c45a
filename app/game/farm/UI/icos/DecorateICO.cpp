/*
 * Shows one store entry by writing its values into the named parts of the skin. setVo() keeps the
 * entry in data, and owned() answers from that copy.
 */
#include "game/farm/UI/icos/DecorateICO.h"

#include "game/farm/UI/tools/FarmPopup.h"
#include "game/farm/UI/vo/UserLandVO.h"

#include "engine/display/TextField.h"

DecorateICO::DecorateICO(QObject *parent) : FarmItem(QStringLiteral("spr_shopItem2"), parent)
{
    setName(QStringLiteral("decorateItem"));
}

bool DecorateICO::owned() const
{
    return FarmValue::text(data.value(QStringLiteral("purchase"))) == QLatin1String("true");
}

void DecorateICO::setVo(const QJsonObject &entry)
{
    // The entry is stored first because owned(), called at the end for the mark, reads it from
    // data.
    data = entry;
    if (auto *t = text(QStringLiteral("price")))
        t->setText(FarmValue::text(entry.value(QStringLiteral("price"))));
    if (auto *t = text(QStringLiteral("expNum")))
        t->setText(QStringLiteral("经验:%1").arg(FarmValue::text(entry.value(QStringLiteral("decorExp")))));
    if (auto *t = text(QStringLiteral("plantName")))
        t->setText(FarmValue::text(entry.value(QStringLiteral("DecorateName"))));
    // Ids count from 1 and frames from 0, so ID 3 shows frame 2.
    FarmPopup::showFrame(clip(QStringLiteral("decorateIco")),
                         FarmValue::int32(entry.value(QStringLiteral("ID"))) - 1);
    if (auto *mark = part(QStringLiteral("hasPic")))
        mark->setVisible(owned());
}

/*
 * Fills a seed bag item in two independent steps: `setVo` writes the name and count from a JSON
 * entry, and `addICO` takes over a picture and centres it.
 */
#include "game/farm/UI/icos/UserSeedICO.h"

#include "engine/display/TextField.h"

using engine::display::DisplayObject;
using engine::display::Sprite;

UserSeedICO::UserSeedICO(QObject *parent) : FarmItem(QStringLiteral("spr_mySeedItem"), parent)
{
    setName(QStringLiteral("userSeedItem"));
}

void UserSeedICO::setVo(const QJsonObject &entry)
{
    data = UserSeedVO::fromEntry(entry);
    if (auto *t = text(QStringLiteral("PlantName")))
        t->setText(data->seedName);
    if (auto *t = text(QStringLiteral("plantNum")))
        t->setText(QString::number(data->totalNum));
}

void UserSeedICO::addICO(DisplayObject *picture)
{
    auto *holder = skin() ? skin()->child<Sprite>(QStringLiteral("ico_mc")) : nullptr;
    if (!holder || !picture) {
        // The picture belongs to this method from the call on, so without a holder it is deleted
        // rather than leaked.
        delete picture;
        return;
    }
    holder->addChild(picture);
    // Measured after the picture is added, since the holder's size includes it.
    const QRectF item = skin()->bounds(skin());
    const QRectF own = holder->bounds(skin());
    // The last bracket takes off the offset the holder's art already has. With an item from 0 to
    // 200 and art 100 wide starting at 30, x moves by 50 - 30 = 20 and the art starts at 50.
    holder->setX(holder->x() + (item.width() - own.width()) / 2 - (own.left() - item.left()));
    holder->setY(holder->y() + (item.height() - own.height()) / 2 - 10 - (own.top() - item.top()));
}

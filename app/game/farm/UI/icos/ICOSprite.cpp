/*
 * Loads the picture named by the id as the sprite's child; without a hint, the farm pack or such a
 * picture, the sprite stays empty.
 */
#include "game/farm/UI/icos/ICOSprite.h"

#include "Global.h"

#include "engine/display/Image.h"

ICOSprite::ICOSprite(const QString &icoId, const QString &hintText, QObject *parent)
    : Sprite(parent), icoId(icoId), hintText(hintText)
{
    setName(icoId);
    if (hintText.isEmpty() || !Global::FARM_SWF)
        return;
    if (engine::display::Image *picture = Global::FARM_SWF->createImage(icoId))
        addChild(picture);
}

/*
 * Gives list items a shared skin, lookups of its parts by name and a common teardown. The lookups
 * can return null, for instance once the skin is deleted, so subclasses test the result before
 * using it.
 */
#include "game/farm/UI/icos/FarmItem.h"

#include "game/farm/UI/tools/FarmPopup.h"
#include "game/farm/UI/tools/FarmTap.h"

#include "engine/display/MovieClip.h"
#include "engine/display/TextField.h"

using engine::display::DisplayObject;
using engine::display::MovieClip;
using engine::display::TextField;

FarmItem::FarmItem(const QString &skinSymbol, QObject *parent) : Sprite(parent)
{
    m_skin = FarmPopup::skin(skinSymbol);
    m_skin->setName(QStringLiteral("skin"));
    addChild(m_skin);
}

TextField *FarmItem::text(const QString &name) const
{
    return FarmPopup::text(m_skin, name);
}

MovieClip *FarmItem::clip(const QString &name) const
{
    return m_skin ? m_skin->child<MovieClip>(name) : nullptr;
}

DisplayObject *FarmItem::part(const QString &name) const
{
    return m_skin ? m_skin->getChildByName(name) : nullptr;
}

void FarmItem::destroy()
{
    // Taps are taken off the skin's direct children only, before the skin is disposed along with
    // the item.
    if (m_skin)
        for (DisplayObject *child : m_skin->children())
            FarmTap::off(child);
    removeEventListeners();
    removeFromParent(true);
}

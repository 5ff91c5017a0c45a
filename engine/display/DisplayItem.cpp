/*
 * Draws one display object through the scene: the item holds a rect that serves as content bounds
 * or as clip shape, and hands painting to its owner.
 */
#include "engine/display/DisplayItem.h"

#include "engine/display/DisplayObject.h"

#include <QPainter>

namespace engine::display {

DisplayItem::DisplayItem(DisplayObject *owner) : m_owner(owner)
{
    setFlag(ItemHasNoContents);
}

void DisplayItem::setContentRect(const QRectF &rect)
{
    // While a clip is set it owns m_rect, so a content change must not overwrite it.
    if (m_clips || rect == m_rect)
        return;
    prepareGeometryChange();
    m_rect = rect;
    setFlag(ItemHasNoContents, m_rect.isEmpty() && !m_clips);
}

void DisplayItem::setClip(const QRectF &rect)
{
    prepareGeometryChange();
    m_clips = !rect.isEmpty();
    if (m_clips)
        m_rect = rect;
    setFlag(ItemClipsChildrenToShape, m_clips);
    setFlag(ItemHasNoContents, m_rect.isEmpty() && !m_clips);
}

QPainterPath DisplayItem::shape() const
{
    QPainterPath p;
    p.addRect(m_rect);
    return p;
}

void DisplayItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    m_owner->paintContent(painter);
}

} // namespace engine::display

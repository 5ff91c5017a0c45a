#pragma once

#include <QGraphicsItem>

namespace engine::display {

class DisplayObject;

// The scene item of one display object: draws the object's own content; children are child
// items. Internal to the display tree.
class DisplayItem : public QGraphicsItem
{
public:
    explicit DisplayItem(DisplayObject *owner);

    DisplayObject *owner() const { return m_owner; }
    void setContentRect(const QRectF &rect);
    void setClip(const QRectF &rect);

    QRectF boundingRect() const override { return m_rect; }
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    DisplayObject *m_owner;
    QRectF m_rect;
    bool m_clips = false;
};

// A content-less item that carries a transform for the children of a sprite (a scroll offset).
class ChildrenItem : public QGraphicsItem
{
public:
    explicit ChildrenItem(QGraphicsItem *parent) : QGraphicsItem(parent) { setFlag(ItemHasNoContents); }
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
};

} // namespace engine::display

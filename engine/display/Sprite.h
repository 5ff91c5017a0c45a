#pragma once

#include "engine/display/DisplayObject.h"

#include <QList>

namespace engine::display {

// A container of display objects, drawn in order (the last child on top).
class Sprite : public DisplayObject
{
    Q_OBJECT
    Q_PROPERTY(bool mouseChildren READ mouseChildren WRITE setMouseChildren)
public:
    explicit Sprite(QObject *parent = nullptr);
    ~Sprite() override;

    // Adds (or moves) `child` to the top; the sprite takes ownership. Returns the child.
    DisplayObject *addChild(DisplayObject *child);
    DisplayObject *addChildAt(DisplayObject *child, int index);
    // Takes `child` out. Without dispose the caller owns it again; with dispose it is released
    // and deleted. Returns the child (null when it was not a child).
    DisplayObject *removeChild(DisplayObject *child, bool dispose = false);
    DisplayObject *removeChildAt(int index, bool dispose = false);
    void removeChildren(bool dispose = false);

    int numChildren() const { return int(m_children.size()); }
    DisplayObject *getChildAt(int index) const;
    int getChildIndex(const DisplayObject *child) const;
    void setChildIndex(DisplayObject *child, int index);
    void swapChildren(DisplayObject *a, DisplayObject *b);
    // The first direct child with that name; a dotted path "a.b.c" walks down through children.
    DisplayObject *getChildByName(const QString &nameOrPath) const;
    template <typename T> T *child(const QString &nameOrPath) const
    {
        return qobject_cast<T *>(getChildByName(nameOrPath));
    }
    // True for the sprite itself and for every descendant.
    bool contains(const DisplayObject *object) const;
    const QList<DisplayObject *> &children() const { return m_children; }

    // Whether the descendants can be touch targets. Off, a touch on any of them targets the
    // sprite instead (or passes below when the sprite's own mouseEnabled is off too).
    bool mouseChildren() const { return m_mouseChildren; }
    void setMouseChildren(bool enabled) { m_mouseChildren = enabled; }

    QRectF boundsWith(const QTransform &toTarget) const override;
    void dispose() override;

    // The transform from the children's space into the sprite's own (a scroll offset).
    virtual QTransform childrenTransform() const { return {}; }
    // A clip in the sprite's own space applied to its children (empty: none).
    virtual QRectF clipRect() const { return {}; }

protected:
    DisplayObject *hit(QPointF local, HitMode mode) override;
    // The scene item children are attached to.
    virtual QGraphicsItem *childItemParent() const;
    void restackChildren(int from = 0);

private:
    friend class DisplayObject;
    void attach(DisplayObject *child, int index);
    // Sends ADDED_TO_STAGE or REMOVED_FROM_STAGE to `object` and everything below it.
    static void announceStage(DisplayObject *object, const QString &type);
    QList<DisplayObject *> m_children;
    bool m_mouseChildren = true;
};

} // namespace engine::display

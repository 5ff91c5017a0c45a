/*
 * Keeps an ordered list of children and mirrors it in the Qt graphics scene, where a child's item
 * hangs below the sprite's item and its z value is its list index. Adding goes through attach()
 * and removal by call through removeChildAt(), so that list, parent pointers, QObject ownership
 * and items change together. Event listeners run in the middle of these changes and may alter the
 * tree, so state is looked up again after them. Hit tests walk the list from the top down; bounds
 * unite the children with the sprite's own content.
 */
#include "engine/display/Sprite.h"

#include <QPointer>

#include "engine/display/DisplayItem.h"

namespace engine::display {

Sprite::Sprite(QObject *parent) : DisplayObject(parent) {}

Sprite::~Sprite()
{
    // Children's items hang below ours: delete the children before our item goes.
    const QList<DisplayObject *> kids = m_children;
    for (DisplayObject *c : kids) {
        c->m_parent = nullptr;
        // Only a child whose QObject parent is still this sprite is deleted. For another one just
        // the item is detached, because a QGraphicsItem deletes its child items along with itself.
        if (c->parent() == this)
            delete c;
        else
            c->m_item->setParentItem(nullptr);
    }
    m_children.clear();
}

DisplayObject *Sprite::addChild(DisplayObject *child)
{
    if (!child)
        return nullptr;
    // A child already here can go no higher than size - 1, a new one goes one past the end: with
    // three children that is 2 or 3.
    attach(child, child->m_parent == this ? int(m_children.size()) - 1 : int(m_children.size()));
    return child;
}

DisplayObject *Sprite::addChildAt(DisplayObject *child, int index)
{
    if (!child)
        return nullptr;
    attach(child, index);
    return child;
}

void Sprite::attach(DisplayObject *child, int index)
{
    if (child == this || (qobject_cast<Sprite *>(child) && static_cast<Sprite *>(child)->contains(this)))
        return; // a container cannot hold itself or an ancestor
    // A move within the same parent only reorders; no stage events are sent and the owner stays.
    if (child->m_parent == this) {
        setChildIndex(child, index);
        return;
    }
    if (child->m_parent)
        child->m_parent->removeChild(child, false);
    // Clamped after the removal above, since listeners called by it may have changed the length of
    // this list.
    index = std::clamp(index, 0, int(m_children.size()));
    m_children.insert(index, child);
    child->m_parent = this;
    child->setParent(this);
    child->m_item->setParentItem(childItemParent());
    child->updateTransform();
    restackChildren(index);
    changed();
    // Sent last, when list, parent and item are all in place, so listeners see the finished tree.
    if (stage())
        notifySubtree(child, AddedToStage);
}

DisplayObject *Sprite::removeChild(DisplayObject *child, bool dispose)
{
    const int i = m_children.indexOf(child);
    if (i < 0)
        return nullptr;
    return removeChildAt(i, dispose);
}

DisplayObject *Sprite::removeChildAt(int index, bool dispose)
{
    if (index < 0 || index >= m_children.size())
        return nullptr;
    DisplayObject *child = m_children.at(index);
    // The subtree hears that it leaves before it goes, so that its listeners still reach the
    // stage. They may change the tree meanwhile (a listener taking the child off itself takes it
    // off without a second telling): the child is looked up again afterwards.
    if (stage() && !child->isDisposed() && !child->m_leaving) {
        const QPointer<DisplayObject> guard(child);
        // While this is set, a nested removal of the same child skips this block and takes the
        // child straight off the list.
        child->m_leaving = true;
        notifySubtree(child, RemovedFromStage);
        if (!guard)
            return nullptr; // a listener destroyed it
        child->m_leaving = false;
        index = int(m_children.indexOf(child));
        if (index < 0) { // a listener took it off already, or moved it elsewhere
            if (dispose && !child->m_parent)
                child->dispose();
            return child;
        }
    }
    m_children.removeAt(index);
    child->m_parent = nullptr;
    // An item without a parent stays in its scene as a top-level item, so it must also be removed
    // from the scene or it would still be drawn.
    child->m_item->setParentItem(nullptr);
    if (QGraphicsScene *s = child->m_item->scene())
        s->removeItem(child->m_item);
    child->setParent(nullptr);
    child->updateTransform();
    restackChildren(index);
    changed();
    if (child->hasEventListener(Removed)) {
        const QPointer<DisplayObject> guard(child);
        child->dispatchEventWith(Removed);
        if (!guard)
            return nullptr; // a listener destroyed it
    }
    if (dispose)
        child->dispose();
    return child;
}

void Sprite::removeChildren(bool dispose)
{
    // Taking the top child first means that no other child shifts and needs a new z value. The
    // size is read anew on each round because listeners may change it.
    while (!m_children.isEmpty())
        removeChildAt(int(m_children.size()) - 1, dispose);
}

DisplayObject *Sprite::getChildAt(int index) const
{
    if (index < 0)
        index += int(m_children.size()); // negative counts from the top
    // With three children -1 gives index 2 and -3 gives 0; -4 is still negative here and gives
    // null.
    return index >= 0 && index < m_children.size() ? m_children.at(index) : nullptr;
}

int Sprite::getChildIndex(const DisplayObject *child) const
{
    return m_children.indexOf(const_cast<DisplayObject *>(child));
}

void Sprite::setChildIndex(DisplayObject *child, int index)
{
    const int old = m_children.indexOf(child);
    if (old < 0)
        return;
    index = std::clamp(index, 0, int(m_children.size()) - 1);
    if (old == index)
        return;
    m_children.move(old, index);
    // Children below the lower of the two positions keep their index, so their z values still
    // hold.
    restackChildren(std::min(old, index));
    changed();
}

void Sprite::swapChildren(DisplayObject *a, DisplayObject *b)
{
    const int ia = m_children.indexOf(a), ib = m_children.indexOf(b);
    if (ia < 0 || ib < 0)
        return;
    m_children.swapItemsAt(ia, ib);
    restackChildren(std::min(ia, ib));
    changed();
}

DisplayObject *Sprite::getChildByName(const QString &nameOrPath) const
{
    const Sprite *at = this;
    const QStringList parts = nameOrPath.split(u'.');
    for (int i = 0; i < parts.size(); ++i) {
        DisplayObject *found = nullptr;
        for (DisplayObject *c : at->m_children) {
            if (c->objectName() == parts[i]) {
                found = c;
                break;
            }
        }
        // A missing name ends the walk with null, the last part ends it with its match. Any part
        // before that must be a Sprite to go on.
        if (!found || i == parts.size() - 1)
            return found;
        at = qobject_cast<Sprite *>(found);
        if (!at)
            return nullptr;
    }
    return nullptr;
}

bool Sprite::contains(const DisplayObject *object) const
{
    // Walks up the parent chain, so the cost is the depth of the object and not the size of the
    // subtree. Null gives false.
    for (const DisplayObject *o = object; o; o = o->m_parent)
        if (o == this)
            return true;
    return false;
}

// Returns the touch target at a point in the sprite's own space, or null. Mask mode skips the
// visible and touchable checks for this sprite only: its children are asked in Area mode.
DisplayObject *Sprite::hit(QPointF local, HitMode mode)
{
    if (mode != HitMode::Mask && (!visible() || !touchable()))
        return nullptr;
    if (!maskShows(local))
        return nullptr;
    const QRectF clip = clipRect();
    if (!clip.isEmpty() && !clip.contains(local))
        return nullptr;
    // Children are asked for a target only while they may be one; otherwise for their area.
    const bool childTargets = mode == HitMode::Target && m_mouseChildren;
    const bool selfTarget = mode != HitMode::Target || mouseEnabled();
    for (int i = int(m_children.size()) - 1; i >= 0; --i) {
        DisplayObject *c = m_children.at(i);
        if (!c->m_maskUsers.isEmpty())
            continue; // masks do not take touches
        bool invertible = false;
        // A child scaled to zero has no inverse and covers no area, so it cannot be hit.
        const QTransform inv = c->transformToParent().inverted(&invertible);
        if (!invertible)
            continue;
        if (DisplayObject *h = c->hit(inv.map(local), childTargets ? HitMode::Target : HitMode::Area)) {
            // Reached with mouseChildren off in Target mode, the child's area counts as the
            // sprite's own: the sprite is the target, or nothing if its mouseEnabled is off.
            if (childTargets || mode != HitMode::Target)
                return h;
            return selfTarget ? this : nullptr;
        }
    }
    return selfTarget && hitsContent(local) ? this : nullptr;
}

QRectF Sprite::boundsWith(const QTransform &toTarget) const
{
    QRectF out;
    bool any = false;
    for (const DisplayObject *c : m_children) {
        // Qt applies the left matrix first: child to sprite, then sprite to target.
        const QRectF b = c->boundsWith(c->transformToParent() * toTarget);
        out = any ? out.united(b) : b;
        any = true;
    }
    const QRectF own = contentRect();
    if (!own.isNull()) {
        const QRectF b = toTarget.mapRect(own);
        out = any ? out.united(b) : b;
        any = true;
    }
    // With no children and no content the result is a zero-size rect at the sprite's origin, so
    // the position is still known.
    if (!any)
        return QRectF(toTarget.map(QPointF(0, 0)), QSizeF(0, 0));
    return out;
}

void Sprite::dispose()
{
    if (isDisposed())
        return;
    // Iterates over a copy, so a child that leaves m_children during its dispose() does not upset
    // the loop.
    const QList<DisplayObject *> kids = m_children;
    for (DisplayObject *c : kids)
        c->dispose();
    DisplayObject::dispose();
}

QGraphicsItem *Sprite::childItemParent() const
{
    return graphicsItem();
}

void Sprite::restackChildren(int from)
{
    for (int i = std::max(0, from); i < m_children.size(); ++i)
        m_children.at(i)->m_item->setZValue(i);
}

} // namespace engine::display

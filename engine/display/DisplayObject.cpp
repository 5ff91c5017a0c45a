/*
 * Implements the node of the display tree: geometry, hit testing, masks, filters, listeners and
 * disposal. The geometry setters store a value and push the combined transform into the scene
 * item, then changed() walks up the parents to tell the effects and mask users on the way. Bounds
 * and hit tests do not ask the scene; they multiply transforms up to the stage root. Events run
 * over copied lists guarded by QPointer, as a listener may move or delete objects. dispose()
 * detaches the object at once and leaves the deletion to the event loop.
 */
#include "engine/display/DisplayObject.h"

#include "engine/anim/Juggler.h"
#include "engine/anim/TweenRunner.h"
#include "engine/display/DisplayItem.h"
#include "engine/display/Filter.h"
#include "engine/display/FilterEffect.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"

#include <QPainter>

#include <cmath>

namespace engine::display {

DisplayObject *Event::target() const
{
    return m_target;
}

DisplayObject *Event::currentTarget() const
{
    return m_currentTarget;
}

QPointF TouchEvent::location(const DisplayObject *space) const
{
    return space ? space->globalToLocal(m_stagePos) : m_stagePos;
}

QPointF TouchEvent::previousLocation(const DisplayObject *space) const
{
    return space ? space->globalToLocal(m_previous) : m_previous;
}

DisplayObject::DisplayObject(QObject *parent) : QObject(parent), m_item(new DisplayItem(this)) {}

DisplayObject::~DisplayObject()
{
    if (m_mask)
        m_mask->removeMaskUser(this);
    for (const auto &user : std::as_const(m_maskUsers))
        if (user && user->m_mask == this)
            user->setMask(nullptr);
    if (m_parent)
        m_parent->m_children.removeOne(this);
    delete m_item; // the effect goes with it
}

void DisplayObject::setX(double x)
{
    if (x == m_x)
        return;
    m_x = x;
    updateTransform();
}

void DisplayObject::setY(double y)
{
    if (y == m_y)
        return;
    m_y = y;
    updateTransform();
}

void DisplayObject::setPosition(double x, double y)
{
    m_x = x;
    m_y = y;
    updateTransform();
}

void DisplayObject::setScaleX(double s)
{
    m_scaleX = s;
    updateTransform();
}

void DisplayObject::setScaleY(double s)
{
    m_scaleY = s;
    updateTransform();
}

void DisplayObject::setScale(double s)
{
    m_scaleX = m_scaleY = s;
    updateTransform();
}

void DisplayObject::setAlpha(double a)
{
    a = std::clamp(a, 0.0, 1.0);
    if (a == m_alpha)
        return;
    m_alpha = a;
    m_item->setOpacity(a);
    changed();
}

void DisplayObject::setRotation(double radians)
{
    m_rotation = radians;
    updateTransform();
}

void DisplayObject::setPivotX(double px)
{
    m_pivotX = px;
    updateTransform();
}

void DisplayObject::setPivotY(double py)
{
    m_pivotY = py;
    updateTransform();
}

void DisplayObject::alignPivotToCenter()
{
    // x and y stay as they are, so the object shifts on screen: with content from (0, 0) to (100,
    // 40) the pivot becomes (50, 20) and the centre now sits at (x, y).
    const QRectF b = bounds(this);
    m_pivotX = b.center().x();
    m_pivotY = b.center().y();
    updateTransform();
}

void DisplayObject::setVisible(bool v)
{
    if (v == m_visible)
        return;
    m_visible = v;
    updateItemVisibility();
    changed();
}

void DisplayObject::updateItemVisibility()
{
    // An object in use as a mask does not draw by itself. m_visible is left alone, so the item
    // returns to its own setting when the last user lets go.
    m_item->setVisible(m_visible && m_maskUsers.isEmpty());
}

double DisplayObject::width() const
{
    return boundsWith(transformToParent()).width();
}

double DisplayObject::height() const
{
    return boundsWith(transformToParent()).height();
}

// As classic display lists do: the unscaled width is the current width over the scale.
void DisplayObject::setWidth(double w)
{
    double actual;
    // A scale of 0 would divide by zero and hide the real size, so the width is measured at scale
    // 1 instead.
    if (m_scaleX == 0) {
        m_scaleX = 1;
        actual = width();
    } else {
        // At scaleX 2 and width 200 the unscaled width is 100, so setWidth(50) ends at scaleX 0.5.
        // abs() makes the new scale positive for a positive w, which undoes mirroring.
        actual = std::abs(width() / m_scaleX);
    }
    if (actual > 0)
        setScaleX(w / actual);
}

void DisplayObject::setHeight(double h)
{
    double actual;
    if (m_scaleY == 0) {
        m_scaleY = 1;
        actual = height();
    } else {
        actual = std::abs(height() / m_scaleY);
    }
    if (actual > 0)
        setScaleY(h / actual);
}

void DisplayObject::setHandCursor(bool hand)
{
    if (hand == m_handCursor)
        return;
    m_handCursor = hand;
    if (Stage *s = stage())
        s->refreshCursor();
}

void DisplayObject::startDrag(bool lockCenter, const std::optional<QRectF> &bounds)
{
    if (Stage *s = stage())
        s->startDrag(this, lockCenter, bounds);
}

void DisplayObject::stopDrag()
{
    if (Stage *s = stage())
        s->stopDrag(this);
}

bool DisplayObject::hitTestObject(const DisplayObject *other) const
{
    if (!other)
        return false;
    // QRectF::intersects() leaves out rects without area and edges that only touch
    const QRectF a = bounds(nullptr), b = other->bounds(nullptr);
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

DisplayObject *DisplayObject::root() const
{
    const DisplayObject *o = this;
    while (o->m_parent)
        o = o->m_parent;
    return const_cast<DisplayObject *>(o);
}

Stage *DisplayObject::stage() const
{
    return root()->m_stage;
}

void DisplayObject::removeFromParent(bool dispose)
{
    if (m_parent)
        m_parent->removeChild(this, dispose);
    else if (dispose)
        this->dispose();
}

QTransform DisplayObject::transformToParent() const
{
    // QTransform puts each new step before the earlier ones, so a point is moved by the negative
    // pivot first, then scaled, rotated and translated. With pivotX 50, scaleX 2 and x 100, local
    // x 50 lands on 100 and 60 on 120.
    QTransform t;
    t.translate(m_x, m_y);
    if (m_rotation != 0)
        t.rotateRadians(m_rotation);
    t.scale(m_scaleX, m_scaleY);
    t.translate(-m_pivotX, -m_pivotY);
    if (m_parent)
        return t * m_parent->childrenTransform();
    return t;
}

// Up to (not including) the stage root, whose space is the stage's.
QTransform DisplayObject::transformToStage() const
{
    QTransform t;
    for (const DisplayObject *o = this; o && !o->m_stage; o = o->m_parent)
        t = t * o->transformToParent();
    return t;
}

QTransform DisplayObject::transformationMatrix(const DisplayObject *targetSpace) const
{
    if (targetSpace == this)
        return {};
    // A null target means the stage even when m_parent is null too; without the second test a
    // stage root would get its own transform here instead of the identity.
    if (targetSpace == m_parent && targetSpace)
        return transformToParent();
    const QTransform mine = transformToStage();
    if (!targetSpace)
        return mine;
    // inverted() yields the identity for a singular matrix, so a target space scaled to 0 gives
    // stage coordinates.
    return mine * targetSpace->transformToStage().inverted();
}

QRectF DisplayObject::bounds(const DisplayObject *targetSpace) const
{
    return boundsWith(transformationMatrix(targetSpace));
}

QRectF DisplayObject::boundsWith(const QTransform &toTarget) const
{
    const QRectF r = contentRect();
    // Without content the result is a point of no size at the mapped origin, so the object's
    // position still shows in its bounds.
    if (r.isNull())
        return QRectF(toTarget.map(QPointF(0, 0)), QSizeF(0, 0));
    return toTarget.mapRect(r);
}

QPointF DisplayObject::localToGlobal(QPointF local) const
{
    return transformToStage().map(local);
}

QPointF DisplayObject::globalToLocal(QPointF global) const
{
    return transformToStage().inverted().map(global);
}

DisplayObject *DisplayObject::hit(QPointF local, HitMode mode)
{
    if (mode != HitMode::Mask && (!m_visible || !m_touchable))
        return nullptr;
    if (!maskShows(local) || !hitsContent(local))
        return nullptr;
    return mode != HitMode::Target || m_mouseEnabled ? this : nullptr;
}

bool DisplayObject::maskShows(QPointF local) const
{
    if (!m_mask)
        return true;
    // A mask with a display parent is reached by way of the stage; one without is placed as if it
    // were in this object's space, so its own inverted transform is enough.
    const QPointF inMask = m_mask->m_parent ? m_mask->globalToLocal(localToGlobal(local))
                                            : m_mask->transformToParent().inverted().map(local);
    return m_mask->hit(inMask, HitMode::Mask) != nullptr;
}

Filter *DisplayObject::filter() const
{
    for (const auto &f : m_filters)
        if (f)
            return f;
    return nullptr;
}

QList<Filter *> DisplayObject::filters() const
{
    QList<Filter *> out;
    for (const auto &f : m_filters)
        if (f)
            out.append(f);
    return out;
}

void DisplayObject::setFilter(Filter *filter)
{
    setFilters(filter ? QList<Filter *>{filter} : QList<Filter *>{});
}

void DisplayObject::setFilters(const QList<Filter *> &filters)
{
    const QList<Filter *> old = this->filters();
    m_filters.clear();
    for (Filter *f : filters) {
        if (!f)
            continue;
        if (!f->parent())
            f->setParent(this);
        m_filters.append(f);
    }
    // Only filters adopted by this object are deleted, and not those that appear in the new list
    // as well: going from {a, b} to {b, c} deletes a at most. A filter with another parent
    // survives.
    for (Filter *f : old)
        if (f->parent() == this && !filters.contains(f))
            delete f;
    updateEffect();
}

void DisplayObject::setMask(DisplayObject *mask)
{
    if (mask == m_mask || mask == this)
        return;
    // The old mask is told first, while m_mask still points to it; if visible, it draws again once
    // its user list is empty.
    if (m_mask)
        m_mask->removeMaskUser(this);
    m_mask = mask;
    if (mask) {
        mask->addMaskUser(this);
        // A mask outside the tree belongs to the object it masks.
        if (!mask->m_parent && !mask->parent())
            mask->setParent(this);
    }
    updateEffect();
}

void DisplayObject::addMaskUser(DisplayObject *user)
{
    m_maskUsers.append(user);
    updateItemVisibility();
}

void DisplayObject::removeMaskUser(DisplayObject *user)
{
    m_maskUsers.removeAll(user);
    m_maskUsers.removeAll(nullptr);
    updateItemVisibility();
}

void DisplayObject::updateEffect()
{
    const bool needed = !filters().isEmpty() || m_mask;
    if (needed && !m_effect) {
        m_effect = new FilterEffect(this);
        m_item->setGraphicsEffect(m_effect);
    } else if (!needed && m_effect) {
        m_item->setGraphicsEffect(nullptr); // deletes it
        m_effect = nullptr;
    }
    if (m_effect)
        m_effect->rebind();
    changed();
}

ListenerId DisplayObject::addEventListener(const QString &type, Listener listener)
{
    return addEventListener(type, nullptr, std::move(listener));
}

ListenerId DisplayObject::addEventListener(const QString &type, QObject *context, Listener listener)
{
    // hasContext is stored apart because the QPointer is null both for a listener without a
    // context and for one whose context has been destroyed; only the second must not be called.
    ListenerEntry e{++m_lastListenerId, std::move(listener), context, context != nullptr};
    for (auto &[t, list] : m_listeners) {
        if (t == type) {
            list.push_back(std::move(e));
            return m_lastListenerId;
        }
    }
    m_listeners.emplace_back(type, std::vector<ListenerEntry>{});
    m_listeners.back().second.push_back(std::move(e));
    return m_lastListenerId;
}

void DisplayObject::removeEventListener(const QString &type, ListenerId id)
{
    for (auto &[t, list] : m_listeners)
        if (t == type)
            std::erase_if(list, [id](const ListenerEntry &e) { return e.id == id; });
}

void DisplayObject::removeEventListeners(const QString &type)
{
    if (type.isEmpty())
        m_listeners.clear();
    else
        std::erase_if(m_listeners, [&](const auto &p) { return p.first == type; });
}

bool DisplayObject::hasEventListener(const QString &type) const
{
    for (const auto &[t, list] : m_listeners)
        if (t == type)
            for (const auto &e : list)
                if (!e.hasContext || e.context)
                    return true;
    return false;
}

void DisplayObject::dispatchEvent(Event &event)
{
    event.m_target = this;
    event.m_stopped = event.m_stoppedNow = false;
    // The route is fixed before the first listener runs, so a listener that moves the object does
    // not change who hears the event; deleted objects turn null and are skipped.
    QList<QPointer<DisplayObject>> chain{this};
    if (event.bubbles())
        for (DisplayObject *o = m_parent; o; o = o->m_parent)
            chain.append(o);
    for (const auto &o : chain) {
        if (!o)
            continue;
        event.m_currentTarget = o;
        // Listeners added while dispatching wait for the next event.
        std::vector<ListenerEntry> listeners;
        // Works on a copy, since a listener may change m_listeners. One removed during the
        // dispatch is still in the copy and can be called, unless its context has gone.
        for (const auto &[t, list] : o->m_listeners)
            if (t == event.type())
                listeners = list;
        for (const auto &e : listeners) {
            if (e.hasContext && !e.context)
                continue;
            e.fn(event);
            // m_stoppedNow ends the list at once, while m_stopped lets the other listeners of this
            // object finish before the bubbling ends. o is tested because a listener may have
            // deleted the object.
            if (event.m_stoppedNow || !o)
                break;
        }
        if (event.m_stopped)
            break;
    }
}

void DisplayObject::notifySubtree(DisplayObject *root, const QString &type)
{
    // Collected first: a listener may change the tree.
    QList<QPointer<DisplayObject>> listening;
    QList<DisplayObject *> todo{root};
    while (!todo.isEmpty()) {
        DisplayObject *o = todo.takeLast();
        if (o->hasEventListener(type))
            listening.append(o);
        // Children are pushed last to first and taken from the end: with children A and B, A and
        // its whole subtree come before B, and parents before children.
        if (auto *sprite = qobject_cast<Sprite *>(o))
            for (qsizetype i = sprite->m_children.size() - 1; i >= 0; --i)
                todo.append(sprite->m_children.at(i));
    }
    // Each hears it only while it still stands where the event says: on a stage (an arrival is
    // told once it is there, a departure before it goes), and, for a departure, still in the
    // leaving subtree. A listener may have moved it meanwhile, and that move told it already.
    const auto *leaving = type == RemovedFromStage ? qobject_cast<const Sprite *>(root) : nullptr;
    for (const QPointer<DisplayObject> &o : std::as_const(listening)) {
        if (!o || o->isDisposed() || !o->stage())
            continue;
        if (type == RemovedFromStage && o != root && !(leaving && leaving->contains(o)))
            continue;
        o->dispatchEventWith(type);
    }
}

void DisplayObject::dispatchEventWith(const QString &type, const QVariant &data, bool bubbles)
{
    Event e(type, data, bubbles);
    dispatchEvent(e);
}

void DisplayObject::dispose()
{
    if (m_disposed)
        return;
    // Set first, so that a nested call from the steps below returns at once and notifySubtree()
    // skips the object.
    m_disposed = true;
    // Deletion comes later: until then no step of the juggler may run for what is disposed.
    if (anim::Juggler *juggler = anim::Juggler::main()) {
        juggler->cancelAll(this);
        juggler->tweens().killTweensOf(this);
    }
    disposeContent();
    setMask(nullptr);
    setFilters({});
    // The object's own listeners are gone before it leaves its parent, so they hear neither
    // removedFromStage nor removed for this departure. The parent must let go without disposing,
    // as that is already under way.
    m_listeners.clear();
    removeFromParent(false);
    m_item->setVisible(false);
    deleteLater();
}

QGraphicsItem *DisplayObject::graphicsItem() const
{
    return m_item;
}

void DisplayObject::paintContent(QPainter *) const {}

void DisplayObject::contentChanged()
{
    m_item->setContentRect(contentRect());
    m_item->update();
    changed();
}

void DisplayObject::changed()
{
    // What an ancestor's effect shows includes this object, so the whole chain is told and not
    // just this object's effect. An ancestor serving as a mask also passes the news to its users,
    // so a change deep inside a mask reaches the masked object.
    for (const DisplayObject *o = this; o; o = o->m_parent) {
        if (o->m_effect)
            o->m_effect->sourceTouched(this);
        for (const auto &user : o->m_maskUsers)
            if (user && user->m_effect)
                user->m_effect->maskChanged();
    }
}

void DisplayObject::updateTransform()
{
    if (m_stage) {
        // Stage roots stay where the stage puts them.
        m_item->setTransform(m_stageTransform);
        changed();
        return;
    }
    // The same steps as in transformToParent(), less the parent's childrenTransform(). The two
    // must stay in step, or bounds and hit tests would differ from what is drawn.
    QTransform t;
    t.translate(m_x, m_y);
    if (m_rotation != 0)
        t.rotateRadians(m_rotation);
    t.scale(m_scaleX, m_scaleY);
    t.translate(-m_pivotX, -m_pivotY);
    m_item->setTransform(t);
    changed();
}

} // namespace engine::display

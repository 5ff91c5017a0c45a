/*
 * Each input call records the pointer's position, hit-tests it, updates which objects the pointer
 * is over and then dispatches the event itself, so roll events come before the press, move,
 * release or wheel event. Listeners run inside these calls and may call back in, so several steps
 * look the pointer's record up by id again instead of keeping a reference. Dragging runs beside
 * this: it sends no events and shares only the pointer records and the last pressed id. The cursor
 * shape follows from the mouse's hover chain, so it is worked out after that chain changes.
 */
#include "engine/display/PointerRouter.h"

#include "engine/display/DisplayObject.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"

namespace engine::display {

QPointF MouseEvent::location(const DisplayObject *space) const
{
    return space ? space->globalToLocal(m_stagePos) : m_stagePos;
}

PointerRouter::PointerRouter(Stage *stage) : m_stage(stage) {}

PointerRouter::~PointerRouter() = default;

// Where nothing is hit the overlay's root stands in, so events over empty space still have a
// receiver.
DisplayObject *PointerRouter::targetAt(QPointF pos) const
{
    Sprite *root = m_stage->overlayRoot();
    DisplayObject *hit = root->hitTest(pos);
    return hit ? hit : root;
}

void PointerRouter::send(DisplayObject *target, const QString &type, const Pointer &p, int id, double delta)
{
    if (!target)
        return;
    MouseEvent e(type, p.pos, p.pressed, id, delta);
    target->dispatchEvent(e);
}

// Leaves what is no longer under the pointer (innermost first) and enters what now is
// (outermost first), as classic display lists do.
void PointerRouter::hoverOver(Pointer &p, DisplayObject *target)
{
    // The root is left out, so it never gets roll events. Going from B to C inside the same parent
    // A turns the chain from A, B into A, C: B gets RollOut, C gets RollOver and A gets nothing.
    QList<QPointer<DisplayObject>> chain;
    Sprite *root = m_stage->overlayRoot();
    for (DisplayObject *o = target; o && o != root; o = o->parentSprite())
        chain.prepend(o);
    // The new chain is stored before any event goes out, so a nested call compares against the
    // current state and does not send the same rolls twice.
    const QList<QPointer<DisplayObject>> before = std::exchange(p.over, chain);
    // listeners may reach the router again: nothing of `p` is read after the first dispatch
    const QPointF pos = p.pos;
    const bool pressed = p.pressed;
    for (int i = int(before.size()) - 1; i >= 0; --i) {
        DisplayObject *o = before[i];
        if (o && !chain.contains(o)) {
            MouseEvent e(MouseEvent::RollOut, pos, pressed);
            o->dispatchEvent(e);
        }
    }
    for (const QPointer<DisplayObject> &o : chain) {
        if (o && !before.contains(o)) {
            MouseEvent e(MouseEvent::RollOver, pos, pressed);
            o->dispatchEvent(e);
        }
    }
}

void PointerRouter::press(int id, QPointF pos)
{
    Pointer &p = m_pointers[id];
    p.pos = pos;
    p.seen = true;
    p.pressed = true;
    m_lastPressed = id;
    DisplayObject *target = targetAt(pos);
    // Looked up by id here and below, because a roll listener may have changed the table and left
    // the reference stale.
    hoverOver(m_pointers[id], target);
    m_pointers[id].pressedOn = target;
    send(target, MouseEvent::MouseDown, m_pointers[id], id);
    if (id == MouseEvent::kMouseId)
        refreshCursor();
}

void PointerRouter::move(int id, QPointF pos)
{
    Pointer &p = m_pointers[id];
    // A repeated position sends nothing. The seen flag lets a first move to (0, 0) through, which
    // equals the default position of a new record.
    if (p.seen && p.pos == pos)
        return;
    p.seen = true;
    p.pos = pos;
    DisplayObject *target = targetAt(pos);
    hoverOver(p, target);
    send(target, MouseEvent::MouseMove, m_pointers[id], id);
    if (id == MouseEvent::kMouseId)
        refreshCursor();
}

void PointerRouter::release(int id, QPointF pos)
{
    auto it = m_pointers.find(id);
    if (it == m_pointers.end())
        return;
    it->pos = pos;
    DisplayObject *target = targetAt(pos);
    hoverOver(*it, target);
    // Taken out before MouseUp goes out, so one press can give at most one click.
    QPointer<DisplayObject> pressedOn = std::exchange(it->pressedOn, nullptr);
    it->pressed = false;
    // Copied after pressed is cleared: MouseUp and Click both report an unpressed pointer, even if
    // a listener drops the record.
    const Pointer now = *it;
    QPointer<DisplayObject> guard(target);
    send(target, MouseEvent::MouseUp, now, id);
    // Pressing on A and releasing on B sends MouseUp to B but no click. The guard turns null if
    // the MouseUp listener destroys the target.
    if (guard && pressedOn == guard)
        send(guard, MouseEvent::Click, now, id);
    if (id != MouseEvent::kMouseId) {
        // a finger lifted is over nothing any more
        auto again = m_pointers.find(id);
        if (again != m_pointers.end()) {
            hoverOver(*again, nullptr);
            m_pointers.remove(id);
        }
    } else {
        refreshCursor();
    }
}

// Only the click is given up: the pointer stays pressed and hovering, and its release still sends
// MouseUp.
void PointerRouter::cancel(int id)
{
    auto it = m_pointers.find(id);
    if (it != m_pointers.end())
        it->pressedOn = nullptr;
}

void PointerRouter::wheel(QPointF pos, double delta)
{
    Pointer &p = m_pointers[MouseEvent::kMouseId];
    p.pos = pos;
    p.seen = true;
    DisplayObject *target = targetAt(pos);
    hoverOver(p, target);
    send(target, MouseEvent::MouseWheel, m_pointers[MouseEvent::kMouseId], MouseEvent::kMouseId, delta);
}

// The record itself stays, so mousePosition() goes on giving the last known place.
void PointerRouter::leave()
{
    auto it = m_pointers.find(MouseEvent::kMouseId);
    if (it == m_pointers.end())
        return;
    hoverOver(*it, nullptr);
    refreshCursor();
}

// A running drag is kept, since it lives outside the pointer table.
void PointerRouter::reset()
{
    m_pointers.clear();
    refreshCursor();
}

QPointF PointerRouter::mousePosition() const
{
    auto it = m_pointers.find(MouseEvent::kMouseId);
    return it == m_pointers.end() ? QPointF() : it->pos;
}

void PointerRouter::startDrag(DisplayObject *object, bool lockCenter, const std::optional<QRectF> &bounds)
{
    if (!object || !object->stage())
        return;
    // The drag follows the pointer pressed last; moves of other pointers do not touch it.
    m_drag = Drag{object, m_lastPressed, lockCenter, std::nullopt, {}};
    // std::clamp needs its lower limit not above the upper one, which a rectangle of negative
    // width or height would break.
    if (bounds)
        m_drag.bounds = bounds->normalized();
    auto it = m_pointers.find(m_lastPressed);
    const QPointF pos = it == m_pointers.end() ? object->localToGlobal(QPointF()) : it->pos;
    if (!lockCenter) {
        const Sprite *parent = object->parentSprite();
        const QPointF inParent = parent ? parent->globalToLocal(pos) : pos;
        // Keeps the grabbed point under the pointer: pointer at (50, 40) and object at (30, 30)
        // give (20, 10), so moving to (60, 45) puts the object at (40, 35). With lockCenter the
        // offset stays zero and the object's position jumps to the pointer.
        m_drag.offset = inParent - QPointF(object->x(), object->y());
    }
    applyDrag(pos);
}

void PointerRouter::stopDrag(DisplayObject *object)
{
    if (m_drag.object == object)
        m_drag = Drag{};
}

DisplayObject *PointerRouter::dragTarget() const
{
    return m_drag.object && m_drag.object->stage() ? m_drag.object.data() : nullptr;
}

void PointerRouter::dragTo(int id, QPointF pos)
{
    if (m_drag.object && id == m_drag.pointer)
        applyDrag(pos);
}

void PointerRouter::applyDrag(QPointF pos)
{
    DisplayObject *o = dragTarget();
    if (!o) {
        // Moving an object that has left the stage ends its drag for good; putting it back does
        // not resume it.
        m_drag = Drag{};
        return;
    }
    const Sprite *parent = o->parentSprite();
    // Position, offset and bounds are all in the parent's space, so the pointer is converted
    // first.
    QPointF at = (parent ? parent->globalToLocal(pos) : pos) - m_drag.offset;
    if (m_drag.bounds) {
        const QRectF &b = *m_drag.bounds;
        at = QPointF(std::clamp(at.x(), b.left(), b.right()), std::clamp(at.y(), b.top(), b.bottom()));
    }
    o->setPosition(at.x(), at.y());
}

void PointerRouter::setSystemPointerVisible(bool visible)
{
    m_pointerVisible = visible;
    refreshCursor();
}

void PointerRouter::setCursorSurface(CursorSurface *surface, CursorSurface *fallback)
{
    m_surface = surface ? surface : fallback;
    // A new surface is told the current shape at once, because refreshCursor() reports changes
    // only.
    if (m_surface)
        m_surface->setCursorShape(m_shape);
}

// Hidden wins over everything; otherwise one object with a hand cursor anywhere in the mouse's
// chain is enough for the hand.
void PointerRouter::refreshCursor()
{
    CursorShape shape = CursorShape::Arrow;
    if (!m_pointerVisible) {
        shape = CursorShape::Hidden;
    } else {
        auto it = m_pointers.find(MouseEvent::kMouseId);
        if (it != m_pointers.end())
            for (const QPointer<DisplayObject> &o : it->over)
                if (o && o->handCursor())
                    shape = CursorShape::Hand;
    }
    if (shape == m_shape)
        return;
    m_shape = shape;
    if (m_surface)
        m_surface->setCursorShape(shape);
}

} // namespace engine::display

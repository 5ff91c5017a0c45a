#pragma once

#include "engine/display/Cursor.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>

#include <optional>

namespace engine::display {

class DisplayObject;
class Stage;

// Turns the stage's pointers into the overlay's mouse events (MouseEvent), moves the one
// dragged object, and keeps the cursor's look. Owned by the Stage. Positions are scene
// coordinates, which are the overlay's stage.
class PointerRouter
{
public:
    explicit PointerRouter(Stage *stage);
    ~PointerRouter();

    void press(int id, QPointF pos);
    // A move of a pressed pointer, or (pressed false) of the mouse hovering.
    void move(int id, QPointF pos);
    void release(int id, QPointF pos);
    // A press that another object took over (a scroll): no click follows.
    void cancel(int id);
    void wheel(QPointF pos, double delta);
    // The mouse left the view: it is over nothing.
    void leave();
    // Forgets every pointer (the overlay stopped taking input); no event is sent.
    void reset();

    // The mouse's last position (the stage's top-left before it was seen).
    QPointF mousePosition() const;
    // Moves the dragged object with `id`'s position; called for every pointer move, also those
    // the overlay does not take.
    void dragTo(int id, QPointF pos);

    void startDrag(DisplayObject *object, bool lockCenter, const std::optional<QRectF> &bounds);
    void stopDrag(DisplayObject *object);
    DisplayObject *dragTarget() const;

    bool systemPointerVisible() const { return m_pointerVisible; }
    void setSystemPointerVisible(bool visible);
    CursorShape cursorShape() const { return m_shape; }
    void setCursorSurface(CursorSurface *surface, CursorSurface *fallback);
    // Works the look out again (an object under the mouse changed its hand cursor).
    void refreshCursor();

private:
    struct Pointer
    {
        QList<QPointer<DisplayObject>> over; // from the outermost to the target, root excluded
        QPointer<DisplayObject> pressedOn;
        bool pressed = false;
        bool seen = false;
        QPointF pos;
    };
    struct Drag
    {
        QPointer<DisplayObject> object;
        int pointer = 0;
        bool lockCenter = false;
        std::optional<QRectF> bounds; // normalised
        QPointF offset;               // pointer minus position, in the parent's space
    };

    DisplayObject *targetAt(QPointF pos) const;
    void hoverOver(Pointer &p, DisplayObject *target);
    void send(DisplayObject *target, const QString &type, const Pointer &p, int id, double delta = 0);
    void applyDrag(QPointF pos);

    Stage *m_stage;
    QHash<int, Pointer> m_pointers;
    Drag m_drag;
    int m_lastPressed = 0;
    bool m_pointerVisible = true;
    CursorShape m_shape = CursorShape::Arrow;
    CursorSurface *m_surface = nullptr;
};

} // namespace engine::display

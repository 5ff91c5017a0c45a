/*
 * Shows one of the button's state children according to pointer events, which keep m_pressed up to
 * date and pass the wanted state to show(). That method sets m_state and the children's visibility
 * together, and forces the up state while the button is disabled.
 */
#include "engine/movie/MovieButton.h"

#include "engine/display/MouseEvent.h"

namespace engine::movie {

using display::MouseEvent;

MovieButton::MovieButton(display::DisplayObject *up, display::DisplayObject *over,
                         display::DisplayObject *down, QObject *parent)
    : Sprite(parent), m_up(up), m_over(over), m_down(down)
{
    // The parent check skips an object that an earlier state has already added, so one object may
    // serve several states.
    for (display::DisplayObject *state : {up, over, down})
        if (state && state->parentSprite() != this)
            addChild(state);
    setMouseChildren(false);
    setHandCursor(true);
    show(State::Up);
    addEventListener(MouseEvent::RollOver, [this](display::Event &e) {
        // Dragging out with the mouse button held keeps m_pressed, so coming back shows the down
        // state; a press begun elsewhere shows the over state.
        show(m_pressed && static_cast<MouseEvent &>(e).buttonDown() ? State::Down : State::Over);
    });
    addEventListener(MouseEvent::RollOut, [this](display::Event &e) {
        if (!static_cast<MouseEvent &>(e).buttonDown())
            m_pressed = false;
        show(State::Up);
    });
    addEventListener(MouseEvent::MouseDown, [this](display::Event &) {
        m_pressed = true;
        show(State::Down);
    });
    addEventListener(MouseEvent::MouseUp, [this](display::Event &) {
        m_pressed = false;
        show(State::Over);
    });
}

void MovieButton::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    m_pressed = false;
    show(State::Up);
}

display::DisplayObject *MovieButton::hit(QPointF local, HitMode mode)
{
    if (!m_enabled && mode == HitMode::Target)
        return nullptr;
    return Sprite::hit(local, mode);
}

void MovieButton::show(State state)
{
    if (!m_enabled)
        state = State::Up;
    m_state = state;
    display::DisplayObject *shown = state == State::Down ? m_down : state == State::Over ? m_over : m_up;
    if (!shown)
        shown = m_up;
    for (display::DisplayObject *s : {m_up.data(), m_over.data(), m_down.data()})
        if (s)
            s->setVisible(s == shown);
}

} // namespace engine::movie

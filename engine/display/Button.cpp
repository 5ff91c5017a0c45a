/*
 * Shows a skin for the button's state and turns touches into presses. The touch listener moves
 * between Up and Down through setState(), which alone picks the texture and lays out the contents;
 * a touch that ends while Down raises the triggered event.
 */
#include "engine/display/Button.h"

#include "engine/display/Image.h"

namespace engine::display {

namespace {
constexpr double kMaxDragDistance = 50;
}

// m_body is built from m_up, since upState has been moved from by then. This relies on m_up being
// declared before m_body.
Button::Button(TexturePtr upState, TexturePtr downState, QObject *parent)
    : Sprite(parent), m_up(std::move(upState)), m_down(std::move(downState)), m_contents(new Sprite),
      m_body(new Image(m_up))
{
    m_contents->addChild(m_body);
    addChild(m_contents);
    addEventListener(TouchEvent::Touch, [this](Event &e) { onTouch(e); });
}

void Button::setUpState(TexturePtr t)
{
    m_up = std::move(t);
    // Reapplying the current state puts the new texture on screen at once if that state uses it.
    setState(m_state);
}

void Button::setDownState(TexturePtr t)
{
    m_down = std::move(t);
    setState(m_state);
}

void Button::setDisabledState(TexturePtr t)
{
    m_disabled = std::move(t);
    setState(m_state);
}

double Button::scaleWhenDown() const
{
    if (m_scaleWhenDown >= 0)
        return m_scaleWhenDown;
    return m_down ? 1.0 : 0.9;
}

void Button::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    setState(enabled ? State::Up : State::Disabled);
}

void Button::setState(State state)
{
    m_state = state;
    // Every state starts from a neutral layout, so no shrink or fade of the previous one remains.
    // The Down case also needs it to measure the unscaled skin.
    m_contents->setScale(1);
    m_contents->setPosition(0, 0);
    m_contents->setAlpha(1);
    switch (state) {
    case State::Up:
        m_body->setTexture(m_up);
        break;
    case State::Down: {
        m_body->setTexture(m_down ? m_down : m_up);
        const double s = scaleWhenDown();
        if (s != 1.0) {
            // Shrink around the middle of the skin.
            const QRectF b = m_body->bounds(m_contents);
            m_contents->setScale(s);
            // Scaling works from the origin, so the shift holds the middle in place: a 100 by 40
            // skin at 0.9 moves by (5, 2), and its middle stays at 0.9 * 50 + 5 = 50 across.
            m_contents->setPosition((1 - s) * b.center().x(), (1 - s) * b.center().y());
        }
        break;
    }
    case State::Disabled:
        m_body->setTexture(m_disabled ? m_disabled : m_up);
        if (!m_disabled)
            m_contents->setAlpha(m_alphaWhenDisabled);
        break;
    }
}

void Button::onTouch(Event &event)
{
    auto *touch = dynamic_cast<TouchEvent *>(&event);
    if (!touch || !m_enabled)
        return;
    switch (touch->phase()) {
    case TouchPhase::Began:
        setState(State::Down);
        break;
    case TouchPhase::Moved: {
        const QRectF area = bounds(nullptr).marginsAdded(
            QMarginsF(kMaxDragDistance, kMaxDragDistance, kMaxDragDistance, kMaxDragDistance));
        const bool inside = area.contains(touch->stagePos());
        // Wandering off releases the button without ending the touch, so coming back presses it
        // again.
        if (m_state == State::Down && !inside)
            setState(State::Up);
        else if (m_state == State::Up && inside)
            setState(State::Down);
        break;
    }
    case TouchPhase::Ended:
        // A touch that ends after wandering off finds the state Up and triggers nothing.
        if (m_state == State::Down) {
            // Back to Up before the event goes out, so a listener that disables the button is not
            // overruled afterwards.
            setState(State::Up);
            dispatchEventWith(Triggered, {}, true);
        }
        break;
    case TouchPhase::Cancelled:
        setState(State::Up);
        break;
    }
}

} // namespace engine::display

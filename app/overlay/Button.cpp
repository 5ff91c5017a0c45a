/*
 * Turns touches on a piece of art into a press animation and a delayed triggered signal. The
 * constructor notes the art's rest place and listens for touches; onTouch leads them to press and
 * release, with m_pressed making sure that one press ends only once. The tweens run on the art
 * itself, while the delayed signal is held by the main juggler under this button, where destroy
 * can cancel it.
 */
#include "overlay/Button.h"

#include "tool/MusicBox.h"

#include "engine/anim/Tween.h"
#include "engine/display/ColorMatrixFilter.h"
#include "engine/display/Event.h"
#include "engine/display/Sprite.h"
#include "engine/movie/Timeline.h"

using engine::anim::Juggler;
using engine::anim::Tweener;
using engine::display::DisplayObject;
using engine::display::TouchEvent;
using engine::display::TouchPhase;

namespace {

engine::movie::Timeline *clipOf(DisplayObject *art)
{
    return qobject_cast<engine::movie::Timeline *>(art);
}

void setMouse(DisplayObject *art, bool on)
{
    art->setMouseEnabled(on);
    if (auto *sprite = qobject_cast<engine::display::Sprite *>(art))
        sprite->setMouseChildren(on);
}

} // namespace

Button::Button(DisplayObject *assets, QObject *parent) : QObject(parent), m_assets(assets)
{
    // Null art is accepted: the button then never triggers, its getters give 0 or false, and its
    // setters change nothing on the display.
    if (!m_assets)
        return;
    if (auto *clip = clipOf(m_assets))
        clip->gotoAndStop(1);
    // Presses and releases aim at this place, not at the current one, so a press that interrupts a
    // spring-back does not make the art drift.
    m_restX = m_assets->x();
    m_restY = m_assets->y();
    m_listener = m_assets->addEventListener(TouchEvent::Touch, this,
                                            [this](engine::display::Event &e) { onTouch(e); });
}

Button::~Button()
{
    destroy();
}

engine::display::ColorMatrixFilter *Button::makeGreyFilter(QObject *parent)
{
    // The weights add up to 1, so white stays white; a pure red of 255 becomes 0.3 * 255 = 76.5 in
    // all three colours. The last row keeps alpha as it is.
    constexpr float r = 0.3f, g = 0.59f, b = 0.11f;
    const engine::display::ColorMatrix luminance = {r, g, b, 0, 0, //
                                                    r, g, b, 0, 0, //
                                                    r, g, b, 0, 0, //
                                                    0, 0, 0, 1, 0};
    return new engine::display::ColorMatrixFilter(luminance, parent);
}

bool Button::enabled() const
{
    return m_assets && m_assets->mouseEnabled();
}

void Button::setEnabled(bool enabled)
{
    if (!m_assets)
        return;
    setMouse(m_assets, enabled);
    engine::movie::Timeline *clip = clipOf(m_assets);
    // A clip past frame 1 shows its state by frame and gets no filter. One still on frame 1, where
    // the constructor put it, is greyed like other art.
    if (clip && clip->currentFrame() > 1) {
        clip->gotoAndStop(enabled ? 1 : 2);
        return;
    }
    if (enabled) {
        m_assets->setFilters({});
        return;
    }
    // Made at the first disabling and reused afterwards.
    if (!m_grey)
        m_grey = makeGreyFilter(this);
    m_assets->setFilter(m_grey);
}

void Button::setVisible(bool visible)
{
    if (m_assets)
        m_assets->setVisible(visible);
}

bool Button::visible() const
{
    return m_assets && m_assets->visible();
}

double Button::x() const
{
    return m_assets ? m_assets->x() : 0;
}

double Button::y() const
{
    return m_assets ? m_assets->y() : 0;
}

void Button::setX(double x)
{
    // Without this the next release would bring the art back to its old place.
    m_restX = x;
    if (m_assets)
        m_assets->setX(x);
}

void Button::setY(double y)
{
    m_restY = y;
    if (m_assets)
        m_assets->setY(y);
}

double Button::width() const
{
    return m_assets ? m_assets->width() : 0;
}

void Button::setWidth(double width)
{
    if (m_assets)
        m_assets->setWidth(width);
}

void Button::onTouch(engine::display::Event &event)
{
    const auto &touch = static_cast<const TouchEvent &>(event);
    switch (touch.phase()) {
    case TouchPhase::Began:
        press();
        break;
    case TouchPhase::Moved:
        // Sliding off the art counts as letting go.
        if (m_pressed && !m_pressedArea.contains(touch.stagePos()))
            release();
        break;
    case TouchPhase::Ended:
        // After a slide-off the press is already over, so lifting the finger does not trigger a
        // second time.
        if (m_pressed)
            release();
        break;
    case TouchPhase::Cancelled:
        // Another control took the touch over: spring back without a tap.
        if (m_pressed) {
            // No release here, since that would schedule the signal.
            m_pressed = false;
            Tweener::to(m_assets, PRESS_SECONDS,
                        {{"scaleX", 1}, {"scaleY", 1}, {"x", m_restX}, {"y", m_restY}});
        }
        break;
    }
}

void Button::press()
{
    MusicBox::getInstance()->playBtnSound();
    m_pressed = true;
    // Measured before the art shrinks, so a finger near the edge does not count as having slid
    // off.
    m_pressedArea = m_assets->bounds(nullptr);
    Tweener::killAll();
    // Shrinking to 0.9 leaves a tenth of the size free, and half of it goes on each side. Art 100
    // wide with its origin at the left and resting at x 20 becomes 90 wide at x 25.
    const double w = m_assets->width(), h = m_assets->height();
    Tweener::to(m_assets, PRESS_SECONDS,
                {{"scaleX", PRESSED_SCALE},
                 {"scaleY", PRESSED_SCALE},
                 {"x", m_restX + 0.05 * w},
                 {"y", m_restY + 0.05 * h}});
}

void Button::release()
{
    m_pressed = false;
    Tweener::to(m_assets, PRESS_SECONDS, {{"scaleX", 1}, {"scaleY", 1}, {"x", m_restX}, {"y", m_restY}});
    // Without a main juggler the art still springs back but nothing is triggered.
    if (Juggler *juggler = Juggler::main())
        juggler->delayedCall(this, TRIGGER_DELAY, [this] { emit triggered(); });
}

void Button::destroy()
{
    // Drops a signal still waiting from a release. Running destroy again, as the destructor does,
    // finds no art and no filter and changes nothing more.
    if (Juggler *juggler = Juggler::main())
        juggler->cancelAll(this);
    m_pressed = false;
    if (m_assets) {
        m_assets->setFilters({});
        if (m_listener)
            m_assets->removeEventListener(TouchEvent::Touch, m_listener);
    }
    m_listener = 0;
    // Deleted only after the art has given up its filters.
    delete m_grey.data();
    m_assets.clear();
}

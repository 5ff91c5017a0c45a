#include "overlay/Button.h"

#include "MEvent/Mode.h"

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/display/ColorMatrixFilter.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Sprite.h"
#include "engine/movie/Timeline.h"

using engine::display::DisplayObject;
using engine::display::TouchEvent;
using engine::display::TouchPhase;

namespace {

constexpr double kPressSeconds = 0.2;
constexpr double kTriggerDelay = 0.2;

// The art in its luminance.
engine::display::ColorMatrix greyMatrix()
{
    return {0.3f, 0.59f, 0.11f, 0, 0, 0.3f, 0.59f, 0.11f, 0, 0, 0.3f, 0.59f, 0.11f, 0, 0, 0, 0, 0, 1, 0};
}

void setMouse(DisplayObject *art, bool enabled)
{
    art->setMouseEnabled(enabled);
    if (auto *sprite = qobject_cast<engine::display::Sprite *>(art))
        sprite->setMouseChildren(enabled);
}

} // namespace

Button::Button(DisplayObject *assets, QObject *parent) : QObject(parent), m_assets(assets)
{
    if (!assets)
        return;
    if (auto *clip = qobject_cast<engine::movie::Timeline *>(assets))
        clip->gotoAndStop(1);
    m_restX = assets->x();
    m_restY = assets->y();
    m_listener =
        assets->addEventListener(TouchEvent::Touch, this, [this](engine::display::Event &e) { onTouch(e); });
}

Button::~Button()
{
    destroy();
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
    auto *clip = qobject_cast<engine::movie::Timeline *>(m_assets.data());
    if (clip && clip->currentFrame() > 1) {
        clip->gotoAndStop(enabled ? 1 : 2);
        return;
    }
    if (enabled) {
        m_assets->setFilters({});
        return;
    }
    if (!m_grey)
        m_grey = new engine::display::ColorMatrixFilter(greyMatrix());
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

void Button::destroy()
{
    if (engine::anim::Juggler *j = engine::anim::Juggler::main())
        j->cancelAll(this);
    if (m_assets) {
        engine::anim::Tweener::killTweensOf(m_assets);
        m_assets->removeEventListener(TouchEvent::Touch, m_listener);
        m_assets->setFilters({});
    }
    delete m_grey.data();
    m_assets.clear();
    m_pressed = false;
}

void Button::onTouch(engine::display::Event &event)
{
    auto *touch = dynamic_cast<TouchEvent *>(&event);
    if (!touch || !m_assets)
        return;
    switch (touch->phase()) {
    case TouchPhase::Began:
        press();
        break;
    case TouchPhase::Moved:
        // Sliding off the art counts as letting go.
        if (m_pressed && !m_assets->bounds(nullptr).contains(touch->stagePos()))
            release();
        break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        release();
        break;
    }
}

void Button::press()
{
    if (m_pressed)
        return;
    m_pressed = true;
    // A press stops every running tween of the app where it stands.
    engine::anim::Tweener::killAll();
    const double w = m_assets->width(), h = m_assets->height();
    engine::anim::Tweener::to(
        m_assets, kPressSeconds,
        {{"scaleX", 0.9}, {"scaleY", 0.9}, {"x", m_restX + 0.05 * w}, {"y", m_restY + 0.05 * h}});
}

void Button::release()
{
    if (!m_pressed)
        return;
    m_pressed = false;
    engine::anim::Tweener::to(m_assets, kPressSeconds,
                              {{"scaleX", 1.0}, {"scaleY", 1.0}, {"x", m_restX}, {"y", m_restY}});
    if (engine::anim::Juggler *j = engine::anim::Juggler::main())
        j->delayedCall(this, kTriggerDelay, [this] { emit triggered(); });
}

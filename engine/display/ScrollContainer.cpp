/*
 * Turns drags on a clipped viewport into a scroll position that can glide on after release.
 * Touches enter at onTouch, which records timed positions, claims the touch once it passes the
 * threshold and hands over to startGlide at the end; the juggler then drives glide frame by frame.
 * Drags, glides, setters and size changes all meet in scrollTo, the one place that clamps
 * m_scroll, moves the children and dispatches Scroll.
 */
#include "engine/display/ScrollContainer.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/display/DisplayItem.h"
#include "engine/display/Stage.h"

#include <cmath>

namespace engine::display {

namespace {
// Velocity fades by this factor per millisecond of glide.
constexpr double kDecelerationPerMs = 0.998;
// Used both to start and to end a glide: a release at 1000 units per second fades to this in about
// 2 seconds.
constexpr double kMinGlideSpeed = 20;   // units per second
constexpr double kVelocityWindow = 0.1; // seconds of samples that make the release speed
} // namespace

ScrollContainer::ScrollContainer(double width, double height, QObject *parent)
    : Sprite(parent), m_viewport(std::max(0.0, width), std::max(0.0, height)),
      m_childrenItem(new ChildrenItem(graphicsItem()))
{
    m_realTime.start();
    static_cast<DisplayItem *>(graphicsItem())->setClip(contentRect());
    addEventListener(TouchEvent::Touch, [this](Event &e) { onTouch(e); });
}

ScrollContainer::~ScrollContainer()
{
    // The frame callback captures this, so a running glide has to be cancelled before the object
    // goes.
    stopScrolling();
    // Children hang below the children item: let the base class release them first.
    removeEventListeners();
}

void ScrollContainer::setSize(double width, double height)
{
    m_viewport = QSizeF(std::max(0.0, width), std::max(0.0, height));
    static_cast<DisplayItem *>(graphicsItem())->setClip(contentRect());
    // The old position may now lie past the end: with content 500 high and scroll 300, growing the
    // viewport from 200 to 400 brings it back to 100.
    scrollTo(m_scroll.x(), m_scroll.y());
    contentChanged();
}

void ScrollContainer::setWidth(double w)
{
    // At scaleX 2, a width of 100 gives a viewport of 50, which shows as 100 in the parent.
    setSize(scaleX() != 0 ? w / std::abs(scaleX()) : w, m_viewport.height());
}

void ScrollContainer::setHeight(double h)
{
    setSize(m_viewport.width(), scaleY() != 0 ? h / std::abs(scaleY()) : h);
}

QSizeF ScrollContainer::contentSize() const
{
    // QSizeF counts as empty when either side is zero or less, so both must be set to override the
    // children's bounds.
    if (!m_content.isEmpty())
        return m_content;
    // Children bounds in the scrolled space, from its origin.
    const QTransform unscroll = childrenTransform().inverted();
    // Starting at 0 ignores whatever lies left of or above the origin, where clamp allows no
    // scrolling.
    double right = 0, bottom = 0;
    for (const DisplayObject *c : children()) {
        const QRectF b = c->boundsWith(c->transformToParent() * unscroll);
        right = std::max(right, b.right());
        bottom = std::max(bottom, b.bottom());
    }
    return QSizeF(right, bottom);
}

void ScrollContainer::setContentSize(const QSizeF &size)
{
    m_content = size;
    scrollTo(m_scroll.x(), m_scroll.y());
}

double ScrollContainer::maxHorizontalScrollPosition() const
{
    return std::max(0.0, contentSize().width() - m_viewport.width());
}

double ScrollContainer::maxVerticalScrollPosition() const
{
    return std::max(0.0, contentSize().height() - m_viewport.height());
}

bool ScrollContainer::scrollsX() const
{
    // The policies gate dragging and gliding only; scrollTo called from code moves the content
    // even with Off.
    return m_hPolicy == ScrollPolicy::On ||
           (m_hPolicy == ScrollPolicy::Auto && maxHorizontalScrollPosition() > 0);
}

bool ScrollContainer::scrollsY() const
{
    return m_vPolicy == ScrollPolicy::On ||
           (m_vPolicy == ScrollPolicy::Auto && maxVerticalScrollPosition() > 0);
}

QPointF ScrollContainer::clamp(QPointF p) const
{
    return {std::clamp(p.x(), 0.0, maxHorizontalScrollPosition()),
            std::clamp(p.y(), 0.0, maxVerticalScrollPosition())};
}

void ScrollContainer::setHorizontalScrollPosition(double x)
{
    scrollTo(x, m_scroll.y());
}

void ScrollContainer::setVerticalScrollPosition(double y)
{
    scrollTo(m_scroll.x(), y);
}

void ScrollContainer::scrollTo(double x, double y)
{
    const QPointF p = clamp(QPointF(x, y));
    if (p == m_scroll)
        return;
    m_scroll = p;
    // childrenTransform reads m_scroll, so that is set first; the event comes last so that
    // listeners find the children already moved.
    m_childrenItem->setTransform(childrenTransform());
    changed();
    dispatchEventWith(Scroll);
}

QTransform ScrollContainer::childrenTransform() const
{
    return QTransform::fromTranslate(-m_scroll.x(), -m_scroll.y());
}

QRectF ScrollContainer::boundsWith(const QTransform &toTarget) const
{
    return toTarget.mapRect(contentRect());
}

QGraphicsItem *ScrollContainer::childItemParent() const
{
    return m_childrenItem;
}

void ScrollContainer::disposeContent()
{
    stopScrolling();
    m_touchId = -1;
    Sprite::disposeContent();
}

double ScrollContainer::now() const
{
    if (anim::Juggler *j = anim::Juggler::main())
        return j->now();
    return m_realTime.elapsed() / 1000.0;
}

void ScrollContainer::stopScrolling()
{
    m_dragging = false;
    m_gliding = false;
    if (m_glideCall && m_juggler)
        m_juggler->cancel(m_glideCall);
    m_glideCall = 0;
}

void ScrollContainer::onTouch(Event &event)
{
    auto *touch = dynamic_cast<TouchEvent *>(&event);
    if (!touch)
        return;
    const QPointF pos = touch->location(this);
    switch (touch->phase()) {
    case TouchPhase::Began:
        stopScrolling();
        m_touchId = touch->id();
        m_touchStart = pos;
        m_scrollStart = m_scroll;
        m_samples.clear();
        m_samples.push_back({now(), pos});
        break;
    case TouchPhase::Moved: {
        if (touch->id() != m_touchId)
            return;
        const QPointF d = pos - m_touchStart;
        if (!m_dragging) {
            const bool overX = scrollsX() && std::abs(d.x()) > m_threshold;
            const bool overY = scrollsY() && std::abs(d.y()) > m_threshold;
            if (!overX && !overY)
                return;
            m_dragging = true;
            if (Stage *s = stage())
                s->claimTouch(touch->id(), this);
        }
        // Measured from the start of the touch, not step by step: from scroll 100, a finger 30
        // units up gives 130.
        scrollTo(scrollsX() ? m_scrollStart.x() - d.x() : m_scroll.x(),
                 scrollsY() ? m_scrollStart.y() - d.y() : m_scroll.y());
        const double t = now();
        m_samples.push_back({t, pos});
        // Old samples go so that the latest movement sets the release speed, but two stay, as
        // startGlide needs a pair.
        while (m_samples.size() > 2 && t - m_samples.front().time > kVelocityWindow)
            m_samples.pop_front();
        break;
    }
    case TouchPhase::Ended:
        if (touch->id() != m_touchId)
            return;
        m_touchId = -1;
        if (m_dragging) {
            m_dragging = false;
            startGlide();
        }
        break;
    case TouchPhase::Cancelled:
        break; // the Cancelled phase of our own claim passes by here
    }
}

void ScrollContainer::startGlide()
{
    if (m_samples.size() < 2)
        return;
    const Sample &a = m_samples.front();
    const Sample &b = m_samples.back();
    const double dt = b.time - a.time;
    if (dt <= 0)
        return;
    // The scroll position runs against the finger: 50 units up in 0.05 seconds gives a velocity of
    // +1000.
    m_velocity = -(b.pos - a.pos) / dt;
    if (!scrollsX())
        m_velocity.setX(0);
    if (!scrollsY())
        m_velocity.setY(0);
    if (std::hypot(m_velocity.x(), m_velocity.y()) < kMinGlideSpeed)
        return;
    m_juggler = anim::Juggler::main();
    if (!m_juggler)
        return;
    m_gliding = true;
    m_glideCall = m_juggler->onFrame(this, [this](double step) { glide(step); });
}

void ScrollContainer::glide(double dt)
{
    const QPointF before = m_scroll;
    scrollTo(m_scroll.x() + m_velocity.x() * dt, m_scroll.y() + m_velocity.y() * dt);
    // A step of 0.016 seconds at 1000 units per second moves 16 units and leaves a speed of about
    // 968.
    m_velocity *= std::pow(kDecelerationPerMs, dt * 1000.0);
    // True once neither axis can move; with one axis at its end the glide goes on along the other.
    const bool stuck = m_scroll == before;
    if (stuck || std::hypot(m_velocity.x(), m_velocity.y()) < kMinGlideSpeed)
        stopScrolling();
}

} // namespace engine::display

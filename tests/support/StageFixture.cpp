/*
 * Gives a test a stage whose time and input it controls itself. The constructor makes the clock,
 * the juggler on it and then the stage, and puts the juggler in place as the main one; the
 * destructor undoes this in reverse. The touch helpers taking an object turn it into a scene point
 * with centreOf() and use the point versions, which inject into the stage.
 */
#include "StageFixture.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/device/Fonts.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"

#include <QCoreApplication>
#include <QEvent>

namespace qxtest {

using namespace engine::display;

StageFixture::StageFixture(QSize size)
    : m_clock(std::make_unique<engine::anim::Clock>(engine::anim::Clock::Mode::Manual)),
      m_juggler(std::make_unique<engine::anim::Juggler>(m_clock.get())),
      m_previousMain(engine::anim::Juggler::main())
{
    engine::device::Fonts::registerBundled();
    // Set before the stage is made, so that anything asking for the main juggler during its
    // construction gets this one.
    engine::anim::Juggler::setMain(m_juggler.get());
    m_stage = std::make_unique<Stage>(size);
}

StageFixture::~StageFixture()
{
    m_stage.reset();
    // Runs pending deleteLater() calls now, while the juggler and clock still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A main juggler that someone else has set since is left in place.
    if (engine::anim::Juggler::main() == m_juggler.get())
        engine::anim::Juggler::setMain(m_previousMain);
    // The juggler was built on the clock, so it goes first.
    m_juggler.reset();
    m_clock.reset();
}

Sprite *StageFixture::gpu() const
{
    return m_stage->gpuRoot();
}

Sprite *StageFixture::overlay() const
{
    return m_stage->overlayRoot();
}

void StageFixture::advance(double seconds)
{
    m_clock->advance(seconds);
}

void StageFixture::press(QPointF p, int id)
{
    m_stage->injectTouch(id, TouchPhase::Began, p);
}

void StageFixture::move(QPointF p, int id)
{
    m_stage->injectTouch(id, TouchPhase::Moved, p);
}

void StageFixture::release(QPointF p, int id)
{
    m_stage->injectTouch(id, TouchPhase::Ended, p);
}

void StageFixture::tap(QPointF p, int id)
{
    // No clock time passes between the press and the release.
    press(p, id);
    release(p, id);
}

void StageFixture::hover(QPointF p)
{
    m_stage->injectHover(p);
}

void StageFixture::wheel(QPointF p, double lines)
{
    m_stage->injectWheel(p, lines);
}

void StageFixture::leave()
{
    m_stage->injectPointerLeave();
}

void StageFixture::hover(const DisplayObject *object)
{
    hover(centreOf(object));
}

QPointF StageFixture::centreOf(const DisplayObject *object) const
{
    const QPointF c = object->bounds(nullptr).center();
    // The centre is in the object's own layer, so it is mapped to the scene point that touches
    // expect.
    return m_stage->layerToScene(m_stage->layerOf(object), c);
}

void StageFixture::press(const DisplayObject *object, int id)
{
    press(centreOf(object), id);
}

void StageFixture::release(const DisplayObject *object, int id)
{
    release(centreOf(object), id);
}

void StageFixture::tap(const DisplayObject *object, int id)
{
    tap(centreOf(object), id);
}

void StageFixture::drag(QPointF from, QPointF delta, int steps, double secondsPerStep)
{
    press(from);
    // At least one step, which also keeps the division below from being by zero.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        advance(secondsPerStep);
        // Measured from the start rather than added up: a delta of 100 in 5 steps gives 20, 40,
        // 60, 80 and 100, so the last move lands where the release happens.
        move(from + delta * (double(i) / steps));
    }
    release(from + delta);
}

DisplayObject *StageFixture::find(const QString &path) const
{
    // When both layers have the name, the overlay's object hides the other.
    if (DisplayObject *o = overlay()->getChildByName(path))
        return o;
    return gpu()->getChildByName(path);
}

QImage StageFixture::render() const
{
    return m_stage->renderImage();
}

} // namespace qxtest

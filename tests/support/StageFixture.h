#pragma once

#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QString>

#include <memory>

namespace engine::anim {
class Clock;
class Juggler;
} // namespace engine::anim

namespace engine::display {
class DisplayObject;
class Sprite;
class Stage;
} // namespace engine::display

namespace qxtest {

// Both layers offscreen at a chosen size, on a manual clock whose juggler is the main one while
// the fixture lives (the test needs a QApplication: the stage has a view). Touch helpers work at stage points
// (scene coordinates, which are the overlay's stage and, at the default GPU height, the GPU stage too) or at
// an object's centre.
class StageFixture
{
public:
    explicit StageFixture(QSize size = {1024, 768});
    ~StageFixture();
    StageFixture(const StageFixture &) = delete;
    StageFixture &operator=(const StageFixture &) = delete;

    engine::display::Stage *stage() const { return m_stage.get(); }
    engine::display::Sprite *gpu() const;
    engine::display::Sprite *overlay() const;
    engine::anim::Clock *clock() const { return m_clock.get(); }
    engine::anim::Juggler *juggler() const { return m_juggler.get(); }

    // Runs `seconds` of the manual clock (frames, delayed calls, tweens, clips).
    void advance(double seconds);

    void press(QPointF scenePoint, int touchId = 0);
    void move(QPointF scenePoint, int touchId = 0);
    void release(QPointF scenePoint, int touchId = 0);
    void tap(QPointF scenePoint, int touchId = 0);
    // The mouse over a point without a press, the wheel there, the mouse leaving the view.
    void hover(QPointF scenePoint);
    void wheel(QPointF scenePoint, double lines);
    void leave();
    // The same at the centre of an object's bounds on the stage.
    void press(const engine::display::DisplayObject *object, int touchId = 0);
    void release(const engine::display::DisplayObject *object, int touchId = 0);
    void tap(const engine::display::DisplayObject *object, int touchId = 0);
    void hover(const engine::display::DisplayObject *object);
    // Presses at `from`, moves in `steps` even steps by `delta` (advancing the clock by
    // `secondsPerStep` each) and releases.
    void drag(QPointF from, QPointF delta, int steps = 5, double secondsPerStep = 1.0 / 60);
    QPointF centreOf(const engine::display::DisplayObject *object) const;

    // A child by name or dotted path, under the overlay root first, then the GPU root.
    engine::display::DisplayObject *find(const QString &path) const;
    template <typename T> T *find(const QString &path) const { return qobject_cast<T *>(find(path)); }

    // Everything on the stage as a picture.
    QImage render() const;

private:
    std::unique_ptr<engine::anim::Clock> m_clock;
    std::unique_ptr<engine::anim::Juggler> m_juggler;
    QPointer<engine::anim::Juggler> m_previousMain;
    std::unique_ptr<engine::display::Stage> m_stage;
};

} // namespace qxtest

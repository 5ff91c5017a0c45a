#pragma once

#include <QPointF>
#include <QPointer>
#include <QString>
#include <QVariant>

namespace engine::display {

class DisplayObject;

// A string-named event with one payload, dispatched on a display object. A bubbling event
// travels from its target up through the parents; any listener may stop it.
class Event
{
public:
    explicit Event(QString type, QVariant data = {}, bool bubbles = false)
        : m_type(std::move(type)), m_data(std::move(data)), m_bubbles(bubbles)
    {}
    virtual ~Event() = default;

    const QString &type() const { return m_type; }
    const QVariant &data() const { return m_data; }
    bool bubbles() const { return m_bubbles; }
    // Null once the object is gone (a listener may destroy it while the event bubbles on).
    DisplayObject *target() const;
    DisplayObject *currentTarget() const;

    // Parents no longer receive the event; the other listeners of the current object still do.
    void stopPropagation() { m_stopped = true; }
    // No further listener receives the event, not even on the current object.
    void stopImmediatePropagation() { m_stopped = m_stoppedNow = true; }
    bool isPropagationStopped() const { return m_stopped; }

private:
    friend class DisplayObject;
    QString m_type;
    QVariant m_data;
    bool m_bubbles;
    bool m_stopped = false;
    bool m_stoppedNow = false;
    QPointer<DisplayObject> m_target;
    QPointer<DisplayObject> m_currentTarget;
};

// Sent to an object and to each of its descendants when it comes onto a stage (after it has
// been added) and when it leaves one (before it is taken off). They do not bubble.
struct StageEvent
{
    static inline const QString AddedToStage = QStringLiteral("addedToStage");
    static inline const QString RemovedFromStage = QStringLiteral("removedFromStage");
};

enum class TouchPhase
{
    Began,
    Moved,
    Ended,
    // The touch was taken over (a scroll container started scrolling): no tap.
    Cancelled
};

// A touch (or the mouse) on the stage: type "touch", always bubbling. Positions are in the
// coordinates of the target's stage (its layer root).
class TouchEvent : public Event
{
public:
    static inline const QString Touch = QStringLiteral("touch");

    TouchEvent(int id, TouchPhase phase, QPointF stagePos, QPointF previousStagePos, QPointF beganStagePos)
        : Event(Touch, {}, true), m_id(id), m_phase(phase), m_stagePos(stagePos),
          m_previous(previousStagePos), m_began(beganStagePos)
    {}

    int id() const { return m_id; }
    TouchPhase phase() const { return m_phase; }
    QPointF stagePos() const { return m_stagePos; }
    double stageX() const { return m_stagePos.x(); }
    double stageY() const { return m_stagePos.y(); }
    QPointF previousStagePos() const { return m_previous; }
    QPointF beganStagePos() const { return m_began; }
    // The position in the coordinate space of `space`.
    QPointF location(const DisplayObject *space) const;
    QPointF previousLocation(const DisplayObject *space) const;

private:
    int m_id;
    TouchPhase m_phase;
    QPointF m_stagePos;
    QPointF m_previous;
    QPointF m_began;
};

} // namespace engine::display

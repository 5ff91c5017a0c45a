#pragma once

#include "engine/display/Event.h"

#include <QPointF>

namespace engine::display {

// A pointer event of the overlay with the mouse's meaning: it goes to whatever lies under the
// pointer at that moment (the overlay root when nothing does), not to where a touch began.
//
// mouseDown, mouseUp, click (a press and a release on the same object), mouseMove (with or
// without a press) and mouseWheel bubble up to the overlay root, so a listener there hears every
// release and move on the stage. rollOver and rollOut do not bubble: each object between the
// root and the target gets its own as the pointer enters or leaves it with its subtree. The
// mouse keeps hovering after a release; a touch enters its object as it begins and leaves as it
// ends.
class MouseEvent : public Event
{
public:
    static inline const QString MouseDown = QStringLiteral("mouseDown");
    static inline const QString MouseUp = QStringLiteral("mouseUp");
    static inline const QString Click = QStringLiteral("click");
    static inline const QString MouseMove = QStringLiteral("mouseMove");
    static inline const QString RollOver = QStringLiteral("rollOver");
    static inline const QString RollOut = QStringLiteral("rollOut");
    static inline const QString MouseWheel = QStringLiteral("mouseWheel");

    // The pointer the mouse is (touches have other ids).
    static constexpr int kMouseId = 0;

    MouseEvent(const QString &type, QPointF stagePos, bool buttonDown = false, int pointerId = kMouseId,
               double delta = 0)
        : Event(type, {}, type != RollOver && type != RollOut), m_stagePos(stagePos),
          m_buttonDown(buttonDown), m_pointerId(pointerId), m_delta(delta)
    {}

    // The position on the overlay's stage.
    QPointF stagePos() const { return m_stagePos; }
    double stageX() const { return m_stagePos.x(); }
    double stageY() const { return m_stagePos.y(); }
    // The position in the coordinate space of `space`.
    QPointF location(const DisplayObject *space) const;
    bool buttonDown() const { return m_buttonDown; }
    int pointerId() const { return m_pointerId; }
    // Wheel lines, positive away from the user.
    double delta() const { return m_delta; }

private:
    QPointF m_stagePos;
    bool m_buttonDown;
    int m_pointerId;
    double m_delta;
};

} // namespace engine::display

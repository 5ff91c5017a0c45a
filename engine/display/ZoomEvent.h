#pragma once

#include "engine/display/Event.h"

#include <QPointF>

namespace engine::display {

// A zoom gesture over the stage: type "zoom", bubbling from the object under the gesture's centre.
// It carries a horizontal and a vertical factor for this step of the gesture (a pinch gives the
// same factor twice); zooms arrive only while the stage is in gesture mode.
class ZoomEvent : public Event
{
public:
    static inline const QString Zoom = QStringLiteral("zoom");

    ZoomEvent(QPointF stagePos, double scaleX, double scaleY)
        : Event(Zoom, {}, true), m_stagePos(stagePos), m_scaleX(scaleX), m_scaleY(scaleY)
    {}

    QPointF stagePos() const { return m_stagePos; }
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }

private:
    QPointF m_stagePos;
    double m_scaleX;
    double m_scaleY;
};

} // namespace engine::display

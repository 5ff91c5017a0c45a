#pragma once

#include "engine/display/ShadowFilter.h"

namespace engine::display {

// A blurred shadow of the opaque parts, `distance` stage pixels away in direction `angle`
// (radians, 0 = to the right, clockwise as y grows downwards).
class DropShadowFilter : public ShadowFilter
{
    Q_OBJECT
    Q_PROPERTY(double distance READ distance WRITE setDistance)
    Q_PROPERTY(double angle READ angle WRITE setAngle)
public:
    explicit DropShadowFilter(double distance = 4, double angle = 0.785, const QColor &color = Qt::black,
                              double alpha = 0.5, double blur = 4, double strength = 1,
                              QObject *parent = nullptr);

    double distance() const { return m_distance; }
    void setDistance(double d);
    double angle() const { return m_angle; }
    void setAngle(double a);

    QMarginsF padding(double scale) const override;
    void apply(QImage &image, double scale) const override;

private:
    QPointF offset(double scale) const;
    double m_distance, m_angle;
};

} // namespace engine::display

#pragma once

#include "engine/display/Filter.h"

#include <QColor>

namespace engine::display {

// A blurred shadow of the opaque parts, `distance` stage pixels away in direction `angle`
// (radians, 0 = to the right, clockwise as y grows downwards).
class DropShadowFilter : public Filter
{
    Q_OBJECT
    Q_PROPERTY(double distance READ distance WRITE setDistance)
    Q_PROPERTY(double angle READ angle WRITE setAngle)
    Q_PROPERTY(double alpha READ alpha WRITE setAlpha)
    Q_PROPERTY(double blur READ blur WRITE setBlur)
    Q_PROPERTY(double strength READ strength WRITE setStrength)
    Q_PROPERTY(QColor color READ color WRITE setColor)
public:
    explicit DropShadowFilter(double distance = 4, double angle = 0.785, const QColor &color = Qt::black,
                              double alpha = 0.5, double blur = 4, double strength = 1,
                              QObject *parent = nullptr);

    double distance() const { return m_distance; }
    void setDistance(double d);
    double angle() const { return m_angle; }
    void setAngle(double a);
    QColor color() const { return m_color; }
    void setColor(const QColor &c);
    double alpha() const { return m_alpha; }
    void setAlpha(double a);
    double blur() const { return m_blur; }
    void setBlur(double b);
    double strength() const { return m_strength; }
    void setStrength(double s);

    QMarginsF padding(double scale) const override;
    void apply(QImage &image, double scale) const override;

private:
    QPointF offset(double scale) const;
    double m_distance, m_angle;
    QColor m_color;
    double m_alpha, m_blur, m_strength;
};

} // namespace engine::display

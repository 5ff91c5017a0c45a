/*
 * Draws a shadow displaced from its image by a distance and an angle in radians; offset() feeds
 * both the margins and the drawing, so the two agree.
 */
#include "engine/display/DropShadowFilter.h"

#include <algorithm>
#include <cmath>

namespace engine::display {

DropShadowFilter::DropShadowFilter(double distance, double angle, const QColor &color, double alpha,
                                   double blur, double strength, QObject *parent)
    : ShadowFilter(color, alpha, blur, strength, parent), m_distance(distance), m_angle(angle)
{}

void DropShadowFilter::setDistance(double d)
{
    m_distance = d;
    emit changed();
}

void DropShadowFilter::setAngle(double a)
{
    m_angle = a;
    emit changed();
}

QPointF DropShadowFilter::offset(double scale) const
{
    return {std::cos(m_angle) * m_distance * scale, std::sin(m_angle) * m_distance * scale};
}

QMarginsF DropShadowFilter::padding(double scale) const
{
    const double b = blurPadding(scale);
    const QPointF o = offset(scale);
    // Each side grows only where the shadow goes: a blur padding of 6 and an offset of (3, -4)
    // give left 6, top 10, right 9, bottom 6.
    return {b + std::max(0.0, -o.x()), b + std::max(0.0, -o.y()), b + std::max(0.0, o.x()),
            b + std::max(0.0, o.y())};
}

void DropShadowFilter::apply(QImage &image, double scale) const
{
    applyShadow(image, scale, offset(scale).toPoint());
}

} // namespace engine::display

#include "engine/display/DropShadowFilter.h"

#include "engine/display/ImageOps.h"

#include <cmath>

namespace engine::display {

DropShadowFilter::DropShadowFilter(double distance, double angle, const QColor &color, double alpha,
                                   double blur, double strength, QObject *parent)
    : Filter(parent), m_distance(distance), m_angle(angle), m_color(color), m_alpha(alpha),
      m_blur(std::max(0.0, blur)), m_strength(strength)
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

void DropShadowFilter::setColor(const QColor &c)
{
    m_color = c;
    emit changed();
}

void DropShadowFilter::setAlpha(double a)
{
    m_alpha = std::clamp(a, 0.0, 1.0);
    emit changed();
}

void DropShadowFilter::setBlur(double b)
{
    m_blur = std::max(0.0, b);
    emit changed();
}

void DropShadowFilter::setStrength(double s)
{
    m_strength = std::max(0.0, s);
    emit changed();
}

QPointF DropShadowFilter::offset(double scale) const
{
    return {std::cos(m_angle) * m_distance * scale, std::sin(m_angle) * m_distance * scale};
}

QMarginsF DropShadowFilter::padding(double scale) const
{
    const double b = 3 * imageops::blurRadius(m_blur * scale) + 1;
    const QPointF o = offset(scale);
    return {b + std::max(0.0, -o.x()), b + std::max(0.0, -o.y()), b + std::max(0.0, o.x()),
            b + std::max(0.0, o.y())};
}

void DropShadowFilter::apply(QImage &image, double scale) const
{
    const int r = imageops::blurRadius(m_blur * scale);
    imageops::shadowBehind(image, m_color, m_alpha, r, r, m_strength, offset(scale).toPoint());
}

} // namespace engine::display

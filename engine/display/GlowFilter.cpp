#include "engine/display/GlowFilter.h"

#include "engine/display/ImageOps.h"

namespace engine::display {

GlowFilter::GlowFilter(const QColor &color, double alpha, double blur, double strength, QObject *parent)
    : Filter(parent), m_color(color), m_alpha(alpha), m_blur(std::max(0.0, blur)), m_strength(strength)
{}

void GlowFilter::setColor(const QColor &c)
{
    m_color = c;
    emit changed();
}

void GlowFilter::setAlpha(double a)
{
    m_alpha = std::clamp(a, 0.0, 1.0);
    emit changed();
}

void GlowFilter::setBlur(double b)
{
    m_blur = std::max(0.0, b);
    emit changed();
}

void GlowFilter::setStrength(double s)
{
    m_strength = std::max(0.0, s);
    emit changed();
}

QMarginsF GlowFilter::padding(double scale) const
{
    const double p = 3 * imageops::blurRadius(m_blur * scale) + 1;
    return {p, p, p, p};
}

void GlowFilter::apply(QImage &image, double scale) const
{
    const int r = imageops::blurRadius(m_blur * scale);
    imageops::shadowBehind(image, m_color, m_alpha, r, r, m_strength, {});
}

} // namespace engine::display

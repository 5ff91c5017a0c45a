/*
 * Keeps the settings of a blurred shadow within range, emits changed on every set, and turns blur
 * from stage units into a device radius for padding and drawing.
 */
#include "engine/display/ShadowFilter.h"

#include "engine/display/ImageOps.h"

#include <algorithm>

namespace engine::display {

ShadowFilter::ShadowFilter(const QColor &color, double alpha, double blur, double strength, QObject *parent)
    : Filter(parent), m_color(color), m_alpha(alpha), m_blur(std::max(0.0, blur)), m_strength(strength)
{}

void ShadowFilter::setColor(const QColor &c)
{
    m_color = c;
    emit changed();
}

void ShadowFilter::setAlpha(double a)
{
    m_alpha = std::clamp(a, 0.0, 1.0);
    emit changed();
}

void ShadowFilter::setBlur(double b)
{
    m_blur = std::max(0.0, b);
    emit changed();
}

void ShadowFilter::setStrength(double s)
{
    m_strength = std::max(0.0, s);
    emit changed();
}

double ShadowFilter::blurPadding(double scale) const
{
    // Has to start from the same radius as applyShadow, or the shadow's edge could be cut off; a
    // radius of 4 gives 13 pixels.
    return 3 * imageops::blurRadius(m_blur * scale) + 1;
}

void ShadowFilter::applyShadow(QImage &image, double scale, QPoint offset) const
{
    const int r = imageops::blurRadius(m_blur * scale);
    imageops::shadowBehind(image, m_color, m_alpha, r, r, m_strength, offset);
}

} // namespace engine::display

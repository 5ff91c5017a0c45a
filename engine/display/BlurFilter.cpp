/*
 * Blurs an image by two reaches that are kept at zero or above and turned into pixel radii for the
 * scale at hand. Padding, reduction and the blur itself derive from the same radii, so they have
 * to stay in step.
 */
#include "engine/display/BlurFilter.h"

#include "engine/display/ImageOps.h"

namespace engine::display {

BlurFilter::BlurFilter(double blurX, double blurY, QObject *parent)
    : Filter(parent), m_blurX(std::max(0.0, blurX)), m_blurY(std::max(0.0, blurY))
{}

void BlurFilter::setBlurX(double v)
{
    m_blurX = std::max(0.0, v);
    emit changed();
}

void BlurFilter::setBlurY(double v)
{
    m_blurY = std::max(0.0, v);
    emit changed();
}

void BlurFilter::setBlur(double x, double y)
{
    m_blurX = std::max(0.0, x);
    m_blurY = std::max(0.0, y);
    emit changed();
}

QMarginsF BlurFilter::padding(double scale) const
{
    const double px = 3 * imageops::blurRadius(m_blurX * scale);
    const double py = 3 * imageops::blurRadius(m_blurY * scale);
    return {px, py, px, py};
}

int BlurFilter::reduction(double scale) const
{
    // The smaller radius decides, so that neither axis is reduced too far: radius 1 gives 1, 2 and
    // 3 give 2, and 4 or more give 4.
    const int r = std::min(imageops::blurRadius(m_blurX * scale), imageops::blurRadius(m_blurY * scale));
    int f = 1;
    while (f < 4 && 2 * f <= r)
        f *= 2;
    return f;
}

void BlurFilter::apply(QImage &image, double scale) const
{
    imageops::blur(image, imageops::blurRadius(m_blurX * scale), imageops::blurRadius(m_blurY * scale));
}

} // namespace engine::display

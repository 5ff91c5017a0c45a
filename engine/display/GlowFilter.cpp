/*
 * Pads all four sides by the same blurPadding and leaves the shadow itself to the base class's
 * applyShadow, given a default-constructed last argument.
 */
#include "engine/display/GlowFilter.h"

namespace engine::display {

GlowFilter::GlowFilter(const QColor &color, double alpha, double blur, double strength, QObject *parent)
    : ShadowFilter(color, alpha, blur, strength, parent)
{}

QMarginsF GlowFilter::padding(double scale) const
{
    const double p = blurPadding(scale);
    return {p, p, p, p};
}

void GlowFilter::apply(QImage &image, double scale) const
{
    applyShadow(image, scale, {});
}

} // namespace engine::display

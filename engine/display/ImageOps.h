#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>

namespace engine::display::imageops {

// Box radius of one of the three passes that approximate a gaussian of the given reach.
int blurRadius(double reachPixels);
// `image` (premultiplied ARGB32, both sides a multiple of `factor`) made `factor` times smaller,
// each pixel the exact mean of its block.
QImage shrink(const QImage &image, int factor);
// Three box-blur passes (close to a gaussian) on premultiplied ARGB32, in place.
void blur(QImage &image, int radiusX, int radiusY);
// The image's alpha, blurred, scaled by `strength`, painted in `color` at `opacity`, shifted by
// `offset` and drawn behind the image (glow, drop shadow).
void shadowBehind(QImage &image, const QColor &color, double opacity, int radiusX, int radiusY,
                  double strength, QPoint offset);

} // namespace engine::display::imageops

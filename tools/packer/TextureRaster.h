#pragma once

#include <QImage>
#include <QRect>
#include <QSizeF>
#include <QString>

namespace qxpack {

// One texture drawn at one scale, with its transparent border cut away.
struct RasterTexture
{
    QString name;
    QImage pixels;     // the trimmed pixels
    QRect frame;       // where the trimmed pixels sit inside the full drawing, in pixels
    QSize fullSize;    // the full drawing in pixels
    QSizeF designSize; // the canvas in design units, the same at every scale
};

// Draws an SVG (scale 1 = one pixel per design unit) or scales a PNG (drawn for scale 1).
// Returns false with a message when the file cannot be read or drawn.
bool rasterize(const QString &name, const QString &file, double scale, bool trimmed, RasterTexture *out,
               QString *error);

// Cuts away the fully transparent border; an empty drawing keeps one transparent pixel.
void trim(RasterTexture *texture);

} // namespace qxpack

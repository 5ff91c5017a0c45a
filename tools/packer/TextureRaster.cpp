/*
 * Draws one art file, vector or bitmap, into a premultiplied image at a given scale. Both kinds
 * take the same path: find the design size, round it up to an even canvas, draw from the top left
 * corner onto transparent pixels, then check the result against the page limit. Trimming comes
 * last and narrows the pixels and the frame, while the full size stays, so that a drawing can be
 * put back in its place.
 */
#include "TextureRaster.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace qxpack {

namespace {

constexpr int kMaxSide = 2048;

// The canvas in design units, rounded up to even numbers so that it is whole pixels at both
// scales and a texture has the same design size at x1 and x2.
QSize canvasSize(QSizeF design)
{
    // 101 units become 102, which is 51 whole pixels at scale 0.5. The small subtraction keeps a
    // rounding error such as 100.0000001 from growing to 102, and the lower bound is 2.
    const auto even = [](double v) { return std::max(2, 2 * int(std::ceil(v / 2 - 1e-6))); };
    return QSize(even(design.width()), even(design.height()));
}

} // namespace

bool rasterize(const QString &name, const QString &file, double scale, bool trimmed, RasterTexture *out,
               QString *error)
{
    out->name = name;
    QImage image;
    if (file.endsWith(".svg", Qt::CaseInsensitive)) {
        QSvgRenderer svg(file);
        if (!svg.isValid()) {
            *error = QString("%1: error: texture '%2': not a readable SVG drawing").arg(file, name);
            return false;
        }
        // The default size wins; the view box is used only when that size is empty.
        const QSizeF design = svg.viewBoxF().isValid() && svg.defaultSize().isEmpty()
                                  ? svg.viewBoxF().size()
                                  : QSizeF(svg.defaultSize());
        if (design.isEmpty()) {
            *error = QString("%1: error: texture '%2': the drawing has no size").arg(file, name);
            return false;
        }
        out->designSize = canvasSize(design);
        image = QImage((QSizeF(out->designSize) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The drawing keeps its exact size and is not stretched to the canvas: 101 units at 0.5
        // cover 50.5 of 51 pixels, and the rest stays transparent.
        svg.render(&painter, QRectF(QPointF(0, 0), design * scale));
    } else {
        QImage source(file);
        if (source.isNull()) {
            *error = QString("%1: error: texture '%2': not a readable PNG picture").arg(file, name);
            return false;
        }
        out->designSize = canvasSize(QSizeF(source.size()));
        image = QImage((QSizeF(out->designSize) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(source.size()) * scale), source);
    }
    // The limit counts output pixels: a drawing 3000 units wide fails at scale 1 but fits at 0.5,
    // with 1500.
    if (image.width() > kMaxSide || image.height() > kMaxSide) {
        *error = QString("%1: error: texture '%2': %3 x %4 pixels do not fit an atlas page of %5 x %5")
                     .arg(file, name)
                     .arg(image.width())
                     .arg(image.height())
                     .arg(kMaxSide);
        return false;
    }
    out->fullSize = image.size();
    out->frame = QRect(QPoint(0, 0), image.size());
    out->pixels = image;
    if (trimmed)
        trim(out);
    return true;
}

// `pixels` must still hold the full drawing, since the new frame is measured from its corner;
// trimming twice would lose the first offset.
void trim(RasterTexture *texture)
{
    const QImage &img = texture->pixels;
    // The bounds start inside out, so the first visible pixel sets all four, and `right` stays -1
    // when there is none.
    int left = img.width(), right = -1, top = img.height(), bottom = -1;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if (qAlpha(row[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) {
        texture->frame = QRect(0, 0, 1, 1);
        texture->pixels = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        texture->pixels.fill(Qt::transparent);
        return;
    }
    // A QRect made from two points includes both: left 3 and right 7 give a width of 5.
    const QRect used(QPoint(left, top), QPoint(right, bottom));
    texture->frame = used;
    texture->pixels = img.copy(used);
}

} // namespace qxpack

#include "TextureRaster.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace qxpack {

namespace {

constexpr int kMaxSide = 2048;

QSize pixelSize(QSizeF design, double scale)
{
    // Rounded up, so that no edge of the drawing is cut off.
    return QSize(std::max(1, int(std::ceil(design.width() * scale - 1e-6))),
                 std::max(1, int(std::ceil(design.height() * scale - 1e-6))));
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
        const QSizeF design = svg.viewBoxF().isValid() && svg.defaultSize().isEmpty()
                                  ? svg.viewBoxF().size()
                                  : QSizeF(svg.defaultSize());
        if (design.isEmpty()) {
            *error = QString("%1: error: texture '%2': the drawing has no size").arg(file, name);
            return false;
        }
        out->designSize = design;
        image = QImage(pixelSize(design, scale), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter, QRectF(QPointF(0, 0), design * scale));
    } else {
        QImage source(file);
        if (source.isNull()) {
            *error = QString("%1: error: texture '%2': not a readable PNG picture").arg(file, name);
            return false;
        }
        out->designSize = QSizeF(source.size());
        source = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        image = scale == 1.0 ? source
                             : source.scaled(pixelSize(out->designSize, scale), Qt::IgnoreAspectRatio,
                                             Qt::SmoothTransformation);
    }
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

void trim(RasterTexture *texture)
{
    const QImage &img = texture->pixels;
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
    const QRect used(QPoint(left, top), QPoint(right, bottom));
    texture->frame = used;
    texture->pixels = img.copy(used);
}

} // namespace qxpack

/*
 * Holds images in shared pages and draws or samples rectangular regions of them. A texture made
 * from another one points to the same page and views a smaller region, so no pixels are copied.
 * The region is in page pixels, while the sizes and points that callers use are pixels divided by
 * the resolution. trimmedRect() links the two for alphaAt() and drawPart(), and draw() and
 * toImage() both end in drawPart(). Disposal is recorded per texture and per page.
 */
#include "engine/display/Texture.h"

#include <QPainter>

#include <cmath>

namespace engine::display {

TexturePtr Texture::fromImage(const QImage &image, double resolution)
{
    TexturePtr t(new Texture);
    t->m_page = std::make_shared<Page>();
    t->m_page->image = image.format() == QImage::Format_ARGB32_Premultiplied
                           ? image
                           : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    t->m_region = QRect(QPoint(0, 0), image.size());
    t->m_frame = QRectF(0, 0, image.width(), image.height());
    // A resolution of zero or below becomes 1, since sizes are divided by it.
    t->m_resolution = resolution > 0 ? resolution : 1.0;
    return t;
}

TexturePtr Texture::fromTexture(const TexturePtr &parent, const QRect &region, const QRect &frame)
{
    if (!parent)
        return {};
    TexturePtr t(new Texture);
    t->m_page = parent->m_page;
    t->m_resolution = parent->m_resolution;
    t->m_isSub = true;
    // The region is given in the parent's pixels; keep it inside the parent's region.
    QRect r = region.translated(parent->m_region.topLeft()).intersected(parent->m_region);
    t->m_region = r;
    if (frame.isNull() || frame.isEmpty())
        t->m_frame = QRectF(0, 0, r.width(), r.height());
    else
        t->m_frame = QRectF(frame);
    return t;
}

Texture::~Texture() = default;

double Texture::width() const
{
    return m_frame.width() / m_resolution;
}

double Texture::height() const
{
    return m_frame.height() / m_resolution;
}

// The frame's origin is relative to the region, so a negative origin means an empty border before
// the pixels. A frame at (-5, -3) around a 30 by 30 region at resolution 2 gives a rect at (2.5,
// 1.5) of 15 by 15.
QRectF Texture::trimmedRect() const
{
    return QRectF(-m_frame.x() / m_resolution, -m_frame.y() / m_resolution, m_region.width() / m_resolution,
                  m_region.height() / m_resolution);
}

int Texture::alphaAt(QPointF point) const
{
    if (isDisposed() || !m_page)
        return 0;
    const QRectF trimmed = trimmedRect();
    if (!trimmed.contains(point))
        return 0;
    const int x = m_region.x() + int((point.x() - trimmed.x()) * m_resolution);
    const int y = m_region.y() + int((point.y() - trimmed.y()) * m_resolution);
    const QImage &image = m_page->image;
    // QRectF::contains() accepts the right and bottom edges, where the computed pixel lies one
    // past the region; that counts as transparent.
    if (!m_region.contains(x, y) || !image.valid(x, y))
        return 0;
    return qAlpha(image.pixel(x, y));
}

QImage Texture::page() const
{
    return isDisposed() ? QImage() : m_page->image;
}

void Texture::dispose()
{
    m_disposed = true;
    // A subtexture disposes only of itself. Any other texture drops the page's image and marks the
    // page, which isDisposed() then reports for every texture sharing it.
    if (!m_isSub && m_page) {
        m_page->disposed = true;
        m_page->image = QImage();
    }
}

bool Texture::isDisposed() const
{
    return m_disposed || !m_page || m_page->disposed;
}

void Texture::draw(QPainter *painter, const QRectF &target, bool smoothing) const
{
    drawPart(painter, target, QRectF(0, 0, width(), height()), smoothing);
}

void Texture::drawPart(QPainter *painter, const QRectF &target, const QRectF &source, bool smoothing) const
{
    if (isDisposed() || source.isEmpty() || target.isEmpty())
        return;
    // Clip the source to the trimmed pixels, then map that part onto the target.
    const QRectF trimmed = trimmedRect();
    const QRectF part = source.intersected(trimmed);
    if (part.isEmpty())
        return;
    // The scale comes from the whole source, not the clipped part, so empty borders keep their
    // room: with a source 40 wide and a target 80 wide, pixels starting 5 in are drawn 10 in.
    const double sx = target.width() / source.width();
    const double sy = target.height() / source.height();
    const QRectF dst(target.x() + (part.x() - source.x()) * sx, target.y() + (part.y() - source.y()) * sy,
                     part.width() * sx, part.height() * sy);
    const QRectF src((part.x() - trimmed.x()) * m_resolution + m_region.x(),
                     (part.y() - trimmed.y()) * m_resolution + m_region.y(), part.width() * m_resolution,
                     part.height() * m_resolution);
    // Unscaled and unrotated: snap to device pixels and copy, as bilinear filtering would only
    // cost time (the raster engine filters even a plain translation when asked to).
    const QTransform &world = painter->worldTransform();
    const bool plain = world.type() <= QTransform::TxTranslate &&
                       std::abs(dst.width() - src.width()) < 0.01 &&
                       std::abs(dst.height() - src.height()) < 0.01;
    const bool smooth = smoothing && !plain;
    QRectF at = dst;
    if (plain) {
        // Rounding happens in device space, and the translation is taken off again because the
        // painter adds it. With x 10.3 and an offset of 0.5, 10.8 rounds to 11 and the image goes
        // to 10.5.
        const QPointF device(std::round(dst.x() + world.dx()), std::round(dst.y() + world.dy()));
        at.moveTopLeft(device - QPointF(world.dx(), world.dy()));
    }
    const bool wasSmooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    if (wasSmooth != smooth)
        painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    if (plain)
        painter->drawImage(at.topLeft(), m_page->image, src);
    else
        painter->drawImage(at, m_page->image, src);
    if (wasSmooth != smooth)
        painter->setRenderHint(QPainter::SmoothPixmapTransform, wasSmooth);
}

QImage Texture::toImage() const
{
    // The image has the frame's size in pixels, borders included, and at least 1 by 1, as a
    // painter cannot open on an empty image. A disposed texture gives a fully transparent one.
    QImage out(qMax(1, qRound(m_frame.width())), qMax(1, qRound(m_frame.height())),
               QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    if (!isDisposed()) {
        QPainter p(&out);
        // draw() works in units divided by the resolution; this scale brings them back to one
        // image pixel per page pixel.
        p.scale(m_resolution, m_resolution);
        draw(&p, QRectF(0, 0, width(), height()), false);
    }
    return out;
}

} // namespace engine::display

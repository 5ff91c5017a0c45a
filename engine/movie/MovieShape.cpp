#include "engine/movie/MovieShape.h"

#include "engine/display/PathRaster.h"

#include <QPainter>

#include <cmath>

namespace engine::movie {

namespace {

// A picture of one shape at one scale is kept up to this size; a larger one is drawn for the
// part in view only.
constexpr qint64 kMaxPicturePixels = 2048 * 2048;
constexpr int kMaxPictureSide = 8192;
// What one shape keeps of its recent pictures, so that a moving one finds its quarter-pixel
// positions drawn already.
constexpr int kRecentPictures = 16;
constexpr qint64 kRecentBytes = 8 * 1024 * 1024;

} // namespace

ShapeArt::ShapeArt(const ShapeSymbol &shape) : m_paths(shape.paths)
{
    for (const ShapePath &p : m_paths) {
        QRectF r = p.path.boundingRect();
        if (qAlpha(p.stroke) != 0)
            r.adjust(-p.strokeWidth / 2, -p.strokeWidth / 2, p.strokeWidth / 2, p.strokeWidth / 2);
        m_bounds = m_bounds.isNull() ? r : m_bounds.united(r);
    }
    if (m_paths.size() == 1 && qAlpha(m_paths[0].fill) == 255 && qAlpha(m_paths[0].stroke) == 0) {
        const QPainterPath &path = m_paths[0].path;
        const QRectF r = path.boundingRect();
        // one closed rectangle: four corners (and the closing point) on its bounds
        if (path.elementCount() <= 5 && path.elementCount() >= 4) {
            bool corners = true;
            for (int i = 0; i < path.elementCount() && corners; ++i) {
                const QPainterPath::Element e = path.elementAt(i);
                corners = !e.isCurveTo() &&
                          (qFuzzyCompare(e.x + 1, r.left() + 1) || qFuzzyCompare(e.x + 1, r.right() + 1)) &&
                          (qFuzzyCompare(e.y + 1, r.top() + 1) || qFuzzyCompare(e.y + 1, r.bottom() + 1));
            }
            if (corners)
                m_opaqueRect = r;
        }
    }
}

void ShapeArt::draw(QImage &image, const QTransform &toImage) const
{
    display::PathRaster raster(&image);
    for (const ShapePath &p : m_paths) {
        if (qAlpha(p.fill))
            raster.fill(p.path, toImage, p.path.fillRule(), QColor::fromRgba(p.fill));
        if (qAlpha(p.stroke))
            raster.stroke(p.path, toImage, p.strokeWidth, QColor::fromRgba(p.stroke));
    }
}

void ShapeArt::keepRecent(const std::shared_ptr<const Picture> &picture)
{
    std::erase(m_recent, picture);
    m_recent.push_back(picture);
    qint64 bytes = 0;
    for (auto it = m_recent.rbegin(); it != m_recent.rend(); ++it)
        bytes += (*it)->image.sizeInBytes();
    while (m_recent.size() > 1 && (m_recent.size() > kRecentPictures || bytes > kRecentBytes)) {
        bytes -= m_recent.front()->image.sizeInBytes();
        m_recent.erase(m_recent.begin());
    }
}

std::shared_ptr<const ShapeArt::Picture> ShapeArt::picture(const QTransform &toPixels)
{
    const std::array<double, 6> key{toPixels.m11(), toPixels.m12(), toPixels.m21(),
                                    toPixels.m22(), toPixels.dx(),  toPixels.dy()};
    if (auto it = m_pictures.find(key); it != m_pictures.end()) {
        if (std::shared_ptr<const Picture> p = it->second.lock()) {
            keepRecent(p);
            return p;
        }
        m_pictures.erase(it);
    }
    // Now and then the pictures no one shows any more leave the index.
    if (m_pictures.size() > 2 * m_swept + 32) {
        std::erase_if(m_pictures, [](const auto &entry) { return entry.second.expired(); });
        m_swept = m_pictures.size();
    }
    // One pixel more all round for the anti-aliased edge (and a hairline stroke).
    const QRectF device = toPixels.mapRect(m_bounds).adjusted(-1, -1, 1, 1);
    if (!(device.width() <= kMaxPictureSide && device.height() <= kMaxPictureSide &&
          device.width() * device.height() <= double(kMaxPicturePixels)))
        return nullptr;
    auto p = std::make_shared<Picture>();
    p->toPixels = toPixels;
    const QRect area = device.toAlignedRect();
    p->origin = area.topLeft();
    p->image = QImage(area.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    p->image.fill(Qt::transparent);
    draw(p->image, toPixels * QTransform::fromTranslate(-area.x(), -area.y()));
    ++m_drawn;
    m_pictures[key] = p;
    keepRecent(p);
    return p;
}

QImage ShapeArt::drawPart(const QTransform &toDevice, const QRect &area) const
{
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    draw(image, toDevice * QTransform::fromTranslate(-area.x(), -area.y()));
    return image;
}

MovieShape::MovieShape(std::shared_ptr<ShapeArt> art, QObject *parent)
    : DisplayObject(parent), m_art(std::move(art))
{
    contentChanged();
}

void MovieShape::paintContent(QPainter *painter) const
{
    const QTransform world = painter->worldTransform();
    if (!world.isAffine())
        return; // the display tree never draws in perspective
    // Whole pixels of the translation only move the picture; the rest, to a quarter pixel,
    // is drawn into it.
    const double quarterX = std::round(world.dx() * 4), quarterY = std::round(world.dy() * 4);
    const QPoint whole(int(std::floor(quarterX / 4)), int(std::floor(quarterY / 4)));
    const QTransform toPixels(world.m11(), world.m12(), world.m21(), world.m22(), quarterX / 4 - whole.x(),
                              quarterY / 4 - whole.y());
    if (!m_picture || m_picture->toPixels != toPixels)
        m_picture = m_art->picture(toPixels);
    QImage image;
    QPoint at;
    if (m_picture) {
        at = whole + m_picture->origin;
        image = m_picture->image;
    } else {
        const QRect view(0, 0, painter->device()->width(), painter->device()->height());
        const QRect area = world.mapRect(m_art->bounds()).adjusted(-1, -1, 1, 1).toAlignedRect() & view;
        if (area.isEmpty())
            return;
        if (m_partTransform != world || m_partArea != area) {
            m_part = m_art->drawPart(world, area);
            m_partTransform = world;
            m_partArea = area;
        }
        at = area.topLeft();
        image = m_part;
    }
    painter->save();
    painter->setTransform(QTransform());
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawImage(at, image);
    painter->restore();
}

} // namespace engine::movie

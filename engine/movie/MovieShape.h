#pragma once

#include "engine/display/Sprite.h"
#include "engine/movie/MovieDocument.h"

#include <QImage>
#include <QTransform>

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace engine::movie {

// The look of one shape symbol, shared by all its instances. Its paths are drawn into a picture
// once per scale (and rotation) that an instance stands at, and per quarter pixel of where it
// stands; moving an instance only moves a picture. Pictures are drawn by our own rasterizer, whose
// cost stays bounded for shapes of many crossing segments. The recently used ones are kept (up to
// a budget), the others live as long as an instance shows them.
class ShapeArt
{
public:
    explicit ShapeArt(const ShapeSymbol &shape);

    QRectF bounds() const { return m_bounds; }
    // The shape when it is one opaque axis-aligned rectangle without a stroke.
    std::optional<QRectF> opaqueRect() const { return m_opaqueRect; }

    struct Picture
    {
        QTransform toPixels; // the painter's transform less its whole pixels of translation
        QImage image;
        QPoint origin; // where the image's top left lies from those whole pixels
    };
    // The picture for this transform (translation below one pixel): an existing one, or one drawn
    // now. Null when the shape is too large at that scale to keep a picture of it whole.
    std::shared_ptr<const Picture> picture(const QTransform &toPixels);
    // Draws the part of the shape inside `area` (device pixels) under `toDevice` into a new image.
    QImage drawPart(const QTransform &toDevice, const QRect &area) const;
    // Pictures drawn so far (each a full draw of the paths).
    int picturesDrawn() const { return m_drawn; }

private:
    void draw(QImage &image, const QTransform &toImage) const;
    void keepRecent(const std::shared_ptr<const Picture> &picture);

    QList<ShapePath> m_paths;
    QRectF m_bounds;
    std::optional<QRectF> m_opaqueRect;
    // By transform: a grid of tiles each at its own scale asks for many pictures of one shape.
    std::map<std::array<double, 6>, std::weak_ptr<const Picture>> m_pictures;
    size_t m_swept = 0;                                   // entries after the last sweep of expired ones
    std::vector<std::shared_ptr<const Picture>> m_recent; // most recent last
    int m_drawn = 0;
};

// Filled and stroked vector paths of a movie's shape symbol.
class MovieShape : public display::DisplayObject
{
    Q_OBJECT
public:
    explicit MovieShape(std::shared_ptr<ShapeArt> art, QObject *parent = nullptr);

    const std::shared_ptr<ShapeArt> &art() const { return m_art; }

    QRectF contentRect() const override { return m_art->bounds(); }
    std::optional<QRectF> opaqueRect() const override { return m_art->opaqueRect(); }
    void paintContent(QPainter *painter) const override;

private:
    std::shared_ptr<ShapeArt> m_art;
    mutable std::shared_ptr<const ShapeArt::Picture> m_picture;
    // A shape too large to keep whole at its scale: the part last shown, and where.
    mutable QImage m_part;
    mutable QTransform m_partTransform;
    mutable QRect m_partArea;
};

} // namespace engine::movie

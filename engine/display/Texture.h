#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>

#include <memory>

class QPainter;

namespace engine::display {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

// Pixels that display objects draw: a whole page (a QImage) or a region of an atlas page.
//
// Sizes are in design units: a texture of `resolution` 0.5 (x1 art) and 100 px is 200 units
// wide, as the same art at resolution 1 (x2). Sub-textures share their page; disposing the
// page texture releases the pixels for all of them. A disposed texture draws nothing.
class Texture
{
public:
    // `resolution` is texture pixels per design unit.
    static TexturePtr fromImage(const QImage &image, double resolution = 1.0);

    // A region of `parent`, in the parent's pixels. `frame` is the untrimmed frame around the
    // region, in the same pixels, as atlas descriptors give it: x and y are minus the trim
    // offsets, width and height the untrimmed size. A null frame means the region is untrimmed.
    static TexturePtr fromTexture(const TexturePtr &parent, const QRect &region, const QRect &frame = {});

    Texture(const Texture &) = delete;
    Texture &operator=(const Texture &) = delete;
    ~Texture();

    // The untrimmed size in design units.
    double width() const;
    double height() const;
    QSizeF size() const { return {width(), height()}; }
    double resolution() const { return m_resolution; }

    // The region on the page in page pixels, and where it sits inside the untrimmed frame
    // (design units).
    QRect region() const { return m_region; }
    QRectF trimmedRect() const;

    // The page image (null once disposed). Sub-textures return their atlas page.
    QImage page() const;
    bool isSubTexture() const { return m_isSub; }

    // Releases the pixels (of the page, for a page texture; a sub-texture only stops drawing).
    void dispose();
    bool isDisposed() const;

    // Draws the texture (its trimmed pixels at their place in the frame) into `target`, a rect
    // in the painter's coordinates that stands for the untrimmed frame.
    void draw(QPainter *painter, const QRectF &target, bool smoothing = true) const;
    // Draws the part `source` (design units of the untrimmed frame) into `target`.
    void drawPart(QPainter *painter, const QRectF &target, const QRectF &source, bool smoothing = true) const;

    // A copy of the visible pixels at full frame size (for filters and tests).
    QImage toImage() const;
    // The opacity (0 to 255) at a point of the untrimmed frame, in design units; 0 outside the
    // trimmed pixels and once disposed.
    int alphaAt(QPointF point) const;

private:
    struct Page
    {
        QImage image;
        bool disposed = false;
    };
    Texture() = default;

    std::shared_ptr<Page> m_page;
    QRect m_region; // page pixels
    QRectF m_frame; // page pixels, relative to the region's top-left (x, y <= 0)
    double m_resolution = 1.0;
    bool m_isSub = false;
    bool m_disposed = false;
};

} // namespace engine::display

#pragma once

#include "engine/display/Texture.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QRegion>

#include <QTransform>
#include <optional>

class QPainter;

namespace engine::display {

class DisplayObject;
class Filter;
class Image;

// Draws display subtrees without the scene: for masks, render-to-texture and snapshots.
class Renderer
{
public:
    // Draws `object` (its content, children, alpha, filters and mask); `toDevice` maps the
    // object's own space to the painter's device.
    static void draw(const DisplayObject *object, QPainter *painter, const QTransform &toDevice,
                     double parentAlpha = 1.0);
    // The same without the object's own filters and mask (its children keep theirs), at `alpha`.
    static void drawUnfiltered(const DisplayObject *object, QPainter *painter, const QTransform &toDevice,
                               double alpha);

    // Room that `filters` need around the content, in device pixels.
    static QMarginsF padding(const QList<Filter *> &filters, double scale);
    static void applyFilters(const QList<Filter *> &filters, QImage &image, double scale);
    // Keeps the pixels of `image` only where `mask` draws; `maskToImage` maps the mask's space
    // to the image's pixels.
    static void applyMask(const DisplayObject *mask, QImage &image, const QTransform &maskToImage);
    // A mask made only of opaque axis-aligned rectangles (in any nesting of containers, none of
    // them filtered, masked, clipped or see-through) as the device region it shows; nothing for
    // any other mask. Such a mask clips by the region: no layer is drawn for it.
    static std::optional<QRegion> maskRegion(const DisplayObject *mask, const QTransform &maskToDevice);
    // The transform from the mask's space into the masked object's.
    static QTransform maskToObject(const DisplayObject *mask, const DisplayObject *object);
    static bool isMask(const DisplayObject *object);
    // The uniform scale (device pixels per unit) of a transform.
    static double scaleOf(const QTransform &t);
    // Device pixels per unit of the stage `object` is shown on, given the device pixels per unit
    // of its own space: filter strengths count in stage units, whatever the object's own scale.
    static double stageScale(const DisplayObject *object, double devicePerUnit);
};

// Renders `object` as it shows in its parent's space, the area `area` of that space (empty:
// the object's bounds there), into a texture of `resolution` pixels per unit.
TexturePtr renderToTexture(const DisplayObject *object, QRectF area = {}, double resolution = 1.0);
// The same as an Image that owns its texture, placed at the area's top-left corner.
Image *renderToImage(const DisplayObject *object, QRectF area = {}, double resolution = 1.0);

} // namespace engine::display

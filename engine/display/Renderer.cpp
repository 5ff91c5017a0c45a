/*
 * Paints a display tree recursively, passing the full transform to device pixels and the
 * multiplied opacity down to each child. Renderer::draw picks one of three ways: straight onto the
 * painter, through a clip region when the mask consists of opaque upright rectangles, or through
 * an offscreen layer for filters and other masks. Layers are filtered first, then masked, then
 * blended in with the object's opacity. The texture functions at the end run the same drawing into
 * an image of their own.
 */
#include "engine/display/Renderer.h"

#include "engine/display/DisplayObject.h"
#include "engine/display/Filter.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

#include <QPainter>

#include <cmath>

namespace engine::display {

namespace {

// Larger offscreen layers than this are cut to what the device can show.
constexpr int kMaxLayerSide = 8192;

// Paints the content, then the children over it in list order. It ignores the object's own mask,
// filters and visibility, which are the caller's concern, and it leaves the painter's state
// changed, so callers save and restore it or use a painter of their own.
void drawPlain(const DisplayObject *o, QPainter *painter, const QTransform &toDevice, double alpha)
{
    painter->setTransform(toDevice);
    painter->setOpacity(alpha);
    o->paintContent(painter);
    const auto *sprite = qobject_cast<const Sprite *>(o);
    if (!sprite || sprite->numChildren() == 0)
        return;
    const QRectF clip = sprite->clipRect();
    // An empty clip rectangle means no clipping, not that everything is hidden.
    if (!clip.isEmpty()) {
        painter->save();
        painter->setTransform(toDevice);
        painter->setClipRect(clip, Qt::IntersectClip);
    }
    for (const DisplayObject *c : sprite->children())
        if (!Renderer::isMask(c)) // a mask in the tree draws only as a mask
            Renderer::draw(c, painter, c->transformToParent() * toDevice, alpha);
    if (!clip.isEmpty())
        painter->restore();
}

// Adds the device rectangles of `o` and what lies below it; false when some part is no opaque
// axis-aligned rectangle.
bool addRects(const DisplayObject *o, const QTransform &toDevice, QList<QRect> &region, bool isRoot)
{
    // The mask's own visibility and alpha are skipped, matching applyMask(), which also draws the
    // mask at full opacity whatever its flags say.
    if (!isRoot) {
        if (!o->visible() || o->alpha() <= 0)
            return true;
        if (o->alpha() < 1)
            return false;
    }
    if (!o->filters().isEmpty() || o->mask())
        return false;
    if (toDevice.determinant() == 0)
        return true; // scaled to nothing: it shows nothing
    // Rotation or skew sends the mask to the layer path, and so does a quarter turn, although its
    // result would be upright.
    if (toDevice.m12() != 0 || toDevice.m21() != 0 || !toDevice.isAffine())
        return false;
    if (const std::optional<QRectF> rect = o->opaqueRect()) {
        const QRectF r = toDevice.mapRect(*rect);
        // The edges are rounded, not the size, so neighbours stay joined: spans 0 to 10.4 and 10.4
        // to 20 become 0 to 10 and 10 to 20, without gap or overlap.
        const QPoint from(int(std::lround(r.left())), int(std::lround(r.top())));
        const QPoint to(int(std::lround(r.right())), int(std::lround(r.bottom())));
        if (to.x() > from.x() && to.y() > from.y())
            region.append(QRect(from, QSize(to.x() - from.x(), to.y() - from.y())));
    } else if (!o->contentRect().isEmpty()) {
        // Content that is not reported as opaque cannot be expressed as whole pixels.
        return false;
    }
    const auto *sprite = qobject_cast<const Sprite *>(o);
    if (!sprite)
        return true;
    if (!sprite->clipRect().isEmpty())
        return false;
    for (const DisplayObject *c : sprite->children())
        if (!Renderer::isMask(c) && !addRects(c, c->transformToParent() * toDevice, region, false))
            return false;
    return true;
}

} // namespace

// No value means the mask needs a layer; an empty region is a real answer, a mask that covers
// nothing.
std::optional<QRegion> Renderer::maskRegion(const DisplayObject *mask, const QTransform &maskToDevice)
{
    QList<QRect> rects;
    if (!mask || !addRects(mask, maskToDevice, rects, true))
        return std::nullopt;
    // United in pairs, then pairs of pairs: one rectangle at a time into a growing region would
    // take time by the square of their number.
    QList<QRegion> parts;
    parts.reserve(rects.size());
    for (const QRect &r : std::as_const(rects))
        parts.append(QRegion(r));
    // Five regions become three, then two, then one; an odd one out is carried into the next
    // round.
    while (parts.size() > 1) {
        QList<QRegion> next;
        next.reserve(parts.size() / 2 + 1);
        for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
            next.append(parts[i].united(parts[i + 1]));
        if (parts.size() % 2)
            next.append(parts.last());
        parts = std::move(next);
    }
    return parts.isEmpty() ? QRegion() : parts.first();
}

void Renderer::drawUnfiltered(const DisplayObject *o, QPainter *painter, const QTransform &toDevice,
                              double alpha)
{
    painter->save();
    drawPlain(o, painter, toDevice, alpha);
    painter->restore();
}

// Counts as a mask while at least one user entry is set. Such an object is skipped as an ordinary
// child.
bool Renderer::isMask(const DisplayObject *o)
{
    for (const auto &u : o->m_maskUsers)
        if (u)
            return true;
    return false;
}

// The side of the square with the same area: scaling by 2 and 8 gives 4.
double Renderer::scaleOf(const QTransform &t)
{
    return std::sqrt(std::abs(t.determinant()));
}

// Device pixels per stage unit: an object drawn at 6 pixels per own unit, with a scale of 3 up to
// the stage, gives 2. The floor avoids dividing by zero.
double Renderer::stageScale(const DisplayObject *object, double devicePerUnit)
{
    return devicePerUnit / std::max(1e-6, scaleOf(object->transformToStage()));
}

// A mask without a parent is placed by its own transform, as if it were in the object's space.
QTransform Renderer::maskToObject(const DisplayObject *mask, const DisplayObject *object)
{
    if (mask->parentSprite())
        return mask->transformationMatrix(object);
    return mask->transformToParent();
}

void Renderer::draw(const DisplayObject *o, QPainter *painter, const QTransform &toDevice, double parentAlpha)
{
    // nothing shows of an object scaled to nothing (a tile of a mask before it grows)
    if (!o->visible() || o->alpha() <= 0 || o->isDisposed() || toDevice.determinant() == 0)
        return;
    const double alpha = parentAlpha * o->alpha();
    const QList<Filter *> filters = o->filters();
    const DisplayObject *mask = o->mask();
    if (filters.isEmpty() && !mask) {
        painter->save();
        drawPlain(o, painter, toDevice, alpha);
        painter->restore();
        return;
    }
    if (filters.isEmpty()) {
        if (const std::optional<QRegion> region = maskRegion(mask, maskToObject(mask, o) * toDevice)) {
            painter->save();
            // The region is already in device pixels, so it must not be transformed again.
            // Intersecting keeps the clips set by the ancestors.
            painter->setTransform(QTransform());
            painter->setClipRegion(*region, Qt::IntersectClip);
            drawPlain(o, painter, toDevice, alpha);
            painter->restore();
            return;
        }
    }
    const double scale = stageScale(o, scaleOf(toDevice));
    const QMarginsF pad = padding(filters, scale);
    const QRectF device(QPointF(0, 0), QSizeF(painter->device()->width(), painter->device()->height()));
    // Both rectangles grow by the padding: the object's so that filter spill fits, the device's so
    // that content just outside the picture can still spill into it.
    const QRectF area = o->boundsWith(toDevice).marginsAdded(pad).intersected(device.marginsAdded(pad));
    QRect r = area.toAlignedRect();
    if (r.isEmpty())
        return;
    r.setWidth(std::min(r.width(), kMaxLayerSide));
    r.setHeight(std::min(r.height(), kMaxLayerSide));
    QImage layer(r.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    const QTransform shift = QTransform::fromTranslate(-r.x(), -r.y());
    {
        QPainter lp(&layer);
        lp.setRenderHints(painter->renderHints());
        // Drawn at full opacity because alpha is applied once, when the finished layer is blended
        // in; using it here too would count it twice.
        drawPlain(o, &lp, toDevice * shift, 1.0);
    }
    applyFilters(filters, layer, scale);
    // Masking after filtering also cuts the filters' spill to the mask's shape.
    if (mask)
        applyMask(mask, layer, maskToObject(mask, o) * toDevice * shift);
    painter->save();
    painter->setTransform(QTransform());
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->setOpacity(alpha);
    painter->drawImage(r.topLeft(), layer);
    painter->restore();
}

// Paddings add up because each filter works on the output of the one before it.
QMarginsF Renderer::padding(const QList<Filter *> &filters, double scale)
{
    QMarginsF m;
    for (const Filter *f : filters)
        m += f->padding(scale);
    return m;
}

void Renderer::applyFilters(const QList<Filter *> &filters, QImage &image, double scale)
{
    for (const Filter *f : filters)
        f->apply(image, scale);
}

void Renderer::applyMask(const DisplayObject *mask, QImage &image, const QTransform &maskToImage)
{
    QImage m(image.size(), QImage::Format_ARGB32_Premultiplied);
    m.fill(Qt::transparent);
    {
        QPainter mp(&m);
        mp.setRenderHint(QPainter::Antialiasing);
        mp.setRenderHint(QPainter::SmoothPixmapTransform);
        // The mask shows through its own visibility flag of the scene.
        drawPlain(mask, &mp, maskToImage, 1.0);
    }
    QPainter p(&image);
    // Keeps the image in proportion to the mask's alpha; the mask's colours do not matter.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, m);
}

// The area is in the coordinates of the object's parent; an empty one selects the object's bounds
// there. The result is null without an object, an area or a positive resolution.
TexturePtr renderToTexture(const DisplayObject *object, QRectF area, double resolution)
{
    if (!object)
        return {};
    const QTransform toParent = object->transformToParent();
    if (area.isEmpty())
        area = object->boundsWith(toParent);
    if (area.isEmpty() || resolution <= 0)
        return {};
    // Rounded up so that no partial pixel is lost: 10.2 units at resolution 2 need 21 pixels.
    const QSize size(std::max(1, int(std::ceil(area.width() * resolution))),
                     std::max(1, int(std::ceil(area.height() * resolution))));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // Order matters: the object goes into its parent's space, the area's corner moves to the
        // origin, and only then is it scaled to pixels.
        QTransform t = toParent * QTransform::fromTranslate(-area.x(), -area.y()) *
                       QTransform::fromScale(resolution, resolution);
        Renderer::draw(object, &p, t, 1.0);
    }
    return Texture::fromImage(image, resolution);
}

Image *renderToImage(const DisplayObject *object, QRectF area, double resolution)
{
    if (!object)
        return nullptr;
    // Worked out here as well, because its corner is needed below to put the image where the
    // object stood.
    if (area.isEmpty())
        area = object->boundsWith(object->transformToParent());
    TexturePtr t = renderToTexture(object, area, resolution);
    if (!t)
        return nullptr;
    auto *img = new Image(t);
    img->setOwnsTexture(true);
    img->setPosition(area.x(), area.y());
    return img;
}

} // namespace engine::display

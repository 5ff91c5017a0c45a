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

void drawPlain(const DisplayObject *o, QPainter *painter, const QTransform &toDevice, double alpha)
{
    painter->setTransform(toDevice);
    painter->setOpacity(alpha);
    o->paintContent(painter);
    const auto *sprite = qobject_cast<const Sprite *>(o);
    if (!sprite || sprite->numChildren() == 0)
        return;
    const QRectF clip = sprite->clipRect();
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

} // namespace

void Renderer::drawUnfiltered(const DisplayObject *o, QPainter *painter, const QTransform &toDevice,
                              double alpha)
{
    painter->save();
    drawPlain(o, painter, toDevice, alpha);
    painter->restore();
}

bool Renderer::isMask(const DisplayObject *o)
{
    for (const auto &u : o->m_maskUsers)
        if (u)
            return true;
    return false;
}

double Renderer::scaleOf(const QTransform &t)
{
    return std::sqrt(std::abs(t.determinant()));
}

double Renderer::stageScale(const DisplayObject *object, double devicePerUnit)
{
    return devicePerUnit / std::max(1e-6, scaleOf(object->transformToStage()));
}

QTransform Renderer::maskToObject(const DisplayObject *mask, const DisplayObject *object)
{
    if (mask->parentSprite())
        return mask->transformationMatrix(object);
    return mask->transformToParent();
}

void Renderer::draw(const DisplayObject *o, QPainter *painter, const QTransform &toDevice, double parentAlpha)
{
    if (!o->visible() || o->alpha() <= 0 || o->isDisposed())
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
    const double scale = stageScale(o, scaleOf(toDevice));
    const QMarginsF pad = padding(filters, scale);
    const QRectF device(QPointF(0, 0), QSizeF(painter->device()->width(), painter->device()->height()));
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
        drawPlain(o, &lp, toDevice * shift, 1.0);
    }
    applyFilters(filters, layer, scale);
    if (mask)
        applyMask(mask, layer, maskToObject(mask, o) * toDevice * shift);
    painter->save();
    painter->setTransform(QTransform());
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->setOpacity(alpha);
    painter->drawImage(r.topLeft(), layer);
    painter->restore();
}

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
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, m);
}

TexturePtr renderToTexture(const DisplayObject *object, QRectF area, double resolution)
{
    if (!object)
        return {};
    const QTransform toParent = object->transformToParent();
    if (area.isEmpty())
        area = object->boundsWith(toParent);
    if (area.isEmpty() || resolution <= 0)
        return {};
    const QSize size(std::max(1, int(std::ceil(area.width() * resolution))),
                     std::max(1, int(std::ceil(area.height() * resolution))));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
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

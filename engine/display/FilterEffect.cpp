#include "engine/display/FilterEffect.h"

#include "engine/display/DisplayObject.h"
#include "engine/display/Filter.h"
#include "engine/display/Renderer.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QPixmap>

namespace engine::display {

FilterEffect::FilterEffect(DisplayObject *owner) : m_owner(owner) {}

void FilterEffect::rebind()
{
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    for (Filter *f : m_owner->filters())
        m_connections.append(connect(f, &Filter::changed, this, [this] { invalidate(); }));
    invalidate();
}

void FilterEffect::invalidate()
{
    ++m_version;
    updateBoundingRect();
    update();
}

void FilterEffect::sourceChanged(ChangeFlags)
{
    m_cachedKey = 0;
}

QRectF FilterEffect::boundingRectFor(const QRectF &rect) const
{
    const QList<Filter *> filters = m_owner->filters();
    if (filters.isEmpty())
        return rect;
    // The scene asks in device pixels of its view; without a view, in the item's own units.
    const QGraphicsItem *item = m_owner->graphicsItem();
    const QGraphicsScene *scene = item->scene();
    const QGraphicsView *view = scene && !scene->views().isEmpty() ? scene->views().first() : nullptr;
    const double devicePerItem =
        std::max(1e-3, Renderer::scaleOf(item->sceneTransform() * (view ? view->transform() : QTransform())));
    const QMarginsF pad = Renderer::padding(filters, Renderer::stageScale(m_owner, devicePerItem));
    return rect.marginsAdded(view ? pad : pad / devicePerItem);
}

void FilterEffect::draw(QPainter *painter)
{
    const QTransform world = painter->worldTransform();
    QPoint offset;
    const QPixmap source =
        sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (source.isNull())
        return;
    if (source.cacheKey() != m_cachedKey || m_version != m_cachedVersion || world != m_cachedWorld) {
        QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        Renderer::applyFilters(m_owner->filters(), image,
                               Renderer::stageScale(m_owner, Renderer::scaleOf(world)));
        if (const DisplayObject *mask = m_owner->mask())
            Renderer::applyMask(mask, image,
                                Renderer::maskToObject(mask, m_owner) * world *
                                    QTransform::fromTranslate(-offset.x(), -offset.y()));
        m_cached = image;
        m_cachedOffset = offset;
        m_cachedKey = source.cacheKey();
        m_cachedVersion = m_version;
        m_cachedWorld = world;
    }
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->setOpacity(1.0); // the source pixels carry the opacity already
    painter->drawImage(m_cachedOffset, m_cached);
    painter->restore();
}

} // namespace engine::display

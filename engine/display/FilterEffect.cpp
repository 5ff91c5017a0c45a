#include "engine/display/FilterEffect.h"

#include "engine/display/DisplayObject.h"
#include "engine/display/Filter.h"
#include "engine/display/Renderer.h"
#include "engine/display/Stage.h"

#include <QGraphicsItem>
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
    // Padding is in device pixels; the item's scene scale turns it into item units.
    const double itemScale = std::max(1e-3, Renderer::scaleOf(m_owner->graphicsItem()->sceneTransform()));
    // A view scaled to fit its window draws more device pixels per stage pixel.
    const Stage *stage = m_owner->stage();
    const double viewScale = stage ? std::max(1e-3, Renderer::scaleOf(stage->view()->transform())) : 1.0;
    const QMarginsF pad = Renderer::padding(filters, viewScale) / viewScale;
    return rect.marginsAdded(QMarginsF(pad.left() / itemScale, pad.top() / itemScale, pad.right() / itemScale,
                                       pad.bottom() / itemScale));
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
        const QTransform sceneToDevice = m_owner->graphicsItem()->sceneTransform().inverted() * world;
        const double scale = Renderer::scaleOf(sceneToDevice);
        Renderer::applyFilters(m_owner->filters(), image, scale);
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

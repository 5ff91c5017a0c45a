#include "engine/display/FilterEffect.h"

#include "engine/display/DisplayObject.h"
#include "engine/display/Filter.h"
#include "engine/display/ImageOps.h"
#include "engine/display/Renderer.h"
#include "engine/display/Sprite.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QPixmap>

#include <cstring>

namespace engine::display {

namespace {

// More changed objects than this in one frame: the whole subtree is drawn again.
constexpr size_t kMostTouched = 16;

// `size` rounded up to whole blocks of `block` pixels (QSize's own division rounds to nearest).
QSize wholeBlocks(QSize size, int block)
{
    return QSize((size.width() + block - 1) / block * block, (size.height() + block - 1) / block * block);
}

} // namespace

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

void FilterEffect::maskChanged()
{
    if (m_maskPending)
        return;
    m_maskPending = true;
    ++m_version;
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
    m_maskPending = false;
    const QTransform world = painter->worldTransform();
    const QList<Filter *> filters = m_owner->filters();
    if (const DisplayObject *mask = m_owner->mask(); mask && filters.isEmpty()) {
        // A mask of opaque rectangles clips the source's picture by its region: no mask layer
        // to draw, no composite. The picture stays while nothing below the owner changes (the
        // mask moving is no change of the source).
        if (const std::optional<QRegion> region =
                Renderer::maskRegion(mask, Renderer::maskToObject(mask, m_owner) * world)) {
            if (m_touched || m_clipSource.isNull() || world != m_clipWorld) {
                m_clipSource = sourcePixmap(Qt::DeviceCoordinates, &m_clipOffset, QGraphicsEffect::NoPad);
                m_clipWorld = world;
                m_touched = false;
                m_touchedObjects.clear();
            }
            if (m_clipSource.isNull() || region->isEmpty())
                return;
            painter->save();
            painter->setWorldTransform(QTransform());
            painter->setClipRegion(*region, Qt::IntersectClip);
            painter->drawPixmap(m_clipOffset, m_clipSource);
            painter->restore();
            return;
        }
    }
    const double scale = Renderer::stageScale(m_owner, Renderer::scaleOf(world));
    int reduction = m_owner->mask() || filters.isEmpty() ? 1 : 4;
    for (const Filter *f : filters)
        reduction = std::min(reduction, f->reduction(scale));
    if (reduction > 1) {
        drawReduced(painter, world, filters, scale, reduction);
        return;
    }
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
        m_cachedSize = image.size();
        m_cachedReduction = 1;
        m_cachedKey = source.cacheKey();
        m_cachedVersion = m_version;
        m_cachedWorld = world;
    }
    drawCached(painter);
}

void FilterEffect::sourceTouched(const DisplayObject *changed)
{
    m_touched = true;
    if (m_touchedAll)
        return;
    if (changed == m_owner || m_touchedObjects.size() >= kMostTouched) {
        m_touchedAll = true;
        return;
    }
    for (const Touched &t : m_touchedObjects)
        if (t.key == changed)
            return;
    m_touchedObjects.push_back(Touched{changed, changed});
}

std::optional<QRect> FilterEffect::changedArea(const QTransform &world)
{
    // Where an object was is known when it changed in the frame before too (and only then: its
    // parent may have moved it since).
    QHash<const DisplayObject *, QRect> bounds;
    QRect area;
    bool known = !m_touchedAll;
    for (const Touched &t : m_touchedObjects) {
        const auto last = m_lastBounds.constFind(t.key);
        if (last == m_lastBounds.constEnd())
            known = false;
        else
            area |= *last;
        bool below = false;
        if (t.object)
            for (const DisplayObject *o = t.object->parentSprite(); o && !below; o = o->parentSprite())
                below = o == m_owner;
        if (below) {
            const QRect now =
                t.object->boundsWith(t.object->transformationMatrix(m_owner) * world).toAlignedRect();
            area |= now;
            bounds.insert(t.key, now);
        }
    }
    m_lastBounds = std::move(bounds);
    m_touchedObjects.clear();
    m_touchedAll = false;
    if (!known)
        return std::nullopt;
    return area;
}

void FilterEffect::drawReduced(QPainter *painter, const QTransform &world, const QList<Filter *> &filters,
                               double scale, int reduction)
{
    // The opacity of the parents above is drawn into the layer too.
    const double opacity = m_owner->graphicsItem()->effectiveOpacity();
    const bool moved = m_cachedReduction != reduction || m_version != m_cachedVersion ||
                       world != m_cachedWorld || opacity != m_cachedOpacity;
    if (m_touched || moved) {
        std::optional<QRect> changed = changedArea(world);
        if (moved)
            changed.reset();
        m_cachedOpacity = opacity;
        m_touched = false;
        m_cachedKey = 0;
        m_cachedVersion = m_version;
        m_cachedWorld = world;
        m_cachedReduction = reduction;
        m_enlarged = QImage();
        const QMarginsF pad = Renderer::padding(filters, scale);
        const QRectF device(QPointF(0, 0), QSizeF(painter->device()->width(), painter->device()->height()));
        QRect area = m_owner->boundsWith(world)
                         .marginsAdded(pad)
                         .intersected(device.marginsAdded(pad))
                         .toAlignedRect();
        if (area.isEmpty()) {
            m_cached = m_small = QImage();
            m_area = QRect();
            return;
        }
        // The layer keeps its place while what it holds moves inside it (an object moving at the
        // edge changes the bounds), so that only the changed blocks are drawn again.
        const bool keep = changed && !m_small.isNull() && m_area.contains(area);
        if (keep)
            area = m_area;
        else if (changed && !m_area.isEmpty())
            area |= m_area;
        // Whole blocks of `reduction` pixels, each of which becomes one, on a grid fixed to the
        // device: where the blocks fall never depends on what the layer held before.
        const auto down = [reduction](int v) {
            return v >= 0 ? v / reduction * reduction : -((-v + reduction - 1) / reduction * reduction);
        };
        const int left = down(area.left()), top = down(area.top());
        area = QRect(left, top, area.right() + 1 - left, area.bottom() + 1 - top);
        area.setSize(wholeBlocks(area.size(), reduction));
        m_cachedOffset = area.topLeft();
        m_cachedSize = area.size();
        // The part to draw again: all of it, or the blocks the changed objects cover.
        QRect redraw(QPoint(0, 0), area.size());
        if (keep) {
            const QRect blocks = changed->translated(-area.topLeft()) & redraw;
            const int x0 = blocks.left() / reduction * reduction, y0 = blocks.top() / reduction * reduction;
            redraw =
                blocks.isEmpty() ? QRect() : QRect(x0, y0, blocks.right() + 1 - x0, blocks.bottom() + 1 - y0);
            redraw.setSize(wholeBlocks(redraw.size(), reduction));
            redraw &= QRect(QPoint(0, 0), area.size());
        } else {
            m_layer = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
            m_small = QImage();
        }
        m_area = area;
        // The subtree as the display tree draws it, at the device's resolution (into a layer kept
        // from frame to frame), averaged down block by block: what is filtered is what shows.
        if (!redraw.isEmpty()) {
            for (int y = redraw.top(); y <= redraw.bottom(); ++y)
                std::memset(m_layer.scanLine(y) + qsizetype(redraw.left()) * 4, 0,
                            size_t(redraw.width()) * 4);
            {
                QPainter p(&m_layer);
                p.setRenderHints(painter->renderHints());
                p.setClipRect(redraw);
                Renderer::drawUnfiltered(m_owner, &p, world * QTransform::fromTranslate(-area.x(), -area.y()),
                                         opacity);
            }
            if (m_small.isNull()) {
                m_small = imageops::shrink(m_layer, reduction);
            } else {
                const QImage part = imageops::shrink(m_layer.copy(redraw), reduction);
                QPainter p(&m_small);
                p.setCompositionMode(QPainter::CompositionMode_Source);
                p.drawImage(QPoint(redraw.x() / reduction, redraw.y() / reduction), part);
            }
        }
        m_cached = m_small;
        Renderer::applyFilters(filters, m_cached, scale / reduction);
    } else if (m_enlarged.isNull() && !m_cached.isNull()) {
        // The same frame again: enlarge it once, the way it was drawn, and copy it from now on.
        m_enlarged = QImage(m_cachedSize, QImage::Format_ARGB32_Premultiplied);
        m_enlarged.fill(Qt::transparent);
        QPainter p(&m_enlarged);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QRect(QPoint(0, 0), m_cachedSize), m_cached);
    }
    drawCached(painter);
}

void FilterEffect::drawCached(QPainter *painter)
{
    if (m_cached.isNull())
        return;
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->setOpacity(1.0); // the pixels carry the opacity already
    if (m_cachedReduction > 1 && m_enlarged.isNull()) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter->drawImage(QRect(m_cachedOffset, m_cachedSize), m_cached);
    } else {
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter->drawImage(m_cachedOffset, m_cachedReduction > 1 ? m_enlarged : m_cached);
    }
    painter->restore();
}

} // namespace engine::display

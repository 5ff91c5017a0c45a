#pragma once

#include <QGraphicsEffect>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QTransform>

#include <optional>
#include <vector>

namespace engine::display {

class DisplayObject;
class Filter;

// Applies a display object's filters and mask to its rendered subtree in the scene.
// Internal to the display tree.
class FilterEffect : public QGraphicsEffect
{
public:
    explicit FilterEffect(DisplayObject *owner);

    // The filters or the mask changed: listen again and redraw.
    void rebind();
    // Something the mask shows changed.
    void invalidate();
    // The mask changed: drawn again, once however often that happens before the next draw (a
    // mask of many moving tiles changes many times a frame).
    void maskChanged();
    // `changed`, the object or something below it, changed how it looks.
    void sourceTouched(const DisplayObject *changed);

protected:
    QRectF boundingRectFor(const QRectF &rect) const override;
    void draw(QPainter *painter) override;
    void sourceChanged(ChangeFlags flags) override;

private:
    // Filters that lose nothing at a lower resolution (wide blurs): the subtree is drawn by the
    // display tree's own renderer, averaged down by `reduction`, filtered there and drawn
    // enlarged. Of a frame in which a few known objects changed, only where they were and are
    // is drawn again.
    void drawReduced(QPainter *painter, const QTransform &world, const QList<Filter *> &filters, double scale,
                     int reduction);
    // Where the changed objects were and are now (device pixels), or nothing when that is not
    // known and all must be drawn again.
    std::optional<QRect> changedArea(const QTransform &world);
    void drawCached(QPainter *painter);

    DisplayObject *m_owner;
    QList<QMetaObject::Connection> m_connections;
    quint64 m_version = 0;
    // The last result, reused while the source pixels, the place and the parameters stay.
    qint64 m_cachedKey = 0;
    quint64 m_cachedVersion = ~0ull;
    QTransform m_cachedWorld;
    QImage m_cached;
    QPoint m_cachedOffset;
    // Filtered at a lower resolution: the size it is drawn at, and (once a frame repeats) the
    // picture enlarged to that size, so that a still frame is one copy.
    QSize m_cachedSize;
    int m_cachedReduction = 1;
    QImage m_enlarged;
    QImage m_layer; // the subtree at full resolution, before it is reduced
    QImage m_small; // the same reduced, before it is filtered
    QRect m_area;   // where m_layer lies, device pixels
    double m_cachedOpacity = -1;
    bool m_touched = true; // something below changed since the cached picture
    bool m_maskPending = false;
    // The source's picture for a mask that clips by its region (kept while nothing below changes).
    QPixmap m_clipSource;
    QPoint m_clipOffset;
    QTransform m_clipWorld;
    bool m_touchedAll = true;
    struct Touched
    {
        QPointer<const DisplayObject> object;
        const DisplayObject *key; // for the bounds, also once the object is gone
    };
    std::vector<Touched> m_touchedObjects;
    QHash<const DisplayObject *, QRect> m_lastBounds; // of the objects changed in the last frame drawn
};

} // namespace engine::display

#pragma once

#include <QGraphicsEffect>
#include <QImage>
#include <QList>
#include <QTransform>

namespace engine::display {

class DisplayObject;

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

protected:
    QRectF boundingRectFor(const QRectF &rect) const override;
    void draw(QPainter *painter) override;
    void sourceChanged(ChangeFlags flags) override;

private:
    DisplayObject *m_owner;
    QList<QMetaObject::Connection> m_connections;
    quint64 m_version = 0;
    // The last result, reused while the source pixels, the place and the parameters stay.
    qint64 m_cachedKey = 0;
    quint64 m_cachedVersion = ~0ull;
    QTransform m_cachedWorld;
    QImage m_cached;
    QPoint m_cachedOffset;
};

} // namespace engine::display

#pragma once

#include "engine/display/Sprite.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSizeF>

#include <deque>

namespace engine::anim {
class Juggler;
}

namespace engine::display {

class ChildrenItem;

enum class ScrollPolicy
{
    Auto, // scrolls when the content is larger than the viewport
    On,
    Off
};

// A clipped viewport over its children, scrolled by dragging, vertically and horizontally, with
// a kinetic glide after release. A touch that moves more than `dragThreshold` becomes a scroll:
// the container takes it over and the child under it gets a Cancelled phase instead of Ended,
// so no tap happens. width and height set the viewport (they do not rescale).
class ScrollContainer : public Sprite
{
    Q_OBJECT
    Q_PROPERTY(
        double horizontalScrollPosition READ horizontalScrollPosition WRITE setHorizontalScrollPosition)
    Q_PROPERTY(double verticalScrollPosition READ verticalScrollPosition WRITE setVerticalScrollPosition)
public:
    static inline const QString Scroll = QStringLiteral("scroll");

    ScrollContainer(double width, double height, QObject *parent = nullptr);
    ~ScrollContainer() override;

    void setSize(double width, double height);
    void setWidth(double w) override;
    void setHeight(double h) override;
    QSizeF viewportSize() const { return m_viewport; }

    // The scrolled area; empty means the bounds of the children (from the origin).
    QSizeF contentSize() const;
    void setContentSize(const QSizeF &size);

    ScrollPolicy horizontalScrollPolicy() const { return m_hPolicy; }
    void setHorizontalScrollPolicy(ScrollPolicy p) { m_hPolicy = p; }
    ScrollPolicy verticalScrollPolicy() const { return m_vPolicy; }
    void setVerticalScrollPolicy(ScrollPolicy p) { m_vPolicy = p; }
    double dragThreshold() const { return m_threshold; }
    void setDragThreshold(double units) { m_threshold = units; }

    double horizontalScrollPosition() const { return m_scroll.x(); }
    double verticalScrollPosition() const { return m_scroll.y(); }
    void setHorizontalScrollPosition(double x);
    void setVerticalScrollPosition(double y);
    void scrollTo(double x, double y);
    double maxHorizontalScrollPosition() const;
    double maxVerticalScrollPosition() const;
    bool isScrolling() const { return m_dragging || m_gliding; }
    void stopScrolling();

    QTransform childrenTransform() const override;
    QRectF clipRect() const override { return contentRect(); }
    QRectF contentRect() const override { return {QPointF(0, 0), m_viewport}; }
    QRectF boundsWith(const QTransform &toTarget) const override;

protected:
    QGraphicsItem *childItemParent() const override;
    void disposeContent() override;

private:
    bool scrollsX() const;
    bool scrollsY() const;
    void onTouch(Event &event);
    void startGlide();
    void glide(double dt);
    double now() const;
    QPointF clamp(QPointF p) const;

    QSizeF m_viewport;
    QSizeF m_content;
    QPointF m_scroll;
    ScrollPolicy m_hPolicy = ScrollPolicy::Auto, m_vPolicy = ScrollPolicy::Auto;
    double m_threshold = 4;
    ChildrenItem *m_childrenItem;

    int m_touchId = -1;
    QPointF m_touchStart, m_scrollStart;
    bool m_dragging = false;
    struct Sample
    {
        double time;
        QPointF pos;
    };
    std::deque<Sample> m_samples;
    QPointF m_velocity; // units per second
    bool m_gliding = false;
    quint64 m_glideCall = 0;
    QPointer<anim::Juggler> m_juggler;
    QElapsedTimer m_realTime;
};

} // namespace engine::display

#include "engine/movie/MovieShape.h"

#include "engine/display/Sprite.h"

#include <QPainter>

namespace engine::movie {

MovieShape::MovieShape(const ShapeSymbol &shape, QObject *parent)
    : DisplayObject(parent), m_paths(shape.paths)
{
    for (const ShapePath &p : m_paths) {
        QRectF r = p.path.boundingRect();
        if (qAlpha(p.stroke) != 0)
            r.adjust(-p.strokeWidth / 2, -p.strokeWidth / 2, p.strokeWidth / 2, p.strokeWidth / 2);
        m_bounds = m_bounds.isNull() ? r : m_bounds.united(r);
    }
    contentChanged();
}

void MovieShape::paintContent(QPainter *painter) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    for (const ShapePath &p : m_paths) {
        painter->setBrush(qAlpha(p.fill) ? QBrush(QColor::fromRgba(p.fill)) : QBrush(Qt::NoBrush));
        if (qAlpha(p.stroke))
            painter->setPen(
                QPen(QColor::fromRgba(p.stroke), p.strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        else
            painter->setPen(Qt::NoPen);
        painter->drawPath(p.path);
    }
    painter->restore();
}

MovieButton::MovieButton(display::DisplayObject *up, display::DisplayObject *down, QObject *parent)
    : Sprite(parent), m_up(up), m_down(down)
{
    if (m_up)
        addChild(m_up);
    if (m_down && m_down != m_up)
        addChild(m_down);
    show(false);
    addEventListener(display::TouchEvent::Touch, [this](display::Event &e) {
        auto &t = static_cast<display::TouchEvent &>(e);
        if (t.phase() == display::TouchPhase::Began)
            show(true);
        else if (t.phase() == display::TouchPhase::Ended || t.phase() == display::TouchPhase::Cancelled)
            show(false);
    });
}

void MovieButton::show(bool down)
{
    if (m_down && m_down != m_up) {
        m_down->setVisible(down);
        if (m_up)
            m_up->setVisible(!down);
    }
}

} // namespace engine::movie

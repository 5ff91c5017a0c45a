#include "engine/movie/MovieShape.h"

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

} // namespace engine::movie

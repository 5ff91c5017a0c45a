#pragma once

#include "engine/movie/MovieDocument.h"

#include "engine/display/Sprite.h"

namespace engine::movie {

// Filled and stroked vector paths of a movie's shape symbol.
class MovieShape : public display::DisplayObject
{
    Q_OBJECT
public:
    explicit MovieShape(const ShapeSymbol &shape, QObject *parent = nullptr);

    QRectF contentRect() const override { return m_bounds; }
    void paintContent(QPainter *painter) const override;

private:
    QList<ShapePath> m_paths;
    QRectF m_bounds;
};

} // namespace engine::movie

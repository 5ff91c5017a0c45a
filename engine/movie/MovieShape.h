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

// A button symbol: shows its up state, its down state while pressed.
class MovieButton : public display::Sprite
{
    Q_OBJECT
public:
    MovieButton(display::DisplayObject *up, display::DisplayObject *down, QObject *parent = nullptr);

private:
    void show(bool down);

    QPointer<display::DisplayObject> m_up, m_down;
};

} // namespace engine::movie

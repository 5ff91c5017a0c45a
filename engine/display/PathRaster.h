#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QTransform>

#include <vector>

namespace engine::display {

// Fills paths into a picture with anti-aliasing, by adding up each edge's exact share of every
// pixel it crosses. The cost grows with the length of the edges in pixels and the area they
// cover, never with how often they cross: QPainter's own rasterizer takes seconds on a few
// thousand long crossing edges, which a movie file may hold.
class PathRaster
{
public:
    // `target` is ARGB32_Premultiplied and outlives the raster.
    explicit PathRaster(QImage *target);

    // Fills `path` mapped by `transform` (into the target's pixels) with `colour`, over what the
    // target holds.
    void fill(const QPainterPath &path, const QTransform &transform, Qt::FillRule rule, const QColor &colour);
    // Strokes `path` with round caps and joins, `width` wide in the path's units (0: one pixel),
    // as QPainter strokes it with such a pen under `transform`.
    void stroke(const QPainterPath &path, const QTransform &transform, double width, const QColor &colour);

private:
    struct Edge
    {
        double x; // where it crosses the top of the current row (of its first row at first)
        double dxdy;
        double y0, y1; // y0 < y1, both relative to the box
        float dir;     // +1 downwards, -1 upwards
    };

    void fillPolygons(const QList<QPolygonF> &polygons, Qt::FillRule rule, const QColor &colour);
    void addToRow(Edge &e, int row, int width);
    void composeRow(QRgb *pixels, int width, Qt::FillRule rule, QRgb premultiplied);

    QImage *m_target;
    std::vector<Edge> m_edges, m_sorted, m_active;
    std::vector<quint32> m_rowStart;
    std::vector<float> m_cells; // coverage changes along one row, and a spare column
};

} // namespace engine::display

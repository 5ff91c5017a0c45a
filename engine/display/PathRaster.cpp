#include "engine/display/PathRaster.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace engine::display {

namespace {

// x * a / 255 for the four channels of a premultiplied pixel at once.
inline QRgb byteMul(QRgb x, uint a)
{
    uint t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = x + ((x >> 8) & 0xff00ff) + 0x800080;
    x &= 0xff00ff00;
    return x | t;
}

// How far a flattened arc may stray from the true one, in pixels.
constexpr double kArcTolerance = 0.2;
// Points of a stroked line closer than this (pixels) are merged: they add cost, not looks.
constexpr double kMinStep = 0.05;

// The outline of a polyline stroked with round caps and joins, `h` half its width, made of
// loops that a non-zero fill turns into the stroke: each side is offset by h, outer corners go
// round an arc, inner ones meet where the offset lines cross (or, where that point lies off the
// segments, through the corner point: that overlap lies inside and is filled twice, not cut out).
class Stroker
{
public:
    Stroker(double h, double arcStep) : m_h(h), m_arcStep(arcStep), m_cosStep(std::cos(arcStep)) {}

    void add(const QPolygonF &line, bool closed, QList<QPolygonF> &out) const
    {
        if (line.isEmpty())
            return;
        if (line.size() == 1 || (closed && line.size() < 3)) {
            QPolygonF dot;
            arc(line[0], 0, 2 * M_PI, dot);
            out.append(dot);
            return;
        }
        const QPolygonF reversed(line.rbegin(), line.rend());
        if (closed) {
            QPolygonF left, right;
            left.reserve(line.size() * 2);
            right.reserve(line.size() * 2);
            side(line, true, left);
            side(reversed, true, right);
            out.append(left);
            out.append(right);
            return;
        }
        QPolygonF loop;
        loop.reserve(line.size() * 4);
        side(line, false, loop);
        cap(line[line.size() - 1], segment(line[line.size() - 2], line[line.size() - 1]).d, loop);
        side(reversed, false, loop);
        cap(line[0], segment(line[1], line[0]).d, loop);
        out.append(loop);
    }

private:
    struct Segment
    {
        QPointF d; // unit direction
        double length;
    };
    static Segment segment(const QPointF &a, const QPointF &b)
    {
        const QPointF d = b - a;
        const double length = std::sqrt(d.x() * d.x() + d.y() * d.y());
        return {length > 0 ? d / length : QPointF(1, 0), length};
    }
    // The left normal of a direction (y grows downwards, as in pixels).
    static QPointF leftOf(const QPointF &d) { return QPointF(d.y(), -d.x()); }

    // Points around `centre` from angle `from`, turning by `sweep` (radians, in the direction in
    // which angles grow), both ends included.
    void arc(const QPointF &centre, double from, double sweep, QPolygonF &out) const
    {
        const int steps = std::clamp(int(std::ceil(std::abs(sweep) / m_arcStep)), 1, 128);
        // Turned step by step: no sine and cosine per point.
        const double c = std::cos(sweep / steps), s = std::sin(sweep / steps);
        QPointF v(std::cos(from), std::sin(from));
        for (int i = 0; i <= steps; ++i) {
            out.append(centre + m_h * v);
            v = QPointF(v.x() * c - v.y() * s, v.x() * s + v.y() * c);
        }
    }

    // Half a turn round the end of the line, from its left to its right.
    void cap(const QPointF &end, const QPointF &d, QPolygonF &out) const
    {
        const QPointF n = leftOf(d);
        arc(end, std::atan2(n.y(), n.x()), M_PI, out);
    }

    // The left side of the line from its start to its end (closed: round to the start again).
    void side(const QPolygonF &line, bool closed, QPolygonF &out) const
    {
        const qsizetype n = line.size();
        const qsizetype segments = closed ? n : n - 1;
        auto point = [&](qsizetype i) { return line[i < n ? i : i - n]; };
        Segment s = segment(point(0), point(1));
        const qsizetype first = out.size();
        if (closed)
            join(point(0), segment(point(n - 1), point(0)), s, out);
        else
            out.append(point(0) + m_h * leftOf(s.d));
        for (qsizetype i = 1; i < segments; ++i) {
            const Segment next = segment(point(i), point(i + 1));
            join(point(i), s, next, out);
            s = next;
        }
        if (closed)
            out.append(out[first]);
        else
            out.append(point(n - 1) + m_h * leftOf(s.d));
    }

    // The corner at `p` from segment `in` to segment `next`, on the left side.
    void join(const QPointF &p, const Segment &in, const Segment &next, QPolygonF &out) const
    {
        const QPointF na = leftOf(in.d), nb = leftOf(next.d);
        const double cross = in.d.x() * next.d.y() - in.d.y() * next.d.x();
        const double dot = in.d.x() * next.d.x() + in.d.y() * next.d.y();
        if (cross < 0) { // turning left (y down): the left side is the inner one
            // Where the two offset lines meet, when that lies on both: the outline then has no
            // overlap there, so its edge pixels get their exact share.
            const double back = m_h * -cross / (1 + dot); // h tan(turn / 2)
            if (dot > -0.99 && back <= in.length / 2 && back <= next.length / 2) {
                out.append(p + m_h * (na + nb) / (1 + dot));
            } else {
                out.append(p + m_h * na);
                out.append(p);
                out.append(p + m_h * nb);
            }
            return;
        }
        if (dot >= m_cosStep) { // straight on, or a turn that one chord rounds well enough
            out.append(p + m_h * na);
            out.append(p + m_h * nb);
            return;
        }
        // Outer corner: round it from the one normal to the other, the way angles grow.
        arc(p, std::atan2(na.y(), na.x()), std::atan2(cross, dot), out);
    }

    double m_h;
    double m_arcStep;
    double m_cosStep;
};

// The path as polygons in pixels. Qt flattens curves to half a pixel; flattened at four times the
// size and scaled back, they keep to an eighth, as round as QPainter draws them.
QList<QPolygonF> flattened(const QPainterPath &path, const QTransform &transform)
{
    constexpr double finer = 4;
    QList<QPolygonF> polygons = path.toSubpathPolygons(transform * QTransform::fromScale(finer, finer));
    for (QPolygonF &polygon : polygons)
        for (QPointF &p : polygon)
            p /= finer;
    return polygons;
}

} // namespace

PathRaster::PathRaster(QImage *target) : m_target(target) {}

void PathRaster::fill(const QPainterPath &path, const QTransform &transform, Qt::FillRule rule,
                      const QColor &colour)
{
    if (!m_target || m_target->isNull() || colour.alpha() == 0)
        return;
    fillPolygons(flattened(path, transform), rule, colour);
}

void PathRaster::stroke(const QPainterPath &path, const QTransform &transform, double width,
                        const QColor &colour)
{
    if (!m_target || m_target->isNull() || colour.alpha() == 0 || !transform.isAffine())
        return;
    bool invertible = false;
    const QTransform back = transform.inverted(&invertible);
    const double scale = std::sqrt(std::abs(transform.determinant()));
    if (!invertible || !(scale > 0))
        return;
    // Flattened in pixels. An even scale strokes there; an uneven one strokes in the path's own
    // units and maps the outline back, so that the pen becomes an ellipse, as QPainter draws it.
    const bool even =
        qFuzzyCompare(transform.m11(), transform.m22()) && qFuzzyCompare(transform.m12(), -transform.m21());
    const bool mirrored =
        qFuzzyCompare(transform.m11(), -transform.m22()) && qFuzzyCompare(transform.m12(), transform.m21());
    const bool inPixels = even || mirrored;
    const double h = (width > 0 ? width / 2 : 0.5 / scale) * (inPixels ? scale : 1);
    const double tolerance = std::min(kArcTolerance / (inPixels ? 1 : scale), h / 2);
    const Stroker stroker(h, 2 * std::acos(1 - tolerance / h));
    QList<QPolygonF> outline;
    const QList<QPolygonF> lines = flattened(path, transform);
    for (const QPolygonF &pixels : lines) {
        if (pixels.size() < 2)
            continue; // a lone move draws nothing
        const bool closed = pixels.size() > 2 && pixels.first() == pixels.last();
        QPolygonF line;
        line.reserve(pixels.size());
        QPointF last;
        for (qsizetype i = 0; i < pixels.size() - (closed ? 1 : 0); ++i) {
            const QPointF &p = pixels[i];
            if (!line.isEmpty() && std::abs(p.x() - last.x()) + std::abs(p.y() - last.y()) < kMinStep)
                continue;
            last = p;
            line.append(inPixels ? p : back.map(p));
        }
        stroker.add(line, closed, outline);
    }
    if (!inPixels) {
        for (QPolygonF &loop : outline)
            loop = transform.map(loop);
    }
    fillPolygons(outline, Qt::WindingFill, colour);
}

void PathRaster::fillPolygons(const QList<QPolygonF> &polygons, Qt::FillRule rule, const QColor &colour)
{
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const QPolygonF &polygon : polygons) {
        for (const QPointF &p : polygon) {
            minX = std::min(minX, p.x());
            maxX = std::max(maxX, p.x());
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, p.y());
        }
    }
    if (!(minX <= maxX && minY <= maxY))
        return;
    // Only the part of the box inside the target is worked on.
    const int left = int(std::clamp(std::floor(minX), 0.0, double(m_target->width())));
    const int top = int(std::clamp(std::floor(minY), 0.0, double(m_target->height())));
    const int right = int(std::clamp(std::ceil(maxX), 0.0, double(m_target->width())));
    const int bottom = int(std::clamp(std::ceil(maxY), 0.0, double(m_target->height())));
    const int width = right - left, height = bottom - top;
    if (width <= 0 || height <= 0)
        return;

    // The edges, by the first row they touch (a fill closes every subpath).
    m_edges.clear();
    m_rowStart.assign(size_t(height) + 1, 0);
    for (const QPolygonF &polygon : polygons) {
        const qsizetype n = polygon.size();
        if (n < 2)
            continue;
        for (qsizetype i = 0; i < n; ++i) {
            const QPointF &a = polygon[i];
            const QPointF &b = polygon[i + 1 < n ? i + 1 : 0];
            double x0 = a.x() - left, y0 = a.y() - top, x1 = b.x() - left, y1 = b.y() - top;
            if (y0 == y1 || !std::isfinite(x0 + y0 + x1 + y1))
                continue; // flat, or not a place at all
            float dir = 1;
            if (y0 > y1) {
                std::swap(x0, x1);
                std::swap(y0, y1);
                dir = -1;
            }
            if (y1 <= 0 || y0 >= height)
                continue;
            const double dxdy = (x1 - x0) / (y1 - y0);
            if (y0 < 0) {
                x0 -= y0 * dxdy;
                y0 = 0;
            }
            m_edges.push_back(Edge{x0, dxdy, y0, y1, dir});
            ++m_rowStart[size_t(y0) + 1];
        }
    }
    for (size_t r = 1; r < m_rowStart.size(); ++r)
        m_rowStart[r] += m_rowStart[r - 1];
    m_sorted.resize(m_edges.size());
    {
        std::vector<quint32> next(m_rowStart.begin(), m_rowStart.end() - 1);
        for (const Edge &e : m_edges)
            m_sorted[next[size_t(e.y0)]++] = e;
    }

    // Row by row: the edges that cross it add their share to one row of cells, which is then
    // summed into coverage and painted. One row stays in the cache however the edges run.
    const QRgb premultiplied = colour.rgba64().premultiplied().toArgb32();
    m_cells.assign(size_t(width) + 2, 0.0f);
    m_active.clear();
    for (int row = 0; row < height; ++row) {
        for (quint32 k = m_rowStart[size_t(row)]; k < m_rowStart[size_t(row) + 1]; ++k)
            m_active.push_back(m_sorted[k]);
        if (m_active.empty())
            continue;
        for (size_t k = 0; k < m_active.size();) {
            Edge &e = m_active[k];
            addToRow(e, row, width);
            if (e.y1 <= row + 1) {
                e = m_active.back();
                m_active.pop_back();
            } else {
                ++k;
            }
        }
        composeRow(reinterpret_cast<QRgb *>(m_target->scanLine(top + row)) + left, width, rule,
                   premultiplied);
    }
}

// Adds the signed area that the edge leaves to the right of it within the row, cell by cell, and
// what it covers from there to the end of the row as one change in the next cell.
void PathRaster::addToRow(Edge &e, int row, int width)
{
    const double top = e.y0 > row ? e.y0 : row;
    const double bottom = e.y1 < row + 1 ? e.y1 : row + 1;
    const double dy = bottom - top;
    const double xNext = e.x + e.dxdy * dy;
    const float d = float(dy) * e.dir;
    // Outside the box only the winding counts: what lies left of it covers from its edge on.
    const double w = width;
    double a = e.x < xNext ? e.x : xNext;
    double b = e.x < xNext ? xNext : e.x;
    e.x = xNext;
    a = a < 0 ? 0 : (a > w ? w : a);
    b = b < 0 ? 0 : (b > w ? w : b);
    float *cells = m_cells.data();
    // Both are at least 0 here, so truncation is floor (and cheaper than calling it).
    const int ai = int(a);
    const int bi = int(b) + (double(int(b)) < b ? 1 : 0);
    if (bi <= ai + 1) {
        const float mid = float(0.5 * (a + b) - ai);
        cells[ai] += d - d * mid;
        cells[ai + 1] += d * mid;
        return;
    }
    const float s = float(1.0 / (b - a));
    const float af = float(a - ai);
    const float a0 = 0.5f * s * (1 - af) * (1 - af);
    const float bf = float(b - bi + 1);
    const float am = 0.5f * s * bf * bf;
    cells[ai] += d * a0;
    if (bi == ai + 2) {
        cells[ai + 1] += d * (1 - a0 - am);
    } else {
        const float a1 = s * (1.5f - af);
        cells[ai + 1] += d * (a1 - a0);
        const float step = d * s;
        for (int xi = ai + 2; xi < bi - 1; ++xi)
            cells[xi] += step;
        const float a2 = a1 + float(bi - ai - 3) * s;
        cells[bi - 1] += d * (1 - a2 - am);
    }
    cells[bi] += d * am;
}

void PathRaster::composeRow(QRgb *pixels, int width, Qt::FillRule rule, QRgb premultiplied)
{
    float *cells = m_cells.data();
    float winding = 0;
    for (int x = 0; x < width; ++x) {
        winding += cells[x];
        cells[x] = 0;
        float cover = std::abs(winding);
        if (cover > 1) {
            if (rule == Qt::OddEvenFill) {
                cover -= 2 * std::floor(cover / 2);
                if (cover > 1)
                    cover = 2 - cover;
            } else {
                cover = 1;
            }
        }
        const uint alpha = uint(cover * 255 + 0.5f);
        if (alpha == 0)
            continue;
        const QRgb source = alpha >= 255 ? premultiplied : byteMul(premultiplied, alpha);
        const uint sourceAlpha = qAlpha(source);
        pixels[x] = sourceAlpha == 255 ? source : source + byteMul(pixels[x], 255 - sourceAlpha);
    }
    cells[width] = 0;
    cells[width + 1] = 0;
}

} // namespace engine::display

#include "engine/display/Scale9Image.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace engine::display {

Scale9Image::Scale9Image(TexturePtr texture, const QRectF &grid, QObject *parent)
    : DisplayObject(parent), m_texture(std::move(texture)), m_grid(grid)
{
    if (m_texture) {
        m_w = m_texture->width();
        m_h = m_texture->height();
    }
    contentChanged();
}

void Scale9Image::setTexture(TexturePtr texture)
{
    m_texture = std::move(texture);
    contentChanged();
}

void Scale9Image::setScale9Grid(const QRectF &grid)
{
    m_grid = grid;
    contentChanged();
}

void Scale9Image::setSize(double width, double height)
{
    m_w = std::max(0.0, width);
    m_h = std::max(0.0, height);
    contentChanged();
}

void Scale9Image::setWidth(double w)
{
    setSize(scaleX() != 0 ? w / std::abs(scaleX()) : w, m_h);
}

void Scale9Image::setHeight(double h)
{
    setSize(m_w, scaleY() != 0 ? h / std::abs(scaleY()) : h);
}

void Scale9Image::paintContent(QPainter *painter) const
{
    if (!m_texture || m_texture->isDisposed() || m_w <= 0 || m_h <= 0)
        return;
    const double tw = m_texture->width(), th = m_texture->height();
    // Source columns and rows in the texture, target ones in the box. A box smaller than the
    // corners squeezes the corners proportionally.
    double left = m_grid.left(), right = tw - m_grid.right(), top = m_grid.top(),
           bottom = th - m_grid.bottom();
    double kx = (left + right) > m_w ? m_w / (left + right) : 1.0;
    double ky = (top + bottom) > m_h ? m_h / (top + bottom) : 1.0;
    const double sx[4] = {0, m_grid.left(), m_grid.right(), tw};
    const double sy[4] = {0, m_grid.top(), m_grid.bottom(), th};
    double dx[4] = {0, left * kx, m_w - right * kx, m_w};
    double dy[4] = {0, top * ky, m_h - bottom * ky, m_h};
    // Where two slices meet on a fraction of a device pixel, each covers that pixel only in part
    // and the background shows through as a line: the inner edges go to whole device pixels.
    const QTransform &world = painter->worldTransform();
    if (world.type() <= QTransform::TxScale && world.m11() > 0 && world.m22() > 0) {
        for (int i = 1; i < 3; ++i) {
            dx[i] = (std::round(dx[i] * world.m11() + world.dx()) - world.dx()) / world.m11();
            dy[i] = (std::round(dy[i] * world.m22() + world.dy()) - world.dy()) / world.m22();
        }
        dx[2] = std::max(dx[2], dx[1]);
        dy[2] = std::max(dy[2], dy[1]);
    }
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const QRectF src(sx[c], sy[r], sx[c + 1] - sx[c], sy[r + 1] - sy[r]);
            const QRectF dst(dx[c], dy[r], dx[c + 1] - dx[c], dy[r + 1] - dy[r]);
            m_texture->drawPart(painter, dst, src, true);
        }
}

void Scale9Image::disposeContent()
{
    if (m_ownsTexture && m_texture)
        m_texture->dispose();
    m_texture.reset();
    contentChanged();
}

} // namespace engine::display

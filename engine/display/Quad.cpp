/*
 * Paints a solid rectangle from its local origin, turns negative sizes into zero and reports each
 * change of colour or size through contentChanged().
 */
#include "engine/display/Quad.h"

#include <QPainter>

namespace engine::display {

Quad::Quad(double width, double height, const QColor &color, QObject *parent)
    : DisplayObject(parent), m_w(std::max(0.0, width)), m_h(std::max(0.0, height)), m_color(color)
{
    contentChanged();
}

void Quad::setColor(const QColor &color)
{
    m_color = color;
    contentChanged();
}

void Quad::setSize(double width, double height)
{
    m_w = std::max(0.0, width);
    m_h = std::max(0.0, height);
    contentChanged();
}

void Quad::paintContent(QPainter *painter) const
{
    painter->fillRect(contentRect(), m_color);
}

std::optional<QRectF> Quad::opaqueRect() const
{
    // Even alpha 254 lets the background through, so only full opacity counts.
    if (m_color.alpha() != 255)
        return std::nullopt;
    return contentRect();
}

} // namespace engine::display

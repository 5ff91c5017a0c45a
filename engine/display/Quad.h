#pragma once

#include "engine/display/DisplayObject.h"

#include <QColor>

namespace engine::display {

// A filled rectangle.
class Quad : public DisplayObject
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
public:
    Quad(double width, double height, const QColor &color = Qt::white, QObject *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    // Changes the rectangle itself (width and height rescale, as for every object).
    void setSize(double width, double height);

    QRectF contentRect() const override { return {0, 0, m_w, m_h}; }
    std::optional<QRectF> opaqueRect() const override;
    void paintContent(QPainter *painter) const override;

private:
    double m_w, m_h;
    QColor m_color;
};

} // namespace engine::display

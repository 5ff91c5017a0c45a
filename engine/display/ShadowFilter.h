#pragma once

#include "engine/display/Filter.h"

#include <QColor>
#include <QPoint>

namespace engine::display {

// What a glow and a drop shadow share: a blurred, coloured copy of the opaque parts drawn behind
// them. blur is the reach in stage pixels; strength multiplies the copy's alpha.
class ShadowFilter : public Filter
{
    Q_OBJECT
    Q_PROPERTY(double alpha READ alpha WRITE setAlpha)
    Q_PROPERTY(double blur READ blur WRITE setBlur)
    Q_PROPERTY(double strength READ strength WRITE setStrength)
    Q_PROPERTY(QColor color READ color WRITE setColor)
public:
    QColor color() const { return m_color; }
    void setColor(const QColor &c);
    double alpha() const { return m_alpha; }
    void setAlpha(double a);
    double blur() const { return m_blur; }
    void setBlur(double b);
    double strength() const { return m_strength; }
    void setStrength(double s);

protected:
    ShadowFilter(const QColor &color, double alpha, double blur, double strength, QObject *parent);

    // Room for the blur alone, in device pixels on every side.
    double blurPadding(double scale) const;
    // Draws the blurred copy behind the image, moved by `offset` device pixels.
    void applyShadow(QImage &image, double scale, QPoint offset) const;

private:
    QColor m_color;
    double m_alpha, m_blur, m_strength;
};

} // namespace engine::display

#pragma once

#include "engine/display/Filter.h"

#include <QColor>

namespace engine::display {

// A coloured halo around the opaque parts. blur is the reach in stage pixels; strength
// multiplies the halo's alpha.
class GlowFilter : public Filter
{
    Q_OBJECT
    Q_PROPERTY(double alpha READ alpha WRITE setAlpha)
    Q_PROPERTY(double blur READ blur WRITE setBlur)
    Q_PROPERTY(double strength READ strength WRITE setStrength)
    Q_PROPERTY(QColor color READ color WRITE setColor)
public:
    explicit GlowFilter(const QColor &color = Qt::yellow, double alpha = 1.0, double blur = 6,
                        double strength = 2, QObject *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &c);
    double alpha() const { return m_alpha; }
    void setAlpha(double a);
    double blur() const { return m_blur; }
    void setBlur(double b);
    double strength() const { return m_strength; }
    void setStrength(double s);

    QMarginsF padding(double scale) const override;
    void apply(QImage &image, double scale) const override;

private:
    QColor m_color;
    double m_alpha, m_blur, m_strength;
};

} // namespace engine::display

#pragma once

#include "engine/display/Filter.h"

namespace engine::display {

// A gaussian-like blur. blurX and blurY are the reach of the blur in stage pixels.
class BlurFilter : public Filter
{
    Q_OBJECT
    Q_PROPERTY(double blurX READ blurX WRITE setBlurX)
    Q_PROPERTY(double blurY READ blurY WRITE setBlurY)
public:
    explicit BlurFilter(double blurX = 4, double blurY = 4, QObject *parent = nullptr);

    double blurX() const { return m_blurX; }
    double blurY() const { return m_blurY; }
    void setBlurX(double v);
    void setBlurY(double v);
    void setBlur(double x, double y);

    QMarginsF padding(double scale) const override;
    void apply(QImage &image, double scale) const override;
    // Up to a quarter: the blur keeps a radius of at least one pixel there, and a larger step
    // back up would show.
    int reduction(double scale) const override;

private:
    double m_blurX, m_blurY;
};

} // namespace engine::display

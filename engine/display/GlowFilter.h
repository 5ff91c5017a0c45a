#pragma once

#include "engine/display/ShadowFilter.h"

namespace engine::display {

// A coloured halo around the opaque parts.
class GlowFilter : public ShadowFilter
{
    Q_OBJECT
public:
    explicit GlowFilter(const QColor &color = Qt::yellow, double alpha = 1.0, double blur = 6,
                        double strength = 2, QObject *parent = nullptr);

    QMarginsF padding(double scale) const override;
    void apply(QImage &image, double scale) const override;
};

} // namespace engine::display

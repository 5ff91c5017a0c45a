#pragma once

#include <QObject>

// Our own anti-aliased fill and stroke: as close to the true coverage as QPainter comes.
class TestPathRaster : public QObject
{
    Q_OBJECT
private slots:
    void wholePixelRectangleIsExact();
    void matchesSupersampledOutline_data();
    void matchesSupersampledOutline();
    void hairlineIsOnePixelWide();
    void drawsOverWhatIsThere();
};

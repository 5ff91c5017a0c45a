#pragma once

#include "engine/display/Filter.h"

#include <QColor>

#include <array>

namespace engine::display {

// A 4×5 colour matrix, row by row (red, green, blue, alpha rows; the fifth column is an offset
// from 0 to 255), applied to unpremultiplied colours.
using ColorMatrix = std::array<float, 20>;

// Colour adjustments as one matrix: a base matrix, then brightness, contrast, saturation, hue
// and tint. The adjustments run from -1 to 1 (saturation -1 is grey) and are tweenable.
class ColorMatrixFilter : public Filter
{
    Q_OBJECT
    Q_PROPERTY(double brightness READ brightness WRITE setBrightness)
    Q_PROPERTY(double contrast READ contrast WRITE setContrast)
    Q_PROPERTY(double saturation READ saturation WRITE setSaturation)
    Q_PROPERTY(double hue READ hue WRITE setHue)
    Q_PROPERTY(double tintAmount READ tintAmount WRITE setTintAmount)
public:
    explicit ColorMatrixFilter(QObject *parent = nullptr);
    explicit ColorMatrixFilter(const ColorMatrix &matrix, QObject *parent = nullptr);

    static ColorMatrix identity();
    // b applied after a.
    static ColorMatrix concat(const ColorMatrix &a, const ColorMatrix &b);
    static ColorMatrix saturationMatrix(double saturation);
    static ColorMatrix brightnessMatrix(double brightness);
    static ColorMatrix contrastMatrix(double contrast);
    static ColorMatrix hueMatrix(double hue);
    static ColorMatrix tintMatrix(const QColor &color, double amount);

    ColorMatrix baseMatrix() const { return m_base; }
    void setBaseMatrix(const ColorMatrix &m);
    double brightness() const { return m_brightness; }
    void setBrightness(double v);
    double contrast() const { return m_contrast; }
    void setContrast(double v);
    double saturation() const { return m_saturation; }
    void setSaturation(double v);
    double hue() const { return m_hue; }
    void setHue(double v);
    QColor tintColor() const { return m_tintColor; }
    double tintAmount() const { return m_tintAmount; }
    void setTint(const QColor &color, double amount = 1.0);
    void setTintAmount(double amount);
    void reset();

    // The combined matrix.
    ColorMatrix matrix() const;
    // One unpremultiplied colour through the matrix.
    static QRgb transform(const ColorMatrix &m, QRgb color);

    void apply(QImage &image, double scale) const override;

private:
    ColorMatrix m_base;
    double m_brightness = 0, m_contrast = 0, m_saturation = 0, m_hue = 0, m_tintAmount = 0;
    QColor m_tintColor = Qt::white;
};

} // namespace engine::display

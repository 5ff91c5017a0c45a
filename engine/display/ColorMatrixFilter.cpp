/*
 * Recolours an image with a matrix of four rows (red, green, blue, alpha) and five columns, the
 * last being an offset in units of 0 to 255. The adjustments are kept as separate numbers beside a
 * base matrix; matrix() combines them anew on each call, and apply() runs the result over the
 * pixels. The static builders can also be used on their own. The setters emit changed() after
 * storing their value.
 */
#include "engine/display/ColorMatrixFilter.h"

#include <cmath>

namespace engine::display {

namespace {
constexpr double kLumaR = 0.299, kLumaG = 0.587, kLumaB = 0.114;

float clampUnit(double v)
{
    return float(std::clamp(v, -1.0, 1.0));
}
} // namespace

ColorMatrixFilter::ColorMatrixFilter(QObject *parent) : Filter(parent), m_base(identity()) {}

ColorMatrixFilter::ColorMatrixFilter(const ColorMatrix &matrix, QObject *parent)
    : Filter(parent), m_base(matrix)
{}

ColorMatrix ColorMatrixFilter::identity()
{
    return {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
}

// Gives the matrix that applies `a` first and then `b`, so the order of arguments matters.
// Brightness 0.2 (offset 51) followed by contrast 0.5 (factor 1.5, offset -64) gives the offset
// 1.5 * 51 - 64 = 12.5; the other way round it would be -64 + 51 = -13.
ColorMatrix ColorMatrixFilter::concat(const ColorMatrix &a, const ColorMatrix &b)
{
    ColorMatrix out{};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            // The offset column of `b` is added as it is, because it does not depend on the input
            // colour.
            double v = col == 4 ? b[row * 5 + 4] : 0.0;
            for (int k = 0; k < 4; ++k)
                v += double(b[row * 5 + k]) * a[k * 5 + col];
            out[row * 5 + col] = float(v);
        }
    }
    return out;
}

ColorMatrix ColorMatrixFilter::saturationMatrix(double saturation)
{
    // The factor runs from 0 to 2. At 0 all three colour rows hold the luma weights and the result
    // is grey; at 1 the matrix is the identity. Each colour row sums to 1, so greys keep their
    // value.
    const double s = clampUnit(saturation) + 1.0;
    const double inv = 1.0 - s;
    const float r = float(inv * kLumaR), g = float(inv * kLumaG), b = float(inv * kLumaB);
    return {float(r + s), g, b, 0, 0, r, float(g + s), b, 0, 0, r, g, float(b + s), 0, 0, 0, 0, 0, 1, 0};
}

ColorMatrix ColorMatrixFilter::brightnessMatrix(double brightness)
{
    const float o = float(clampUnit(brightness) * 255.0);
    return {1, 0, 0, 0, o, 0, 1, 0, 0, o, 0, 0, 1, 0, o, 0, 0, 0, 1, 0};
}

ColorMatrix ColorMatrixFilter::contrastMatrix(double contrast)
{
    const double s = clampUnit(contrast) + 1.0;
    // The offset keeps 128 fixed: with factor 2 it is -128, so 128 stays 128, 150 becomes 172, and
    // 200 gives 272, which transform() clamps to 255.
    const float o = float(128.0 * (1.0 - s));
    const float f = float(s);
    return {f, 0, 0, 0, o, 0, f, 0, 0, o, 0, 0, f, 0, o, 0, 0, 0, 1, 0};
}

// Rotation of the hue around the grey axis; -1 and 1 are half a turn.
ColorMatrix ColorMatrixFilter::hueMatrix(double hue)
{
    const double a = clampUnit(hue) * M_PI;
    const double c = std::cos(a), s = std::sin(a);
    // In each colour row the cosine terms and the sine terms sum to zero, which leaves the luma
    // weights with their sum of 1. Greys therefore do not change, and changed constants have to
    // keep these sums. An angle of 0 gives the identity.
    return {float(kLumaR + c * (1 - kLumaR) + s * -kLumaR),
            float(kLumaG + c * -kLumaG + s * -kLumaG),
            float(kLumaB + c * -kLumaB + s * (1 - kLumaB)),
            0,
            0,
            float(kLumaR + c * -kLumaR + s * 0.143),
            float(kLumaG + c * (1 - kLumaG) + s * 0.140),
            float(kLumaB + c * -kLumaB + s * -0.283),
            0,
            0,
            float(kLumaR + c * -kLumaR + s * -(1 - kLumaR)),
            float(kLumaG + c * -kLumaG + s * kLumaG),
            float(kLumaB + c * (1 - kLumaB) + s * kLumaB),
            0,
            0,
            0,
            0,
            0,
            1,
            0};
}

ColorMatrix ColorMatrixFilter::tintMatrix(const QColor &color, double amount)
{
    const double t = std::clamp(amount, 0.0, 1.0);
    const double q = 1.0 - t;
    const double r = color.redF() * t, g = color.greenF() * t, b = color.blueF() * t;
    // Mixes the original colour, weighted q, with its luma painted in the tint colour. Red at
    // amount 0.5 turns pure green (0, 255, 0) into about (75, 128, 0). The alpha of the tint
    // colour is not used.
    return {float(q + r * kLumaR),
            float(r * kLumaG),
            float(r * kLumaB),
            0,
            0,
            float(g * kLumaR),
            float(q + g * kLumaG),
            float(g * kLumaB),
            0,
            0,
            float(b * kLumaR),
            float(b * kLumaG),
            float(q + b * kLumaB),
            0,
            0,
            0,
            0,
            0,
            1,
            0};
}

void ColorMatrixFilter::setBaseMatrix(const ColorMatrix &m)
{
    m_base = m;
    emit changed();
}

void ColorMatrixFilter::setBrightness(double v)
{
    m_brightness = clampUnit(v);
    emit changed();
}

void ColorMatrixFilter::setContrast(double v)
{
    m_contrast = clampUnit(v);
    emit changed();
}

void ColorMatrixFilter::setSaturation(double v)
{
    m_saturation = clampUnit(v);
    emit changed();
}

void ColorMatrixFilter::setHue(double v)
{
    m_hue = clampUnit(v);
    emit changed();
}

void ColorMatrixFilter::setTint(const QColor &color, double amount)
{
    m_tintColor = color;
    m_tintAmount = std::clamp(amount, 0.0, 1.0);
    emit changed();
}

void ColorMatrixFilter::setTintAmount(double amount)
{
    m_tintAmount = std::clamp(amount, 0.0, 1.0);
    emit changed();
}

void ColorMatrixFilter::reset()
{
    m_base = identity();
    // The tint colour is kept but has no effect at amount 0; a later setTintAmount() brings it
    // back.
    m_brightness = m_contrast = m_saturation = m_hue = m_tintAmount = 0;
    emit changed();
}

ColorMatrix ColorMatrixFilter::matrix() const
{
    // The order is fixed whatever the order of the setter calls: base, brightness, contrast,
    // saturation, hue, tint. Adjustments at 0 are skipped, so with all of them at 0 the base
    // matrix comes back exactly, which the identity test in apply() relies on.
    ColorMatrix m = m_base;
    if (m_brightness != 0)
        m = concat(m, brightnessMatrix(m_brightness));
    if (m_contrast != 0)
        m = concat(m, contrastMatrix(m_contrast));
    if (m_saturation != 0)
        m = concat(m, saturationMatrix(m_saturation));
    if (m_hue != 0)
        m = concat(m, hueMatrix(m_hue));
    if (m_tintAmount != 0)
        m = concat(m, tintMatrix(m_tintColor, m_tintAmount));
    return m;
}

// Expects a colour that is not premultiplied. Rounding and clamping come last, so sums inside a
// row may pass 0 to 255 on the way.
QRgb ColorMatrixFilter::transform(const ColorMatrix &m, QRgb c)
{
    const float in[4] = {float(qRed(c)), float(qGreen(c)), float(qBlue(c)), float(qAlpha(c))};
    int out[4];
    for (int row = 0; row < 4; ++row) {
        const float *r = m.data() + row * 5;
        const float v = r[0] * in[0] + r[1] * in[1] + r[2] * in[2] + r[3] * in[3] + r[4];
        out[row] = std::clamp(int(std::lround(v)), 0, 255);
    }
    return qRgba(out[0], out[1], out[2], out[3]);
}

void ColorMatrixFilter::apply(QImage &image, double) const
{
    const ColorMatrix m = matrix();
    // Leaves the image as it is, its format included.
    if (m == identity())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // An offset on alpha would light up transparent pixels; keep transparent ones as they are
    // unless the alpha row adds something.
    const bool alphaOffset = m[19] > 0;
    for (int y = 0; y < image.height(); ++y) {
        auto *p = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(p[x]) == 0 && !alphaOffset)
                continue;
            // The matrix is meant for straight colours: in premultiplied form, a half-transparent
            // red is stored as about 128 and an offset would weigh too much. The result is
            // multiplied by its new alpha, which the matrix may have changed.
            p[x] = qPremultiply(transform(m, qUnpremultiply(p[x])));
        }
    }
}

} // namespace engine::display

/*
 * Makes plain textures for display tests and compares rendered pixels with a tolerance.
 */
#pragma once

#include "engine/display/Texture.h"

#include <QColor>
#include <QImage>

// A texture of one colour.
inline engine::display::TexturePtr solidTexture(int w, int h, const QColor &color, double resolution = 1.0)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(color);
    return engine::display::Texture::fromImage(img, resolution);
}

// Channels of a pixel as a comparable value.
inline QColor pixel(const QImage &image, int x, int y)
{
    // fromRgba() keeps the alpha channel, which the QColor constructor taking a QRgb ignores.
    return QColor::fromRgba(image.pixel(x, y));
}

// Compares channel by channel, limit included: 200 and 208 are near, 200 and 209 are not.
inline bool near(const QColor &a, const QColor &b, int tolerance = 8)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

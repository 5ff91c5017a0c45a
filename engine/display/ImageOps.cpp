#include "engine/display/ImageOps.h"

#include <QPainter>

#include <cmath>
#include <vector>

namespace engine::display::imageops {

int blurRadius(double reach)
{
    if (reach <= 0.5)
        return 0;
    const double sigma = reach / 2.0;
    const double w = std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0);
    return std::max(1, int(std::lround((w - 1.0) / 2.0)));
}

namespace {

// One box pass along a line of `n` pixels with stride `step` (in pixels).
void boxLine(quint32 *line, int n, int step, int r, std::vector<quint32> &tmp)
{
    tmp.resize(n);
    for (int i = 0; i < n; ++i)
        tmp[i] = line[i * step];
    const int div = 2 * r + 1;
    int sa = 0, sr = 0, sg = 0, sb = 0;
    auto add = [&](quint32 p, int sign) {
        sa += sign * int(qAlpha(p));
        sr += sign * int(qRed(p));
        sg += sign * int(qGreen(p));
        sb += sign * int(qBlue(p));
    };
    // Pixels beyond the edges count as transparent (the image is padded).
    for (int i = 0; i <= r && i < n; ++i)
        add(tmp[i], 1);
    for (int i = 0; i < n; ++i) {
        line[i * step] = qRgba(int(sr / div), int(sg / div), int(sb / div), int(sa / div));
        const int in = i + r + 1, out = i - r;
        if (in < n)
            add(tmp[in], 1);
        if (out >= 0)
            add(tmp[out], -1);
    }
}

} // namespace

void blur(QImage &image, int rx, int ry)
{
    if (image.isNull() || (rx <= 0 && ry <= 0))
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width(), h = image.height();
    const int stride = int(image.bytesPerLine() / 4);
    auto *bits = reinterpret_cast<quint32 *>(image.bits());
    std::vector<quint32> tmp;
    for (int pass = 0; pass < 3; ++pass) {
        if (rx > 0)
            for (int y = 0; y < h; ++y)
                boxLine(bits + y * stride, w, 1, rx, tmp);
        if (ry > 0)
            for (int x = 0; x < w; ++x)
                boxLine(bits + x, h, stride, ry, tmp);
    }
}

void shadowBehind(QImage &image, const QColor &color, double opacity, int rx, int ry, double strength,
                  QPoint offset)
{
    if (image.isNull())
        return;
    QImage shadow(image.size(), QImage::Format_ARGB32_Premultiplied);
    const int w = image.width(), h = image.height();
    const QRgb c = color.rgb();
    for (int y = 0; y < h; ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        auto *dst = reinterpret_cast<QRgb *>(shadow.scanLine(y));
        for (int x = 0; x < w; ++x)
            dst[x] = qRgba(0, 0, 0, qAlpha(src[x]));
    }
    blur(shadow, rx, ry);
    const double k = std::max(0.0, strength) * std::clamp(opacity, 0.0, 1.0);
    for (int y = 0; y < h; ++y) {
        auto *p = reinterpret_cast<QRgb *>(shadow.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int a = std::min(255, int(qAlpha(p[x]) * k + 0.5));
            p[x] = qPremultiply(qRgba(qRed(c), qGreen(c), qBlue(c), a));
        }
    }
    QImage out(image.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    {
        QPainter painter(&out);
        painter.drawImage(offset, shadow);
        painter.drawImage(0, 0, image);
    }
    image = out;
}

} // namespace engine::display::imageops

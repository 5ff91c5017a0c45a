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

// Fixed-point reciprocal of the box size, so that each pixel costs a multiply, not a divide.
struct Divider
{
    explicit Divider(int r) : mul((1u << 24) / unsigned(2 * r + 1)) {}
    quint32 operator()(quint32 sum) const { return quint32((quint64(sum) * mul + (1u << 23)) >> 24); }
    quint32 mul;
};

// One horizontal box pass over every row. Pixels beyond the edges count as transparent.
void boxRows(quint32 *bits, int w, int h, int stride, int r)
{
    const Divider div(r);
    std::vector<quint32> line(w);
    for (int y = 0; y < h; ++y) {
        quint32 *row = bits + qsizetype(y) * stride;
        std::copy(row, row + w, line.begin());
        quint32 sa = 0, sr = 0, sg = 0, sb = 0;
        for (int i = 0; i <= r && i < w; ++i) {
            sa += qAlpha(line[i]);
            sr += qRed(line[i]);
            sg += qGreen(line[i]);
            sb += qBlue(line[i]);
        }
        for (int x = 0; x < w; ++x) {
            row[x] = qRgba(int(div(sr)), int(div(sg)), int(div(sb)), int(div(sa)));
            const int in = x + r + 1, out = x - r;
            if (in < w) {
                sa += qAlpha(line[in]);
                sr += qRed(line[in]);
                sg += qGreen(line[in]);
                sb += qBlue(line[in]);
            }
            if (out >= 0) {
                sa -= qAlpha(line[out]);
                sr -= qRed(line[out]);
                sg -= qGreen(line[out]);
                sb -= qBlue(line[out]);
            }
        }
    }
}

// One vertical box pass, row by row with a running sum per column (memory is read in order).
void boxColumns(quint32 *bits, int w, int h, int stride, int r)
{
    const Divider div(r);
    std::vector<quint32> src(qsizetype(w) * h);
    for (int y = 0; y < h; ++y)
        std::copy(bits + qsizetype(y) * stride, bits + qsizetype(y) * stride + w,
                  src.begin() + qsizetype(y) * w);
    std::vector<quint32> sums(qsizetype(w) * 4, 0);
    auto add = [&](int y, int sign) {
        const quint32 *row = src.data() + qsizetype(y) * w;
        quint32 *s = sums.data();
        for (int x = 0; x < w; ++x, s += 4) {
            const quint32 p = row[x];
            s[0] += quint32(sign) * qAlpha(p);
            s[1] += quint32(sign) * qRed(p);
            s[2] += quint32(sign) * qGreen(p);
            s[3] += quint32(sign) * qBlue(p);
        }
    };
    for (int i = 0; i <= r && i < h; ++i)
        add(i, 1);
    for (int y = 0; y < h; ++y) {
        quint32 *row = bits + qsizetype(y) * stride;
        const quint32 *s = sums.data();
        for (int x = 0; x < w; ++x, s += 4)
            row[x] = qRgba(int(div(s[1])), int(div(s[2])), int(div(s[3])), int(div(s[0])));
        if (y + r + 1 < h)
            add(y + r + 1, 1);
        if (y - r >= 0)
            add(y - r, -1);
    }
}

} // namespace

void blur(QImage &image, int rx, int ry)
{
    if (image.isNull() || (rx <= 0 && ry <= 0))
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A wide blur loses nothing at half resolution and costs a quarter.
    if (rx >= 2 || ry >= 2) {
        const QSize full = image.size();
        QImage half = image.scaled((full + QSize(1, 1)) / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        blur(half, rx / 2, ry / 2);
        image = half.scaled(full, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return;
    }
    const int w = image.width(), h = image.height();
    const int stride = int(image.bytesPerLine() / 4);
    auto *bits = reinterpret_cast<quint32 *>(image.bits());
    for (int pass = 0; pass < 3; ++pass) {
        if (rx > 0)
            boxRows(bits, w, h, stride, rx);
        if (ry > 0)
            boxColumns(bits, w, h, stride, ry);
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

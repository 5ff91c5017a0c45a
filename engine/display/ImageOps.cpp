/*
 * Shrinks, blurs and shadows 32-bit images. The averaging works on premultiplied ARGB32, where
 * equal weights for all four channels are right for half-clear pixels too. blur() halves the image
 * by recursion until both radii are below 2, runs three rounds of rowsPass() and columnsPass()
 * there and scales the result back up; shadowBehind() builds on it. The passes write over the
 * image they read, so each first copies the pixels it still needs. Their stride counts pixels, not
 * bytes.
 */
#include "engine/display/ImageOps.h"

#include <QPainter>

#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::display::imageops {

// Three boxes of width w have a summed variance of 3 * (w * w - 1) / 12; setting that equal to
// sigma squared gives w, and the radius is half of what w has beyond its centre pixel. A reach of
// 4 gives sigma 2, w = sqrt(17) = 4.12 and (4.12 - 1) / 2 = 1.56, so radius 2.
int blurRadius(double reach)
{
    if (reach <= 0.5)
        return 0;
    const double sigma = reach / 2.0;
    const double w = std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0);
    // A reach of 1 gives w = 1.41, which would round to radius 0; the lower bound makes it 1.
    return std::max(1, int(std::lround((w - 1.0) / 2.0)));
}

namespace {

#if defined(__SSE2__)

// The three-pixel box that every pass comes down to (wider blurs run at a lower resolution):
// four pixels at once, each channel the rounded mean of itself and its two neighbours.
inline __m128i meanOfThree(__m128i a, __m128i b, __m128i c)
{
    // Bytes are widened to 16 bits so that a sum of three (up to 765) fits. The added one makes
    // the division round to nearest: a sum of 2 becomes 3 / 3 = 1, a sum of 1 becomes 2 / 3 = 0.
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i third = _mm_set1_epi16(21846); // (t * 21846) >> 16 == t / 3 for t <= 766
    __m128i lo = _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero)),
                               _mm_add_epi16(_mm_unpacklo_epi8(c, zero), one));
    __m128i hi = _mm_add_epi16(_mm_add_epi16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero)),
                               _mm_add_epi16(_mm_unpackhi_epi8(c, zero), one));
    lo = _mm_mulhi_epu16(lo, third);
    hi = _mm_mulhi_epu16(hi, third);
    return _mm_packus_epi16(lo, hi);
}

// One pixel through the same vector code, so the last columns round exactly like the groups of
// four before them.
inline quint32 meanOfThree(quint32 a, quint32 b, quint32 c)
{
    const __m128i m =
        meanOfThree(_mm_cvtsi32_si128(int(a)), _mm_cvtsi32_si128(int(b)), _mm_cvtsi32_si128(int(c)));
    return quint32(_mm_cvtsi128_si32(m));
}

inline __m128i load4(const quint32 *p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
}

// One horizontal pass of the three-pixel box. Pixels beyond the edges count as transparent.
void box3Rows(quint32 *bits, int w, int h, int stride)
{
    // A clear pixel at either end stands for what lies beyond the edges, so the loops need no edge
    // case. With w = 8 the last group starts at x = 4 and its third load reads l[6] to l[9], the
    // final element.
    std::vector<quint32> line(size_t(w) + 2, 0);
    for (int y = 0; y < h; ++y) {
        quint32 *row = bits + qsizetype(y) * stride;
        std::copy(row, row + w, line.begin() + 1);
        const quint32 *l = line.data(); // l[x] is the pixel left of x
        int x = 0;
        for (; x + 4 <= w; x += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i *>(row + x),
                             meanOfThree(load4(l + x), load4(l + x + 1), load4(l + x + 2)));
        for (; x < w; ++x)
            row[x] = meanOfThree(l[x], l[x + 1], l[x + 2]);
    }
}

// One vertical pass of the three-pixel box, keeping the rows above it as they were.
void box3Columns(quint32 *bits, int w, int h, int stride)
{
    // `above` and `here` hold rows as they were before this pass wrote to them; the row below can
    // be read from the image itself, as it is not written yet.
    std::vector<quint32> above(size_t(w), 0);
    std::vector<quint32> here(size_t(w), 0);
    const std::vector<quint32> none(size_t(w), 0);
    for (int y = 0; y < h; ++y) {
        quint32 *row = bits + qsizetype(y) * stride;
        std::copy(row, row + w, here.begin());
        const quint32 *below = y + 1 < h ? row + stride : none.data();
        int x = 0;
        for (; x + 4 <= w; x += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i *>(row + x),
                             meanOfThree(load4(above.data() + x), load4(here.data() + x), load4(below + x)));
        for (; x < w; ++x)
            row[x] = meanOfThree(above[size_t(x)], here[size_t(x)], below[x]);
        std::swap(above, here);
    }
}

#endif

// Fixed-point reciprocal of the box size, so that each pixel costs a multiply, not a divide.
struct Divider
{
    // A radius of 2 gives 16777216 / 5 = 3355443, rounded down. A full window of 255s sums to 1275
    // and still comes out as 255; the 1 << 23 added above is one half, for rounding to nearest.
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
        // The sums start with the window of pixel 0, whose left half lies beyond the edge and adds
        // nothing. The divisor stays 2 * r + 1 there, so pixels near an edge fade.
        quint32 sa = 0, sr = 0, sg = 0, sb = 0;
        for (int i = 0; i <= r && i < w; ++i) {
            sa += qAlpha(line[i]);
            sr += qRed(line[i]);
            sg += qGreen(line[i]);
            sb += qBlue(line[i]);
        }
        for (int x = 0; x < w; ++x) {
            row[x] = qRgba(int(div(sr)), int(div(sg)), int(div(sb)), int(div(sa)));
            // Moves the window on to x + 1: with r = 2 and x = 5, pixel 8 comes in and pixel 3
            // goes out. Both come from `line`, as row[out] already holds a blurred value.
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
    // A full copy, because row y - r has to be subtracted exactly as it was added, after its
    // blurred version has been written.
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
            // A sign of -1 turns into 4294967295, and unsigned arithmetic wraps, so this
            // subtracts. Only rows added earlier are taken away, so the sums stay true.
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

// A radius of 0 or less leaves this axis alone. blur() passes at most 1, so boxRows() does the
// work in builds without SSE2.
void rowsPass(quint32 *bits, int w, int h, int stride, int r)
{
#if defined(__SSE2__)
    if (r == 1)
        return box3Rows(bits, w, h, stride);
#endif
    if (r > 0)
        boxRows(bits, w, h, stride, r);
}

void columnsPass(quint32 *bits, int w, int h, int stride, int r)
{
#if defined(__SSE2__)
    if (r == 1)
        return box3Columns(bits, w, h, stride);
#endif
    if (r > 0)
        boxColumns(bits, w, h, stride, r);
}

} // namespace

QImage shrink(const QImage &image, int factor)
{
    // These cases give the image back in its own format; other results are premultiplied ARGB32.
    if (factor <= 1 || image.isNull())
        return image;
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Whole blocks only: 10 pixels at factor 4 give 2, and the last 2 are not read. A side shorter
    // than a block gives 0; the output is then 1 pixel on that side and stays clear.
    const int w = source.width() / factor, h = source.height() / factor;
    QImage out(std::max(1, w), std::max(1, h), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    const int blockPixels = factor * factor;
    for (int y = 0; y < h; ++y) {
        auto *dst = reinterpret_cast<quint32 *>(out.scanLine(y));
        int x = 0;
#if defined(__SSE2__)
        if (factor == 4) {
            // 16 pixels a time as 16-bit sums (16 x 255 fits), four rows of four.
            const __m128i zero = _mm_setzero_si128();
            const __m128i half = _mm_set1_epi16(8);
            const quint32 *rows[4];
            for (int k = 0; k < 4; ++k)
                rows[k] = reinterpret_cast<const quint32 *>(source.constScanLine(y * 4 + k));
            for (; x < w; ++x) {
                __m128i sum = zero;
                for (const quint32 *row : rows) {
                    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + 4 * x));
                    sum = _mm_add_epi16(
                        sum, _mm_add_epi16(_mm_unpacklo_epi8(four, zero), _mm_unpackhi_epi8(four, zero)));
                }
                // Each 16-bit lane holds eight pixels of a channel by now; folding the upper half
                // onto the lower makes it 16, at most 4080. (4080 + 8) >> 4 = 255, with the same
                // rounding as the plain loop.
                sum = _mm_add_epi16(sum, _mm_srli_si128(sum, 8));
                sum = _mm_srli_epi16(_mm_add_epi16(sum, half), 4);
                dst[x] = quint32(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
            }
        }
#endif
        for (; x < w; ++x) {
            quint32 a = 0, r = 0, g = 0, b = 0;
            for (int k = 0; k < factor; ++k) {
                const auto *row =
                    reinterpret_cast<const quint32 *>(source.constScanLine(y * factor + k)) + x * factor;
                for (int i = 0; i < factor; ++i) {
                    a += qAlpha(row[i]);
                    r += qRed(row[i]);
                    g += qGreen(row[i]);
                    b += qBlue(row[i]);
                }
            }
            // Half the divisor rounds to nearest: at factor 3 a sum of 5 gives (5 + 4) / 9 = 1, a
            // sum of 4 gives 0.
            const quint32 round = quint32(blockPixels / 2);
            dst[x] = qRgba(int((r + round) / quint32(blockPixels)), int((g + round) / quint32(blockPixels)),
                           int((b + round) / quint32(blockPixels)), int((a + round) / quint32(blockPixels)));
        }
    }
    return out;
}

void blur(QImage &image, int rx, int ry)
{
    if (image.isNull() || (rx <= 0 && ry <= 0))
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A wide blur loses nothing at half resolution and costs a quarter.
    if (rx >= 2 || ry >= 2) {
        // The radii are halved with the image: 6 becomes 3, then 1, where the passes run. A side
        // of 1 stays 1, so the image never becomes empty, and scaling back to `full` keeps the
        // caller's size.
        const QSize full = image.size();
        QImage half = image.scaled((full + QSize(1, 1)) / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        blur(half, rx / 2, ry / 2);
        image = half.scaled(full, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return;
    }
    const int w = image.width(), h = image.height();
    const int stride = int(image.bytesPerLine() / 4);
    // bits() detaches the image, so copies that shared its pixels do not change.
    auto *bits = reinterpret_cast<quint32 *>(image.bits());
    for (int pass = 0; pass < 3; ++pass) {
        rowsPass(bits, w, h, stride, rx);
        columnsPass(bits, w, h, stride, ry);
    }
}

void shadowBehind(QImage &image, const QColor &color, double opacity, int rx, int ry, double strength,
                  QPoint offset)
{
    if (image.isNull())
        return;
    QImage shadow(image.size(), QImage::Format_ARGB32_Premultiplied);
    const int w = image.width(), h = image.height();
    // rgb() drops the colour's own alpha; only `opacity` and `strength` set the density.
    const QRgb c = color.rgb();
    for (int y = 0; y < h; ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        auto *dst = reinterpret_cast<QRgb *>(shadow.scanLine(y));
        for (int x = 0; x < w; ++x)
            dst[x] = qRgba(0, 0, 0, qAlpha(src[x]));
    }
    blur(shadow, rx, ry);
    // A strength above 1 thickens the soft edge: with strength 2 and opacity 0.8, k is 1.6, so
    // alpha 100 becomes 160, while 200 would become 320 and is cut to 255.
    const double k = std::max(0.0, strength) * std::clamp(opacity, 0.0, 1.0);
    for (int y = 0; y < h; ++y) {
        auto *p = reinterpret_cast<QRgb *>(shadow.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int a = std::min(255, int(qAlpha(p[x]) * k + 0.5));
            p[x] = qPremultiply(qRgba(qRed(c), qGreen(c), qBlue(c), a));
        }
    }
    // The result keeps the image's size, so whatever the blur or the offset carries past its edges
    // is lost; a whole shadow needs a clear margin in the image.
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

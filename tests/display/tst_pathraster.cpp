/*
 * Checks the rasterizer by the pixels it leaves in a 200 by 120 picture. Simple shapes are
 * compared with values worked out by hand, harder ones with a reference picture sampled several
 * times per pixel. For the harder ones QPainter draws the same path too, and its own distance from
 * the reference sets how far the rasterizer may be off. Each test starts from a fresh picture,
 * since drawing goes over what is already there.
 */
#include "tst_pathraster.h"

#include "engine/display/PathRaster.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QRandomGenerator>
#include <QTest>

#include <cmath>

using engine::display::PathRaster;

namespace {

constexpr QSize kSize(200, 120);

// Transparent everywhere, so the alpha read back after one opaque fill is the coverage of that
// pixel.
QImage blank()
{
    QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The true coverage, near enough: the outline drawn without anti-aliasing at 8 x 8 samples a pixel
// and averaged down.
QImage reference(const QPainterPath &outline, const QTransform &transform)
{
    constexpr int samples = 8;
    QImage big(kSize * samples, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        QPainter p(&big);
        // Qt applies the left factor first: the shape goes to picture pixels and is then enlarged
        // 8 times. One sample is 1/64 of a pixel, about 4 steps of alpha.
        p.setTransform(transform * QTransform::fromScale(samples, samples));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPath(outline);
    }
    return big.scaled(kSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Mean and largest difference of alpha, 0..255.
std::pair<double, int> alphaDifference(const QImage &a, const QImage &b)
{
    // The mean also counts the empty pixels, so one badly wrong pixel hardly moves it; the largest
    // difference catches that one. Both pictures must have the same size.
    double sum = 0;
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y)));
            sum += d;
            most = std::max(most, d);
        }
    return {sum / (a.width() * a.height()), most};
}

QPainterPath star()
{
    QPainterPath p;
    for (int i = 0; i < 5; ++i) {
        // Steps of 144 degrees from the top, (60, 10), join every second corner of a pentagon. The
        // lines cross and go round the middle twice: odd-even filling leaves it empty, winding
        // filling covers it.
        const double a = i * 4 * M_PI / 5 - M_PI / 2;
        const QPointF at(60 + 50 * std::cos(a), 60 + 50 * std::sin(a));
        i == 0 ? p.moveTo(at) : p.lineTo(at);
    }
    p.closeSubpath();
    return p;
}

} // namespace

void TestPathRaster::wholePixelRectangleIsExact()
{
    QImage image = blank();
    QPainterPath rect;
    rect.addRect(QRectF(10, 20, 30, 5));
    PathRaster(&image).fill(rect, QTransform::fromTranslate(0.5, 0), Qt::WindingFill, Qt::red);
    QCOMPARE(image.pixel(25, 22), qRgb(255, 0, 0));
    QCOMPARE(qAlpha(image.pixel(10, 22)), 128); // half covered: from x 10.5
    QCOMPARE(qAlpha(image.pixel(40, 22)), 128); // to x 40.5
    QCOMPARE(qAlpha(image.pixel(41, 22)), 0);
    QCOMPARE(qAlpha(image.pixel(25, 19)), 0);
    // The rectangle ends at y 25, so row 24 is its last and row 25 the first below it.
    QCOMPARE(qAlpha(image.pixel(25, 25)), 0);
}

void TestPathRaster::matchesSupersampledOutline_data()
{
    QTest::addColumn<QPainterPath>("path");
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<double>("strokeWidth"); // < 0: fill
    QTest::addColumn<int>("rule");

    QPainterPath circle;
    circle.addEllipse(QPointF(50, 40), 30, 30);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(10.3, 10.3, 70, 40), 12, 12);
    QPainterPath open;
    open.moveTo(20, 20);
    open.lineTo(90, 30);
    open.lineTo(30, 50);
    open.cubicTo(60, 90, 120, 10, 150, 60);
    QPainterPath scribble;
    // A fixed seed gives the same scribble in every run.
    QRandomGenerator rng(3);
    scribble.moveTo(100, 60);
    for (int i = 0; i < 400; ++i)
        scribble.lineTo(rng.bounded(200.0), rng.bounded(120.0));
    QPainterPath outside; // mostly beyond the picture's edges
    // Moved by (20, 15) in its row, the ellipse spans -130..170 by -75..105, so the picture's left
    // and top edges cut it.
    outside.addEllipse(QPointF(0, 0), 150, 90);

    const QTransform none;
    QTest::newRow("circle filled") << circle << none << -1.0 << int(Qt::WindingFill);
    QTest::newRow("star, odd-even") << star() << none << -1.0 << int(Qt::OddEvenFill);
    QTest::newRow("star, winding") << star() << none << -1.0 << int(Qt::WindingFill);
    QTest::newRow("scribble, odd-even") << scribble << none << -1.0 << int(Qt::OddEvenFill);
    QTest::newRow("beyond the edges")
        << outside << QTransform::fromTranslate(20, 15) << -1.0 << int(Qt::WindingFill);
    QTest::newRow("rounded stroke at 2x") << rounded << QTransform::fromScale(2, 2) << 6.0 << 0;
    QTest::newRow("open line, caps and joins") << open << none << 9.0 << 0;
    QTest::newRow("star stroke, sharp corners") << star() << none << 5.0 << 0;
    // The 4-unit pen becomes 10 pixels wide across x and stays 4 across y.
    QTest::newRow("uneven scale: an elliptic pen") << circle << QTransform::fromScale(2.5, 1) << 4.0 << 0;
    QTest::newRow("rotated stroke") << open << QTransform().rotate(20) << 3.0 << 0;
    QTest::newRow("scribble stroke") << scribble << none << 2.0 << 0;
}

void TestPathRaster::matchesSupersampledOutline()
{
    QFETCH(QPainterPath, path);
    QFETCH(QTransform, transform);
    QFETCH(double, strokeWidth);
    QFETCH(int, rule);
    QImage image = blank();
    QPainterPath outline;
    if (strokeWidth < 0) {
        // The reference and QPainter take the rule from the path, while fill() gets it as an
        // argument; the two must agree.
        path.setFillRule(Qt::FillRule(rule));
        PathRaster(&image).fill(path, transform, Qt::FillRule(rule), Qt::black);
        outline = path;
    } else {
        PathRaster(&image).stroke(path, transform, strokeWidth, Qt::black);
        QPainterPathStroker stroker;
        stroker.setWidth(strokeWidth);
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        // The stroker's outline serves as the truth here, so its curves are kept fine. It is made
        // before the transform, so an uneven scale distorts the pen as well.
        stroker.setCurveThreshold(0.001);
        outline = stroker.createStroke(path);
    }
    // QPainter's own anti-aliased drawing of the same, against the same reference.
    QImage painted = blank();
    {
        QPainter p(&painted);
        p.setRenderHint(QPainter::Antialiasing);
        p.setTransform(transform);
        if (strokeWidth < 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
        } else {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Qt::black, strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        }
        p.drawPath(path);
    }
    const QImage truth = reference(outline, transform);
    const auto [mean, most] = alphaDifference(image, truth);
    const auto [painterMean, painterMost] = alphaDifference(painted, truth);
    // As close as QPainter comes (both share one approximation where edges of several windings
    // cross inside one pixel, which a scribble has everywhere).
    QVERIFY2(mean <= std::max(0.3, painterMean * 1.1) && most <= std::max(64, painterMost + 8),
             qPrintable(QStringLiteral("ours: mean %1, most %2; QPainter: mean %3, most %4")
                            .arg(mean)
                            .arg(most)
                            .arg(painterMean)
                            .arg(painterMost)));
}

void TestPathRaster::hairlineIsOnePixelWide()
{
    QImage image = blank();
    QPainterPath line;
    line.moveTo(10, 30);
    line.lineTo(150, 30);
    // Width 0 is one pixel whatever the scale, as QPainter draws a zero-width pen.
    PathRaster(&image).stroke(line, QTransform::fromScale(3, 3).translate(0, 0.5 / 3), 0, Qt::black);
    // The translation acts before the scale, so the line lies at y (30 + 0.5 / 3) * 3 = 90.5, the
    // middle of row 90. The alpha of one column, added up over the rows around it, is the line's
    // thickness times 255.
    int covered = 0;
    for (int y = 80; y < 110; ++y)
        covered += qAlpha(image.pixel(200 / 2, y));
    QVERIFY2(std::abs(covered - 255) <= 4, qPrintable(QString::number(covered)));
}

void TestPathRaster::drawsOverWhatIsThere()
{
    QImage image = blank();
    image.fill(qRgb(0, 0, 255));
    QPainterPath rect;
    rect.addRect(QRectF(0, 0, 50, 50));
    PathRaster(&image).fill(rect, QTransform(), Qt::WindingFill, QColor(255, 0, 0, 128));
    // Half-transparent red over opaque blue: red is 255 * 128 / 255 = 128, blue is 255 * 127 / 255
    // = 127.
    const QRgb mixed = image.pixel(25, 25);
    QVERIFY(std::abs(qRed(mixed) - 128) <= 2 && std::abs(qBlue(mixed) - 127) <= 2);
    QCOMPARE(qAlpha(mixed), 255);
    QCOMPARE(image.pixel(60, 25), qRgb(0, 0, 255));
}

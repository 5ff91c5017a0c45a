/*
 * Checks how AdaptiveImg::FULL_IMG sizes and places an object on a 1024 x 768 stage. Each data row
 * gives the object's natural size and the options, then the size, place and pivot expected; Box
 * takes the result through the FitTarget interface, so no real display object is needed.
 */
#include "tst_adaptiveimg.h"

#include "tool/AdaptiveImg.h"

#include <QTest>

namespace {
// A plain rectangle with a scale, pivot and place.
struct Box : FitTarget
{
    Box(double w, double h, bool gpu) : w(w), h(h), gpu(gpu) {}
    // w and h are the natural size and stay fixed; the shown size is derived from them and the
    // scale.
    double w, h, sx = 1, sy = 1, px = 0, py = 0, x = 0, y = 0;
    bool gpu;
    bool onGpuLayer() const override { return gpu; }
    double width() const override { return w * sx; }
    double height() const override { return h * sy; }
    // Setting a size changes only the scale, so the natural size must not be 0.
    void setWidth(double v) override { sx = v / w; }
    void setHeight(double v) override { sy = v / h; }
    double scaleX() const override { return sx; }
    double scaleY() const override { return sy; }
    void setScaleX(double s) override { sx = s; }
    void setScaleY(double s) override { sy = s; }
    void setPivot(double x_, double y_) override { px = x_, py = y_; }
    void setX(double v) override { x = v; }
    void setY(double v) override { y = v; }
};
} // namespace

void TestAdaptiveImg::fullImg_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("gpu");
    QTest::addColumn<double>("assetScale");
    QTest::addColumn<bool>("centre");
    QTest::addColumn<bool>("scale");
    QTest::addColumn<QSizeF>("shown");
    QTest::addColumn<QPointF>("place");
    QTest::addColumn<QPointF>("pivot");
    // The larger ratio wins, so the stage is covered: 1024 / 1000 = 1.024 and 768 / 500 = 1.536,
    // giving 1536 x 768. The pivot is half the natural size, not the shown one.
    QTest::newRow("wide, centred") << QSizeF(1000, 500) << true << 1.0 << true << true << QSizeF(1536, 768)
                                   << QPointF(512, 384) << QPointF(500, 250);
    QTest::newRow("tall, centred") << QSizeF(400, 600) << true << 1.0 << true << true << QSizeF(1024, 1536)
                                   << QPointF(512, 384) << QPointF(200, 300);
    // Without centring, the overhang is split by the position instead: (1024 - 1536) / 2 = -256.
    QTest::newRow("wide, not centred") << QSizeF(1000, 500) << true << 1.0 << false << true
                                       << QSizeF(1536, 768) << QPointF(-256, 0) << QPointF(0, 0);
    QTest::newRow("tall, not centred") << QSizeF(400, 600) << true << 1.0 << false << true
                                       << QSizeF(1024, 1536) << QPointF(0, -384) << QPointF(0, 0);
    QTest::newRow("popup, no scale") << QSizeF(300, 200) << true << 1.0 << true << false << QSizeF(300, 200)
                                     << QPointF(512, 384) << QPointF(150, 100);
    // Off the GPU layer the stage counts at the asset scale, 2048 x 1536, so the factor is 1536 /
    // 500 = 3.072. The pivot stays at 0.
    QTest::newRow("overlay at x2") << QSizeF(1000, 500) << false << 2.0 << true << true << QSizeF(3072, 1536)
                                   << QPointF(1024, 768) << QPointF(0, 0);
}

void TestAdaptiveImg::fullImg()
{
    QFETCH(QSizeF, size);
    QFETCH(bool, gpu);
    QFETCH(double, assetScale);
    QFETCH(bool, centre);
    QFETCH(bool, scale);
    QFETCH(QSizeF, shown);
    QFETCH(QPointF, place);
    QFETCH(QPointF, pivot);
    Box box(size.width(), size.height(), gpu);
    AdaptiveImg::FULL_IMG(box, AdaptiveImg::StageMetrics{QSizeF(1024, 768), assetScale}, centre, scale);
    QCOMPARE(QSizeF(box.width(), box.height()), shown);
    // One factor for both axes keeps the proportions.
    QCOMPARE(box.sx, box.sy);
    QCOMPARE(QPointF(box.x, box.y), place);
    QCOMPARE(QPointF(box.px, box.py), pivot);
}

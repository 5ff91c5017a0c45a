#include "OverlayFixture.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "overlay/AppOverlay.h"
#include "overlay/Loading.h"

#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/movie/Timeline.h"

#include <QTest>

#include <memory>

using engine::display::Stage;

// The loading overlay and the hub's front end to it.
class TestLoading : public QObject
{
    Q_OBJECT
private slots:
    // The bar stands at 17.8 - W when empty and slides right by value x W, W being its width.
    void progressGeometry_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("empty") << 0.0;
        QTest::newRow("a quarter") << 0.25;
        QTest::newRow("half") << 0.5;
        QTest::newRow("full") << 1.0;
    }
    void progressGeometry()
    {
        QFETCH(double, value);
        OverlayFixture f;
        AppOverlay overlay(f.stage.stage());
        Global::showLoading(Mode::SHOW_LOADING, true);
        Loading *loading = overlay.loading();
        const double w = loading->barWidth();
        QCOMPARE(w, 320.0);
        QCOMPARE(loading->proBar()->x(), Loading::BAR_FULL_X - w);
        Global::setLoadingValue(value);
        QCOMPARE(loading->proBar()->x(), value * w - (w - Loading::BAR_FULL_X));
        QCOMPARE(loading->value(), value);
    }

    // Both forms show the hourglass, as high as the stage and centred; the progress form shows
    // the bar and its groove, the dimming form the mask. Each showing starts with an empty bar.
    void forms()
    {
        OverlayFixture f;
        AppOverlay overlay(f.stage.stage());
        for (const bool isProg : {false, true, false, true}) {
            Global::showLoading(Mode::SHOW_LOADING, isProg);
            Loading *loading = overlay.loading();
            QCOMPARE(Global::loading.data(), loading);
            QCOMPARE(loading->prog()->visible(), isProg);
            QCOMPARE(loading->bg()->visible(), isProg);
            QCOMPARE(loading->dimMask()->visible(), !isProg);
            QVERIFY(loading->mc()->visible());
            QCOMPARE(loading->scaleY(), 768.0 / Loading::DESIGN_HEIGHT);
            QCOMPARE(loading->x(), (1024 - Loading::DESIGN_WIDTH * 768.0 / 480) / 2);
            QCOMPARE(loading->y(), 0.0);
            QCOMPARE(loading->proBar()->x(), Loading::BAR_FULL_X - loading->barWidth());
            Global::setLoadingValue(0.7);
            // The hourglass runs while it shows.
            const int frame = loading->mc()->currentFrame();
            f.advance(0.25);
            QVERIFY(loading->mc()->currentFrame() != frame);
        }
    }

    // Shows and hides are not counted: two shows and one hide leave no overlay and give the GPU
    // layer its touches back. A notice shown meanwhile stays above it.
    void oneHideEndsAnyNumberOfShows()
    {
        OverlayFixture f;
        AppOverlay overlay(f.stage.stage());
        Stage *stage = f.stage.stage();
        Global::showLoading(Mode::SHOW_LOADING);
        QVERIFY(!stage->inputEnabled(Stage::Layer::Gpu));
        Global::showLoading(Mode::SHOW_LOADING, true);
        QCOMPARE(f.stage.overlay()->numChildren(), 1);
        Global::showLoading(Mode::CLOSE_LOADING);
        QVERIFY(!overlay.loading()->isUp());
        QCOMPARE(f.stage.overlay()->numChildren(), 0);
        QVERIFY(stage->inputEnabled(Stage::Layer::Gpu));
        Global::showLoading(Mode::CLOSE_LOADING);
        QVERIFY(stage->inputEnabled(Stage::Layer::Gpu));
    }
};

std::unique_ptr<QObject> makeTestLoading()
{
    return std::make_unique<TestLoading>();
}

#include "tst_loading.moc"

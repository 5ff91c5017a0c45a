/*
 * Scales a display object until it covers the stage, with equal scales on both axes, so one side
 * may stick out. The pointer overload wraps the object in a DisplayFit, the next adds the current
 * stage size and asset scale, and the StageMetrics overload does the arithmetic purely through
 * FitTarget.
 */
#include "tool/AdaptiveImg.h"

#include "Global.h"

#include "engine/device/Device.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Stage.h"
#include "engine/services/Services.h"

namespace {

// A display object as fitting sees it.
class DisplayFit : public FitTarget
{
public:
    // Borrows the object, which must outlive this adapter; FULL_IMG keeps the adapter only for one
    // call.
    explicit DisplayFit(engine::display::DisplayObject *o) : m_o(o) {}
    bool onGpuLayer() const override
    {
        const auto *stage = engine::display::Stage::of(m_o);
        // An object that is on no stage yet counts as a GPU one, so no asset scale is applied.
        return !stage || stage->layerOf(m_o) == engine::display::Stage::Layer::Gpu;
    }
    double width() const override { return m_o->width(); }
    double height() const override { return m_o->height(); }
    void setWidth(double w) override { m_o->setWidth(w); }
    void setHeight(double h) override { m_o->setHeight(h); }
    double scaleX() const override { return m_o->scaleX(); }
    double scaleY() const override { return m_o->scaleY(); }
    void setScaleX(double s) override { m_o->setScaleX(s); }
    void setScaleY(double s) override { m_o->setScaleY(s); }
    void setPivot(double x, double y) override
    {
        m_o->setPivotX(x);
        m_o->setPivotY(y);
    }
    void setX(double x) override { m_o->setX(x); }
    void setY(double y) override { m_o->setY(y); }

private:
    engine::display::DisplayObject *m_o;
};

} // namespace

void AdaptiveImg::FULL_IMG(FitTarget &target, bool isCentre, bool isScale)
{
    const QSizeF size = Global::stage ? Global::stage->gpuSize() : QSizeF();
    FULL_IMG(target, StageMetrics{size, double(engine::services::Services::device().assetScale())}, isCentre,
             isScale);
}

void AdaptiveImg::FULL_IMG(FitTarget &target, const StageMetrics &stage, bool isCentre, bool isScale)
{
    // Objects of the overlay are measured in pixels of the full-resolution art.
    const double factor = target.onGpuLayer() ? 1.0 : stage.assetScale;
    // With a GPU stage 1000 wide and an asset scale of 2, an overlay object is fitted to 2000.
    const double stageW = stage.gpuSize.width() * factor;
    const double stageH = stage.gpuSize.height() * factor;

    if (isCentre) {
        if (target.onGpuLayer())
            target.setPivot(target.width() / 2, target.height() / 2);
        target.setX(stageW / 2);
        target.setY(stageH / 2);
    }
    // A target without a size has no proportions to scale; the centring above still stands.
    if (!isScale || target.height() <= 0 || target.width() <= 0)
        return;

    // Height first, then width if that leaves a gap: 400x300 on a 1000x600 stage becomes 800x600,
    // then 1000x750, and uncentred its y is -75.
    target.setHeight(stageH);
    target.setScaleX(target.scaleY());
    if (target.width() < stageW) {
        target.setWidth(stageW);
        target.setScaleY(target.scaleX());
        if (!isCentre)
            target.setY(-(target.height() - stageH) / 2);
    } else if (!isCentre) {
        target.setX(-(target.width() - stageW) / 2);
    }
}

void AdaptiveImg::FULL_IMG(engine::display::DisplayObject *target, bool isCentre, bool isScale)
{
    if (!target)
        return;
    DisplayFit fit(target);
    FULL_IMG(fit, isCentre, isScale);
}

/*
 * Animates colour effects by tweening three numeric properties of one ColourLook filter per
 * target. Each setter rebuilds the filter's matrix, so a running tween shows at once. The public
 * effects go through tweenLook(), which finds or adds the look and drops the tween already running
 * on it.
 */
#include "templates/kit/BitmapDraw.h"

#include "engine/anim/Tween.h"
#include "engine/display/DisplayObject.h"

#include <QPointer>

using engine::anim::Tweener;
using engine::display::ColorMatrixFilter;

void ColourLook::setBrightnessFactor(double v)
{
    m_brightness = v;
    rebuild();
}

void ColourLook::setSaturationFactor(double v)
{
    m_saturation = v;
    rebuild();
}

void ColourLook::setHueDegrees(double v)
{
    m_hue = v;
    rebuild();
}

bool ColourLook::isNeutral() const
{
    // Hue needs the null test because qFuzzyCompare is a relative comparison and does not work
    // against zero.
    return qFuzzyCompare(m_brightness, 1.0) && qFuzzyCompare(m_saturation, 1.0) && qFuzzyIsNull(m_hue);
}

void ColourLook::rebuild()
{
    // A negative factor counts as 0, which is black. The scale covers red, green and blue and
    // leaves alpha at 1.
    const float b = float(std::max(0.0, m_brightness));
    const engine::display::ColorMatrix scale{b, 0, 0, 0, 0, 0, b, 0, 0, 0, 0, 0, b, 0, 0, 0, 0, 0, 1, 0};
    // the engine's saturation runs from -1 (grey) to 1, its hue in half turns
    const engine::display::ColorMatrix m =
        concat(saturationMatrix(std::clamp(m_saturation, 0.0, 2.0) - 1.0), hueMatrix(m_hue / 180.0));
    setBaseMatrix(concat(m, scale));
}

namespace {

ColourLook *ensureLook(engine::display::DisplayObject *target)
{
    if (ColourLook *look = BitmapDraw::lookOf(target))
        return look;
    // A new look starts at 1, 1 and 0, so its first tween sets out from unchanged colours.
    auto *look = new ColourLook;
    QList<engine::display::Filter *> filters = target->filters();
    filters.append(look);
    target->setFilters(filters);
    return look;
}

void tweenLook(engine::display::DisplayObject *target, double duration, double brightness, double saturation,
               double hue, bool removeAtEnd)
{
    if (!target)
        return;
    ColourLook *look = ensureLook(target);
    // This also drops the removal pending from an earlier clearFilters(), which would otherwise
    // strip the look in the middle of the new effect.
    Tweener::killTweensOf(look);
    engine::anim::TweenOptions options;
    if (removeAtEnd) {
        // Target or look may be gone by the time the tween ends, hence the guarded pointers. Only
        // the look is taken out; other filters stay.
        QPointer<engine::display::DisplayObject> guard(target);
        QPointer<ColourLook> lookGuard(look);
        options.onComplete = [guard, lookGuard] {
            if (!guard || !lookGuard)
                return;
            QList<engine::display::Filter *> filters = guard->filters();
            filters.removeAll(lookGuard.data());
            guard->setFilters(filters);
        };
    }
    Tweener::to(look, std::max(0.0, duration),
                {{"brightnessFactor", brightness}, {"saturationFactor", saturation}, {"hueDegrees", hue}},
                std::move(options));
}

} // namespace

ColourLook *BitmapDraw::lookOf(const engine::display::DisplayObject *target)
{
    if (!target)
        return nullptr;
    for (engine::display::Filter *f : target->filters())
        if (auto *look = qobject_cast<ColourLook *>(f))
            return look;
    return nullptr;
}

void BitmapDraw::brighten(engine::display::DisplayObject *target, double duration)
{
    // All three values are given, so effects replace one another instead of adding up: brightening
    // a grey target also brings its saturation back to 1.
    tweenLook(target, duration, 1.3, 1.0, 10.0, false);
}

void BitmapDraw::desaturate(engine::display::DisplayObject *target, double duration)
{
    tweenLook(target, duration, 1.0, 0.0, 0.0, false);
}

void BitmapDraw::clearFilters(engine::display::DisplayObject *target, double duration)
{
    // Without this test tweenLook() would add a look merely to remove it again.
    if (!lookOf(target))
        return;
    tweenLook(target, duration, 1.0, 1.0, 0.0, true);
}

#pragma once

#include "engine/display/ColorMatrixFilter.h"

namespace engine::display {
class DisplayObject;
}

// The colour look the kit tweens: brightness and saturation as factors (1 leaves the colours as
// they are, saturation 0 is grey) and a hue turn in degrees.
class ColourLook : public engine::display::ColorMatrixFilter
{
    Q_OBJECT
    Q_PROPERTY(double brightnessFactor READ brightnessFactor WRITE setBrightnessFactor)
    Q_PROPERTY(double saturationFactor READ saturationFactor WRITE setSaturationFactor)
    Q_PROPERTY(double hueDegrees READ hueDegrees WRITE setHueDegrees)
public:
    using ColorMatrixFilter::ColorMatrixFilter;

    double brightnessFactor() const { return m_brightness; }
    void setBrightnessFactor(double v);
    double saturationFactor() const { return m_saturation; }
    void setSaturationFactor(double v);
    double hueDegrees() const { return m_hue; }
    void setHueDegrees(double v);
    bool isNeutral() const;

private:
    void rebuild();
    double m_brightness = 1, m_saturation = 1, m_hue = 0;
};

// Tweened colour effects on any display object. A new colour tween of a target replaces the one
// still running on it.
struct BitmapDraw
{
    // Brightness 1.3 and the hue turned by 10 degrees.
    static void brighten(engine::display::DisplayObject *target, double duration = 0.5);
    // Grey (saturation 0).
    static void desaturate(engine::display::DisplayObject *target, double duration = 0.5);
    // Back to no change; the look is taken off once there.
    static void clearFilters(engine::display::DisplayObject *target, double duration = 0.5);
    // The look on a target, or null.
    static ColourLook *lookOf(const engine::display::DisplayObject *target);
};

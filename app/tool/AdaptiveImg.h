#pragma once

#include <QSizeF>

// What fitting needs of a display object: its size as shown, its scale, pivot and place.
// Setting the width or height rescales the object.
class FitTarget
{
public:
    virtual ~FitTarget() = default;
    virtual bool onGpuLayer() const = 0;
    virtual double width() const = 0;
    virtual double height() const = 0;
    virtual void setWidth(double w) = 0;
    virtual void setHeight(double h) = 0;
    virtual double scaleX() const = 0;
    virtual double scaleY() const = 0;
    virtual void setScaleX(double s) = 0;
    virtual void setScaleY(double s) = 0;
    virtual void setPivot(double x, double y) = 0;
    virtual void setX(double x) = 0;
    virtual void setY(double y) = 0;
};

namespace engine::display {
class DisplayObject;
}

// Fitting of a display object to the stage.
struct AdaptiveImg
{
    // The GPU stage as fitting sees it.
    struct StageMetrics
    {
        QSizeF gpuSize;        // the GPU stage's width and height
        double assetScale = 1; // the scale that picked the asset folder (x1 or x2)
    };

    // Centres (pivot at the middle for GPU objects) and scales to cover the stage.
    static void FULL_IMG(FitTarget &target, bool isCentre = true, bool isScale = true);
    static void FULL_IMG(FitTarget &target, const StageMetrics &stage, bool isCentre = true,
                         bool isScale = true);
    static void FULL_IMG(engine::display::DisplayObject *target, bool isCentre = true, bool isScale = true);
};

#include "tool/AdaptiveImg.h"

#include "Global.h"

void AdaptiveImg::FULL_IMG(FitTarget &target, bool isCentre, bool isScale)
{
    FULL_IMG(target, Stage{Global::stageSize, Global::assetScale}, isCentre, isScale);
}

void AdaptiveImg::FULL_IMG(FitTarget &target, const Stage &stage, bool isCentre, bool isScale)
{
    // Objects of the overlay are measured in pixels of the full-resolution art.
    const double factor = target.onGpuLayer() ? 1.0 : stage.assetScale;
    const double stageW = stage.gpuSize.width() * factor;
    const double stageH = stage.gpuSize.height() * factor;

    if (isCentre) {
        if (target.onGpuLayer())
            target.setPivot(target.width() / 2, target.height() / 2);
        target.setX(stageW / 2);
        target.setY(stageH / 2);
    }
    if (!isScale || target.height() <= 0 || target.width() <= 0)
        return;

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

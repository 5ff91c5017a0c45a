/*
 * Declares pixel-level drawing checks as private slots, which Qt Test finds by name and runs one
 * after another. A slot ending in _data is not a test itself: it fills the row table for the slot
 * named the same without that suffix, so the two must be renamed together or the test loses its
 * rows.
 */
#pragma once

#include <QObject>

// What the stage draws, sampled pixel by pixel, through the scene and through the offscreen
// renderer (render-to-texture).
class TestRender : public QObject
{
    Q_OBJECT
private slots:
    void basics_data();
    void basics();
    void maskKeepsOnlyItsPixels_data();
    void maskKeepsOnlyItsPixels();
    void animatedMaskFollows();
    void maskRegionKinds_data();
    void maskRegionKinds();
    void regionMaskedContentChangeRedraws();
    void filterAndMaskTogether_data();
    void filterAndMaskTogether();
    void blurSpreads_data();
    void blurSpreads();
    void blurredLayerRedrawsWhatChanged_data();
    void blurredLayerRedrawsWhatChanged();
    void greyFilter_data();
    void greyFilter();
    void sharedFilterChangeRedraws();
    void filteredContentChangeRedraws();
    void glowAndShadowDrawOutside();
    void colorMatrixMath_data();
    void colorMatrixMath();
    void renderToImage();
    void nineSliceKeepsCorners();
    void nineSliceHasNoSeamsWhenScaled_data();
    void nineSliceHasNoSeamsWhenScaled();
    void gpuStageSize_data();
    void gpuStageSize();
};

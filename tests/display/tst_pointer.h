/*
 * Declares the pointer tests as private slots, which Qt Test runs in this order; a slot ending in
 * _data builds the table whose rows are fed one by one to its namesake.
 */
#pragma once

#include <QObject>

// The overlay's mouse events, stage events, dragging and the pointer's look.
class TestPointer : public QObject
{
    Q_OBJECT
private slots:
    void pressReleaseAndClick_data();
    void pressReleaseAndClick();
    void rollOverAndOutWithTheSubtree();
    void movesReachTheStageWhateverIsUnder();
    void touchEntersAndLeavesWithItsPress();
    void wheelBubbles();
    void dragKeepsInsideBounds_data();
    void dragKeepsInsideBounds();
    void dragEndsWithStopOrLeavingTheStage();
    void cursorFollowsHandAndHiddenPointer();
    void stageEventsReachTheSubtree();
    void boundsOverlap_data();
    void boundsOverlap();
    void viewHoverAndWheel();
};

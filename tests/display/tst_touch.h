/*
 * Declares the test cases for touch input as private slots, which Qt Test calls by itself. A slot
 * ending in _data fills a table first, and its namesake runs once per row, so the two names must
 * change together or the rows go unused.
 */
#pragma once

#include <QObject>

// Touches: targets, bubbling, input switches, buttons and scrolling.
class TestTouch : public QObject
{
    Q_OBJECT
private slots:
    void bubblesFromTargetToRoot_data();
    void bubblesFromTargetToRoot();
    void untouchableBlocksChildren_data();
    void untouchableBlocksChildren();
    void mouseSwitchesPickTheTarget_data();
    void mouseSwitchesPickTheTarget();
    void overlayTakesTouchesFirst_data();
    void overlayTakesTouchesFirst();
    void touchKeepsItsTarget();
    void listenerMayDestroyTheTarget_data();
    void listenerMayDestroyTheTarget();
    void locationInSpaces();
    void mouseOnViewBecomesTouch();
    void buttonTriggers_data();
    void buttonTriggers();
    void scrollOrTap_data();
    void scrollOrTap();
    void scrollDirections_data();
    void scrollDirections();
    void scrollGlidesAndStopsAtEnd();
    void buttonInScrollerDoesNotTriggerOnDrag();
    void zoomArrivesInGestureModeOnly();
};

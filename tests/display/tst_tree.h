/*
 * Declares the Qt Test slots for a display tree: lookup and order of children, bounds and
 * coordinate spaces, hit testing, ownership of objects and textures, and event listeners. Qt Test
 * runs the private slots in the order they stand here, and a slot ending in _data fills the table
 * of rows for the slot of the same name without that ending.
 */
#pragma once

#include <QObject>

// Tree structure and geometry of display objects.
class TestTree : public QObject
{
    Q_OBJECT
private slots:
    void childByNameAndPath_data();
    void childByNameAndPath();
    void childOrder();
    void containerRefusesItsAncestor();
    void widthSetterRescales_data();
    void widthSetterRescales();
    void boundsAfterTransform_data();
    void boundsAfterTransform();
    void boundsInOtherSpaces();
    void coverFit_data();
    void coverFit();
    void globalAndLocalPoints();
    void hitTestFindsTopmost();
    void pixelHitsSkipClearPixels();
    void removeChildHandsBackOwnership();
    void disposeReleasesOwnedTextures();
    void disposedTextureDrawsNothing();
    void juggledObjectsStopWhenGone_data();
    void juggledObjectsStopWhenGone();
    void stageTeardownLeavesNothing();
    void subTextureRegionAndTrim();
    void eventsWithPayload();
    void stageArrivalAndDeparture();
    void removalReachesTheRemovedOnly();
    void stageEventsWhileListenersChangeTheTree();
    void listenerContextDestroyed();
    void listenersChangeWhileDispatching_data();
    void listenersChangeWhileDispatching();
    void tweensDriveProperties();
};

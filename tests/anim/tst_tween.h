/*
 * Declares a Qt Test suite for tweens, whose private slots are found through the meta-object and
 * run in declaration order. init() and cleanup() run around each test function, and again for each
 * data row; a slot ending in _data fills the table for its namesake.
 */
#pragma once

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"

#include <QObject>

#include <memory>

class TestTween : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void absoluteAndRelativeValues_data();
    void absoluteAndRelativeValues();
    void fromTweens_data();
    void fromTweens();
    void easesFollowTheirCurve_data();
    void easesFollowTheirCurve();
    void endValueIsExact_data();
    void endValueIsExact();
    void integerPropertiesRound_data();
    void integerPropertiesRound();
    void delayAndOffsetTakenAtStart();
    void dynamicAndBadProperties();
    void overwriteTakesOverOnlyThatProperty();
    void overwriteOfEveryPropertyKillsSilently();
    void overwriteWaitsForTheNewTweenToStart();
    void killAllStopsWhereItStands();
    void killAllFromInsideAFrame();
    void killTweensOfOneTarget();
    void targetDestructionKillsItsTweens();
    void onCompleteOrder();
    void zeroDurationEndsOnNextFrame();
    void noMainJuggler();

private:
    std::unique_ptr<engine::anim::Clock> m_clock;
    /* Declared after the clock, so it is destroyed first. */
    std::unique_ptr<engine::anim::Juggler> m_juggler;
};

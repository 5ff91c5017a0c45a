/*
 * Declares the suite that exercises timed calls, repeats and frame listeners. Qt Test finds the
 * private slots through the meta-object and calls init() and cleanup() around each test function,
 * or around each row where a _data() slot supplies rows.
 */
#pragma once

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"

#include <QObject>

#include <memory>

class TestJuggler : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void timedCallsRunInTimeOrder_data();
    void timedCallsRunInTimeOrder();
    void callScheduledByCallRunsWhenDue();
    void zeroDelayWaitsForNextFrame();
    void framesAreAtMostOneSixtieth_data();
    void framesAreAtMostOneSixtieth();
    void twoMinutesOfHeartbeat();
    void repeatCounts_data();
    void repeatCounts();
    void cancelById();
    void cancelAllOfOneOwner();
    void cancelTreeStopsASubtreeOnly();
    void twoJugglersShareOneTimeline();
    void ownerDestructionCancelsItsSteps();
    void ownerDestroyedByItsOwnStep();
    void stepCancelsAnotherDueAtTheSameTime();
    void stepCancelsItself();
    void frameListenersAddedOrCancelledWhileRunning();
    void nestedAdvanceIsRefused();
    void mainJugglerForgottenWhenDestroyed();
    void clockDestroyedBeforeJuggler();
    void realClockRunsByElapsedTime();

private:
    /* Declared before m_juggler, so it is destroyed after the juggler that was built on it. */
    std::unique_ptr<engine::anim::Clock> m_clock;
    std::unique_ptr<engine::anim::Juggler> m_juggler;
};

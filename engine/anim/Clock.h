#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <vector>

namespace engine::anim {

class Juggler;

// The one source of time for delayed calls, timers, tweens and movie frames.
//
// Real mode: a frame timer (about 60 per second) advances the clock by the real time that has
// passed, measured with QElapsedTimer; the clock, not the timer, decides what is due.
// Manual mode (tests): nothing happens until advance() is called.
//
// An advance is cut into frames of at most 1/60 s. Timed calls run at their exact due time, in
// time order, between frames; now() reads that due time while the call runs. A call scheduled
// during an advance runs within the same advance when it falls due there.
class Clock : public QObject
{
    Q_OBJECT
public:
    enum class Mode
    {
        Manual,
        Real
    };

    // Time is counted in whole ticks so that frames (1/60 s) and decimal delays add up exactly.
    static constexpr qint64 kTicksPerSecond = 600'000'000;
    static constexpr qint64 kFrameTicks = kTicksPerSecond / 60;
    // A real-mode tick never catches up more than this (a suspended app does not fast-forward).
    static constexpr qint64 kMaxRealStepTicks = kTicksPerSecond / 4;

    explicit Clock(Mode mode = Mode::Manual, QObject *parent = nullptr);
    ~Clock() override;

    Mode mode() const { return m_mode; }
    double now() const { return toSeconds(m_nowTicks); }
    qint64 nowTicks() const { return m_nowTicks; }

    // Manual mode only: runs everything due within the next `seconds`, frame by frame.
    void advance(double seconds);

    // Real mode: starts and stops the frame timer.
    void start();
    void stop();
    bool isRunning() const { return m_running; }

    static qint64 toTicks(double seconds);
    static double toSeconds(qint64 ticks) { return double(ticks) / kTicksPerSecond; }

private:
    friend class Juggler;
    void attach(Juggler *juggler);
    void detach(Juggler *juggler);
    void advanceTo(qint64 targetTicks);
    void runTimedUpTo(qint64 limitTicks);
    void onRealTick();
    qint64 realTicks() const { return m_real.nsecsElapsed() * 3 / 5; }

    Mode m_mode;
    qint64 m_nowTicks = 0;
    bool m_advancing = false;
    bool m_running = false;
    bool m_jugglersChanged = false;
    std::vector<Juggler *> m_jugglers;
    QTimer m_timer;
    QElapsedTimer m_real;
    qint64 m_realBaseTicks = 0; // clock time minus real elapsed time
};

} // namespace engine::anim

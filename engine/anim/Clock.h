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

    static constexpr qint64 kFrameNs = 16'666'667;
    // A real-mode tick never catches up more than this (a suspended app does not fast-forward).
    static constexpr qint64 kMaxRealStepNs = 250'000'000;

    explicit Clock(Mode mode = Mode::Manual, QObject *parent = nullptr);
    ~Clock() override;

    Mode mode() const { return m_mode; }
    double now() const { return double(m_nowNs) / 1e9; }
    qint64 nowNs() const { return m_nowNs; }

    // Manual mode only: runs everything due within the next `seconds`, frame by frame.
    void advance(double seconds);

    // Real mode: starts and stops the frame timer.
    void start();
    void stop();
    bool isRunning() const { return m_running; }

    static qint64 toNs(double seconds);

private:
    friend class Juggler;
    void attach(Juggler *juggler);
    void detach(Juggler *juggler);
    void advanceTo(qint64 targetNs);
    void runTimedUpTo(qint64 limitNs);
    void onRealTick();

    Mode m_mode;
    qint64 m_nowNs = 0;
    bool m_advancing = false;
    bool m_running = false;
    bool m_jugglersChanged = false;
    std::vector<Juggler *> m_jugglers;
    QTimer m_timer;
    QElapsedTimer m_real;
    qint64 m_realBaseNs = 0; // clock time minus real elapsed time
};

} // namespace engine::anim

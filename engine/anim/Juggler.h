#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include "engine/anim/Clock.h"

#include <functional>
#include <memory>
#include <queue>
#include <unordered_map>
#include <vector>

namespace engine::anim {

class TweenRunner;

using CallId = quint64; // 0 is never a valid id

// Runs delayed calls, repeating timers, frame listeners and tweens from a Clock.
//
// Every step has an owner; destroying the owner cancels its steps, so nothing ever runs for a
// destroyed object. A step may add or cancel steps, itself included, while the juggler runs.
// Each frame runs the next-frame calls first, then the tweens, then the frame listeners; what is
// added during a frame waits for the next one.
class Juggler : public QObject
{
    Q_OBJECT
public:
    explicit Juggler(Clock *clock, QObject *parent = nullptr);
    ~Juggler() override;

    // The app's juggler, installed at start by the app or by a test fixture. It is the engine's
    // one implicit default: display objects read it when they start a step (MovieClip playing,
    // ScrollContainer gliding, dispose() cancelling) and Tweener runs on it. Everything else is
    // handed its juggler explicitly (movies through their MovieContext).
    static Juggler *main();
    static void setMain(Juggler *juggler);

    Clock *clock() const { return m_clock; }
    double now() const;

    // Runs `fn` once after `seconds`; 0 s (or less) means on the next frame.
    CallId delayedCall(QObject *owner, double seconds, std::function<void()> fn);
    // Runs `fn` every `intervalSeconds`, `count` times (0 = until cancelled). An interval of 0
    // runs it once per frame.
    CallId repeat(QObject *owner, double intervalSeconds, std::function<void()> fn, int count = 0);
    // Runs `fn(dt)` on every frame, dt in seconds.
    CallId onFrame(QObject *owner, std::function<void(double dt)> fn);

    void cancel(CallId id);
    void cancelAll(QObject *owner);
    // Everything running for `root` and for every QObject below it (a template with its parts):
    // delayed calls, timers, frame listeners and tweens. What belongs to others runs on.
    void cancelTree(QObject *root);
    bool isPending(CallId id) const;

    TweenRunner &tweens() { return *m_tweens; }

private:
    friend class Clock;
    struct Step;
    using StepPtr = std::shared_ptr<Step>;
    struct Due
    {
        qint64 dueTicks;
        quint64 seq;
        CallId id;
        bool operator>(const Due &o) const
        {
            return dueTicks != o.dueTicks ? dueTicks > o.dueTicks : seq > o.seq;
        }
    };

    // Called by the clock.
    qint64 nextDueTicks();
    void runNextDue();
    void frame(qint64 dtTicks);

    CallId add(QObject *owner, StepPtr step);
    void schedule(const StepPtr &step);
    // After a run: forgets a step that has run its last time, or queues its next run.
    void retireOrReschedule(const StepPtr &step);
    void forget(CallId id);
    void trackOwner(QObject *owner, CallId id);
    void untrackOwner(QObject *owner, CallId id);
    void runFrameCalls();
    void runFrameListeners(double dt);

    QPointer<Clock> m_clock;
    CallId m_lastId = 0;
    quint64 m_seq = 0;
    std::unordered_map<CallId, StepPtr> m_steps;
    std::priority_queue<Due, std::vector<Due>, std::greater<Due>> m_timed;
    std::vector<CallId> m_frameCalls;
    std::vector<CallId> m_runningCalls;
    std::vector<StepPtr> m_listeners;
    int m_listenerDepth = 0;
    bool m_listenersDirty = false;
    struct OwnerRecord
    {
        QMetaObject::Connection destroyed;
        std::vector<CallId> ids;
    };
    QHash<QObject *, OwnerRecord> m_owners;
    std::unique_ptr<TweenRunner> m_tweens;
};

} // namespace engine::anim

/*
 * Keeps the pending steps in one map by id and runs them when the clock asks. Timed steps wait in
 * a priority queue and zero-delay steps in a list for the next frame; both hold only ids, so a
 * cancelled step is simply no longer found when its turn comes. Frame listeners are held by
 * pointer and flagged dead instead. A second map links each owner to its ids, so that cancelling
 * or destroying the owner finds them all.
 */
#include "engine/anim/Juggler.h"

#include "engine/anim/Clock.h"
#include "engine/anim/TweenRunner.h"
#include "engine/base/Log.h"

#include <limits>

namespace engine::anim {

namespace {
QPointer<Juggler> s_main;
constexpr qint64 kNever = std::numeric_limits<qint64>::max();
} // namespace

// One scheduled callback of any kind: call serves delayed and repeating steps, onFrame serves
// listeners. The dead flag matters to listeners, which stay in m_listeners for a while after they
// have left m_steps.
struct Juggler::Step
{
    CallId id = 0;
    QObject *owner = nullptr;
    std::function<void()> call;
    std::function<void(double)> onFrame;
    bool repeating = false;
    bool perFrame = false; // runs on frames rather than at a due time
    bool listener = false;
    int runsLeft = -1; // -1: until cancelled
    qint64 intervalTicks = 0;
    qint64 dueTicks = 0;
    bool dead = false;
};

Juggler::Juggler(Clock *clock, QObject *parent)
    : QObject(parent), m_clock(clock), m_tweens(std::make_unique<TweenRunner>(this))
{
    if (m_clock)
        m_clock->attach(this);
}

Juggler::~Juggler()
{
    if (s_main == this)
        s_main = nullptr;
    if (m_clock)
        m_clock->detach(this);
    // Cut by hand, because QObject's own cleanup comes only after the members are gone. An owner
    // destroyed in between would reach cancelAll with m_owners already destroyed.
    for (const OwnerRecord &record : std::as_const(m_owners))
        disconnect(record.destroyed);
    m_owners.clear();
    m_tweens.reset();
}

Juggler *Juggler::main()
{
    return s_main;
}

void Juggler::setMain(Juggler *juggler)
{
    s_main = juggler;
}

double Juggler::now() const
{
    return m_clock ? m_clock->now() : 0.0;
}

CallId Juggler::delayedCall(QObject *owner, double seconds, std::function<void()> fn)
{
    auto step = std::make_shared<Step>();
    step->call = std::move(fn);
    // A delay that rounds to 0 ticks goes to the frame list. A call that keeps adding itself with
    // 0 s therefore runs once a frame instead of holding the clock at one due time.
    step->perFrame = Clock::toTicks(seconds) == 0;
    // Without a clock the due time is never reached, so the step just stays pending.
    step->dueTicks = m_clock ? m_clock->nowTicks() + Clock::toTicks(seconds) : kNever;
    const CallId id = add(owner, step);
    schedule(step);
    return id;
}

CallId Juggler::repeat(QObject *owner, double intervalSeconds, std::function<void()> fn, int count)
{
    auto step = std::make_shared<Step>();
    step->call = std::move(fn);
    step->repeating = true;
    // A count of 3 runs at 3, 2 and 1 runs left, and the step is retired on the last of these.
    // Zero or a negative count becomes -1, which is never counted down.
    step->runsLeft = count > 0 ? count : -1;
    step->intervalTicks = Clock::toTicks(intervalSeconds);
    step->perFrame = step->intervalTicks == 0;
    step->dueTicks = m_clock ? m_clock->nowTicks() + step->intervalTicks : kNever;
    const CallId id = add(owner, step);
    schedule(step);
    return id;
}

CallId Juggler::onFrame(QObject *owner, std::function<void(double dt)> fn)
{
    auto step = std::make_shared<Step>();
    step->onFrame = std::move(fn);
    step->listener = true;
    const CallId id = add(owner, step);
    m_listeners.push_back(step);
    return id;
}

CallId Juggler::add(QObject *owner, StepPtr step)
{
    const CallId id = ++m_lastId;
    step->id = id;
    step->owner = owner;
    m_steps.emplace(id, std::move(step));
    trackOwner(owner, id);
    return id;
}

void Juggler::schedule(const StepPtr &step)
{
    // The rising sequence number makes calls with the same due time run in the order they were
    // queued. A repeating step gets a new number for each run, so it goes behind those already
    // waiting for that moment.
    if (step->perFrame)
        m_frameCalls.push_back(step->id);
    else
        m_timed.push(Due{step->dueTicks, ++m_seq, step->id});
}

void Juggler::cancel(CallId id)
{
    auto it = m_steps.find(id);
    if (it == m_steps.end())
        return;
    untrackOwner(it->second->owner, id);
    forget(id);
}

// Leaves the owner's record alone: cancel has already taken the id out, and cancelAll has dropped
// the whole record.
void Juggler::forget(CallId id)
{
    auto it = m_steps.find(id);
    if (it == m_steps.end())
        return;
    Step &step = *it->second;
    step.dead = true;
    if (step.listener) {
        m_listenersDirty = true;
        // While listeners are being run the entry must stay, since the loop walks m_listeners by
        // index. runFrameListeners then removes it at the end.
        if (m_listenerDepth == 0) {
            std::erase_if(m_listeners, [](const StepPtr &s) { return s->dead; });
            m_listenersDirty = false;
        }
    }
    m_steps.erase(it);
}

void Juggler::cancelAll(QObject *owner)
{
    auto it = m_owners.find(owner);
    if (it == m_owners.end())
        return;
    // The ids are moved out and the record erased first, so the loop does not depend on m_owners,
    // which destroying a callback's captures might change.
    const std::vector<CallId> ids = std::move(it->ids);
    disconnect(it->destroyed);
    m_owners.erase(it);
    for (CallId id : ids)
        forget(id);
}

void Juggler::cancelTree(QObject *root)
{
    if (!root)
        return;
    QList<QObject *> all = root->findChildren<QObject *>();
    all.prepend(root);
    for (QObject *o : std::as_const(all)) {
        cancelAll(o);
        m_tweens->killTweensOf(o);
    }
}

bool Juggler::isPending(CallId id) const
{
    return m_steps.count(id) != 0;
}

void Juggler::trackOwner(QObject *owner, CallId id)
{
    if (!owner)
        return;
    auto it = m_owners.find(owner);
    if (it == m_owners.end()) {
        OwnerRecord record;
        // One connection serves all steps of an owner. The object is already being destroyed when
        // the signal arrives, so its pointer is used only as a key.
        record.destroyed =
            connect(owner, &QObject::destroyed, this, [this](QObject *gone) { cancelAll(gone); });
        it = m_owners.insert(owner, std::move(record));
    }
    it->ids.push_back(id);
}

void Juggler::untrackOwner(QObject *owner, CallId id)
{
    if (!owner)
        return;
    auto it = m_owners.find(owner);
    if (it == m_owners.end())
        return;
    std::erase(it->ids, id);
    if (it->ids.empty()) {
        disconnect(it->destroyed);
        m_owners.erase(it);
    }
}

qint64 Juggler::nextDueTicks()
{
    while (!m_timed.empty()) {
        if (m_steps.count(m_timed.top().id))
            return m_timed.top().dueTicks;
        m_timed.pop(); // cancelled
    }
    return kNever;
}

void Juggler::runNextDue()
{
    // Besides testing for work, this drops cancelled entries from the top, which the lookup with
    // at() below relies on.
    if (nextDueTicks() == kNever)
        return;
    const CallId id = m_timed.top().id;
    m_timed.pop();
    // The step stays alive while it runs, even if it cancels itself.
    StepPtr step = m_steps.at(id);
    // Counted from the last due time, so a repeating timer does not drift: an interval of 0.1 s
    // falls due at 60,000,000, 120,000,000 and 180,000,000 ticks.
    step->dueTicks += step->intervalTicks;
    // Done before the call, so that the callback can cancel its own next run. On the last run
    // isPending already returns false inside the callback.
    retireOrReschedule(step);
    if (step->call)
        step->call();
}

void Juggler::retireOrReschedule(const StepPtr &step)
{
    if (!step->repeating || step->runsLeft == 1) {
        cancel(step->id);
        return;
    }
    if (step->runsLeft > 0)
        --step->runsLeft;
    schedule(step);
}

void Juggler::frame(qint64 dtTicks)
{
    runFrameCalls();
    // Tweens get the absolute time and work out their progress from it; listeners get only the
    // length of the frame.
    if (m_clock)
        m_tweens->advance(m_clock->nowTicks());
    runFrameListeners(Clock::toSeconds(dtTicks));
}

void Juggler::runFrameCalls()
{
    if (m_frameCalls.empty())
        return;
    // Calls added while these run wait for the next frame.
    m_runningCalls.swap(m_frameCalls);
    for (CallId id : m_runningCalls) {
        // An earlier call in this same frame may have cancelled this one.
        auto it = m_steps.find(id);
        if (it == m_steps.end())
            continue;
        StepPtr step = it->second;
        retireOrReschedule(step);
        if (step->call)
            step->call();
    }
    m_runningCalls.clear();
}

void Juggler::runFrameListeners(double dt)
{
    ++m_listenerDepth;
    // Listeners added during this frame start on the next one.
    const size_t count = m_listeners.size();
    for (size_t i = 0; i < count; ++i) {
        // A listener added by a callback may reallocate the vector, but the Step itself does not
        // move, so the pointer holds.
        Step *step = m_listeners[i].get(); // kept alive by m_listeners until compaction
        if (!step->dead && step->onFrame)
            step->onFrame(dt);
    }
    --m_listenerDepth;
    if (m_listenerDepth == 0 && m_listenersDirty) {
        std::erase_if(m_listeners, [](const StepPtr &s) { return s->dead; });
        m_listenersDirty = false;
    }
}

} // namespace engine::anim

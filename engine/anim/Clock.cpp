/*
 * Moves a tick count forward and has the attached jugglers run whatever falls due on the way.
 * Manual advances and real timer ticks both end in advanceTo, which cuts the span into frames. For
 * each frame runTimedUpTo runs the timed calls up to the frame's end, then the attached jugglers
 * get their frame. Callbacks may attach or detach jugglers meanwhile, so m_advancing makes detach
 * leave a null slot and turns a nested advance into a warning.
 */
#include "engine/anim/Clock.h"

#include "engine/anim/Juggler.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::anim {

namespace {
constexpr qint64 kNever = std::numeric_limits<qint64>::max();
// Far enough for any delay, small enough that due times never overflow.
constexpr double kMaxSeconds = 1e9;
constexpr qint64 kTicksPerMs = Clock::kTicksPerSecond / 1000;
} // namespace

Clock::Clock(Mode mode, QObject *parent) : QObject(parent), m_mode(mode)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Clock::onRealTick);
}

Clock::~Clock()
{
    // A juggler may outlive the clock; with its pointer cleared, its destructor skips detach.
    for (Juggler *juggler : m_jugglers)
        if (juggler)
            juggler->m_clock = nullptr;
}

qint64 Clock::toTicks(double seconds)
{
    if (!(seconds > 0)) // also NaN
        return 0;
    return std::llround(std::min(seconds, kMaxSeconds) * double(kTicksPerSecond));
}

void Clock::advance(double seconds)
{
    if (m_mode != Mode::Manual) {
        qCWarning(lcEngine) << "Clock::advance is for the manual clock only";
        return;
    }
    advanceTo(m_nowTicks + toTicks(seconds));
}

void Clock::start()
{
    if (m_mode != Mode::Real) {
        qCWarning(lcEngine) << "Clock::start is for the real-time clock only";
        return;
    }
    if (m_running)
        return;
    m_running = true;
    m_real.start();
    m_realBaseTicks = m_nowTicks; // time spent stopped does not count
    m_timer.start(int(kFrameTicks / kTicksPerMs));
}

void Clock::stop()
{
    m_running = false;
    m_timer.stop();
}

void Clock::onRealTick()
{
    if (!m_running)
        return;
    const qint64 real = realTicks();
    qint64 target = m_realBaseTicks + real;
    // After a long gap the clock moves only 0.25 s and the base is shifted by the rest. Without
    // the shift the next tick would still see the missed time and catch up piece by piece.
    if (target - m_nowTicks > kMaxRealStepTicks) {
        target = m_nowTicks + kMaxRealStepTicks;
        m_realBaseTicks = target - real;
    }
    if (target > m_nowTicks)
        advanceTo(target);
    if (!m_running) // a step stopped the clock
        return;
    // Aim at the next 60 Hz boundary of real time; a timer that fires a little early must not
    // produce a sliver of a frame just before it.
    const qint64 elapsed = realTicks();
    qint64 next = (elapsed / kFrameTicks + 1) * kFrameTicks;
    // With 9,000,000 ticks elapsed the next boundary is 10,000,000, less than half a frame away,
    // so the aim becomes 20,000,000. The wait of 11,000,000 ticks is then rounded up to 19 ms.
    if (next - elapsed < kFrameTicks / 2)
        next += kFrameTicks;
    m_timer.start(int((next - elapsed + kTicksPerMs - 1) / kTicksPerMs));
}

void Clock::attach(Juggler *juggler)
{
    m_jugglers.push_back(juggler);
}

void Clock::detach(Juggler *juggler)
{
    auto it = std::find(m_jugglers.begin(), m_jugglers.end(), juggler);
    if (it == m_jugglers.end())
        return;
    if (m_advancing) {
        *it = nullptr;
        m_jugglersChanged = true;
    } else {
        m_jugglers.erase(it);
    }
}

void Clock::runTimedUpTo(qint64 limitTicks)
{
    for (;;) {
        Juggler *first = nullptr;
        qint64 firstDue = kNever;
        for (size_t i = 0; i < m_jugglers.size(); ++i) {
            Juggler *juggler = m_jugglers[i];
            if (!juggler)
                continue;
            const qint64 due = juggler->nextDueTicks();
            // On a tie the juggler attached first wins. The search starts afresh after each call,
            // since that call may have scheduled something earlier.
            if (due < firstDue) {
                firstDue = due;
                first = juggler;
            }
        }
        if (!first || firstDue > limitTicks)
            return;
        m_nowTicks = std::max(m_nowTicks, firstDue);
        first->runNextDue();
    }
}

void Clock::advanceTo(qint64 targetTicks)
{
    if (m_advancing) {
        qCWarning(lcEngine) << "Clock advanced from inside a step; ignored";
        return;
    }
    m_advancing = true;
    const qint64 start = m_nowTicks;
    const qint64 span = targetTicks - start;
    // Equal frames of at most 1/60 s each.
    const qint64 frames = span > 0 ? (span + kFrameTicks - 1) / kFrameTicks : 0;
    const qint64 whole = frames ? span / frames : 0;
    const qint64 rest = frames ? span % frames : 0;
    qint64 lastFrame = start;
    for (qint64 k = 1; k <= frames; ++k) {
        // The remainder is spread so that the last frame ends exactly on the target. A span of
        // 25,000,001 ticks makes 3 frames ending at 8,333,333, 16,666,667 and 25,000,001 after the
        // start.
        const qint64 frameEnd = start + whole * k + qint64(static_cast<__int128>(rest) * k / frames);
        runTimedUpTo(frameEnd);
        m_nowTicks = frameEnd;
        const qint64 dt = frameEnd - lastFrame;
        lastFrame = frameEnd;
        // Indexed, because a callback that attaches a juggler can reallocate the vector.
        for (size_t i = 0; i < m_jugglers.size(); ++i)
            if (Juggler *juggler = m_jugglers[i])
                juggler->frame(dt);
    }
    if (m_jugglersChanged) {
        std::erase(m_jugglers, nullptr);
        m_jugglersChanged = false;
    }
    m_advancing = false;
}

} // namespace engine::anim

/*
 * Tests how a Juggler runs delayed, repeated and per-frame callbacks as a Clock advances. init()
 * builds a manual clock and a juggler on it, so time stands still until a test calls advance();
 * one test builds its own real-time clock instead. The callbacks write names, counts or juggler
 * times into locals captured by reference, and the comparisons after advance() read them. One
 * advance() is cut into frames of at most 1/60 s, and a timed call inside it sees its own due time
 * as now().
 */
#include "tst_juggler.h"

#include "TweenTarget.h"

#include "engine/anim/Tween.h"

#include <QSignalSpy>
#include <QTest>

using engine::anim::CallId;
using engine::anim::Clock;
using engine::anim::Juggler;

void TestJuggler::init()
{
    m_clock = std::make_unique<Clock>(Clock::Mode::Manual);
    m_juggler = std::make_unique<Juggler>(m_clock.get());
    // Tweener::to() takes no juggler argument, so cancelTreeStopsASubtreeOnly() needs this one to
    // be the main juggler.
    Juggler::setMain(m_juggler.get());
}

void TestJuggler::cleanup()
{
    // The juggler was built on a raw pointer to the clock, so it goes first. A test may have
    // emptied either pointer already; reset() then does nothing.
    m_juggler.reset();
    m_clock.reset();
}

void TestJuggler::timedCallsRunInTimeOrder_data()
{
    QTest::addColumn<QList<double>>("steps");
    // Each row adds up to 1.0 s, so one set of results has to hold however the time is cut up.
    QTest::newRow("one advance") << QList<double>{1.0};
    QTest::newRow("frame by frame") << QList<double>(60, 1.0 / 60);
    QTest::newRow("uneven steps") << QList<double>{0.05, 0.25, 0.001, 0.3, 0.399};
}

void TestJuggler::timedCallsRunInTimeOrder()
{
    QFETCH(QList<double>, steps);
    QObject owner;
    QStringList ran;
    QList<double> times;
    auto record = [&](const QString &name) {
        return [&, name] {
            ran << name;
            times << m_juggler->now();
        };
    };
    // c is added first yet runs last of the four, so due time decides the order; b1 and b2 tie at
    // 0.3 and run in the order they were added.
    m_juggler->delayedCall(&owner, 0.5, record("c"));
    m_juggler->delayedCall(&owner, 0.1, record("a"));
    m_juggler->delayedCall(&owner, 0.3, record("b1"));
    m_juggler->delayedCall(&owner, 0.3, record("b2"));
    m_juggler->delayedCall(&owner, 2.0, record("later"));
    for (double step : steps)
        m_clock->advance(step);
    QCOMPARE(ran, (QStringList{"a", "b1", "b2", "c"}));
    // now() inside a call is the call's due time, even when a single advance(1.0) covers them all;
    // the end of the step would give 1.0 four times.
    QCOMPARE(times, (QList<double>{0.1, 0.3, 0.3, 0.5}));
    QCOMPARE(m_clock->now(), 1.0);
}

void TestJuggler::callScheduledByCallRunsWhenDue()
{
    QObject owner;
    QList<double> times;
    // a chain: each call schedules the next one 0.2 s after its own due time
    std::function<void()> link = [&] {
        times << m_juggler->now();
        if (times.size() < 4)
            m_juggler->delayedCall(&owner, 0.2, link);
    };
    m_juggler->delayedCall(&owner, 0.1, link);
    // a call scheduled late in the interval, due after it
    m_juggler->delayedCall(&owner, 0.9, [&] { m_juggler->delayedCall(&owner, 0.5, [&] { times << -1; }); });
    m_clock->advance(1.0);
    QCOMPARE(times, (QList<double>{0.1, 0.3, 0.5, 0.7}));
    // The call made at 0.9 is due at 1.4. This step ends at 1.39, just short of it, and the next
    // 0.01 reaches it.
    m_clock->advance(0.39);
    QCOMPARE(times.size(), 4);
    m_clock->advance(0.01);
    QCOMPARE(times.size(), 5);
}

void TestJuggler::zeroDelayWaitsForNextFrame()
{
    QObject owner;
    int frame = 0;
    m_juggler->onFrame(&owner, [&](double) { ++frame; });
    QList<int> ranOnFrame;
    m_juggler->delayedCall(&owner, 0, [&] {
        ranOnFrame << frame + 1; // frame calls run before the frame listeners
        m_juggler->delayedCall(&owner, 0, [&] { ranOnFrame << frame + 1; });
    });
    QVERIFY(ranOnFrame.isEmpty());
    m_clock->advance(1.0 / 60);
    QCOMPARE(ranOnFrame, QList<int>{1});
    // Three frames pass, but the inner call runs in the first of them: the listener has counted
    // one frame by then, so frame + 1 is 2.
    m_clock->advance(3.0 / 60);
    QCOMPARE(ranOnFrame, (QList<int>{1, 2}));
}

void TestJuggler::framesAreAtMostOneSixtieth_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("frames");
    // The count is the time in sixtieths rounded up: 0.005 s is one short frame, and 0.02 s is 1.2
    // sixtieths, so two frames.
    QTest::newRow("sliver") << 0.005 << 1;
    QTest::newRow("one frame") << 1.0 / 60 << 1;
    QTest::newRow("a bit more") << 0.02 << 2;
    QTest::newRow("one second") << 1.0 << 60;
    QTest::newRow("nothing") << 0.0 << 0;
}

void TestJuggler::framesAreAtMostOneSixtieth()
{
    QFETCH(double, seconds);
    QFETCH(int, frames);
    QObject owner;
    QList<double> dts;
    m_juggler->onFrame(&owner, [&](double dt) { dts << dt; });
    m_clock->advance(seconds);
    QCOMPARE(dts.size(), frames);
    double total = 0;
    for (double dt : dts) {
        QVERIFY(dt > 0);
        QVERIFY(dt <= 1.0 / 60 + 1e-9);
        total += dt;
    }
    QVERIFY(qAbs(total - seconds) < 1e-9);
    QCOMPARE(m_clock->now(), seconds);
}

void TestJuggler::twoMinutesOfHeartbeat()
{
    QObject owner;
    QList<double> beats;
    int frames = 0;
    m_juggler->repeat(&owner, 120.0, [&] { beats << m_juggler->now(); });
    m_juggler->onFrame(&owner, [&](double) { ++frames; });
    m_clock->advance(120.0);
    QCOMPARE(beats, QList<double>{120.0});
    // 120 s times 60 frames. Rounding errors piling up over thousands of frames would show here as
    // one frame too many or too few.
    QCOMPARE(frames, 7200);
    m_clock->advance(240.0);
    QCOMPARE(beats, (QList<double>{120.0, 240.0, 360.0}));
}

void TestJuggler::repeatCounts_data()
{
    QTest::addColumn<double>("interval");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("advance");
    QTest::addColumn<int>("runs");
    QTest::newRow("three of three") << 0.1 << 3 << 1.0 << 3;
    QTest::newRow("two so far") << 0.1 << 3 << 0.25 << 2;
    // Runs fall at 0.1, 0.2 and so on up to 1.0; the tenth counts because the end of the step is
    // included.
    QTest::newRow("forever") << 0.1 << 0 << 1.0 << 10;
    QTest::newRow("negative count is forever") << 0.1 << -2 << 1.0 << 10;
    QTest::newRow("once") << 0.5 << 1 << 5.0 << 1;
    QTest::newRow("every frame, twice") << 0.0 << 2 << 1.0 << 2;
    QTest::newRow("every frame") << 0.0 << 0 << 0.5 << 30;
    // 0.1 s is just 6 frames, yet 100 runs are due: timed calls are not held to one per frame.
    QTest::newRow("finer than frames") << 0.001 << 0 << 0.1 << 100;
}

void TestJuggler::repeatCounts()
{
    QFETCH(double, interval);
    QFETCH(int, count);
    QFETCH(double, advance);
    QFETCH(int, runs);
    QObject owner;
    QList<double> times;
    const CallId id = m_juggler->repeat(
        &owner, interval, [&] { times << m_juggler->now(); }, count);
    m_clock->advance(advance);
    QCOMPARE(times.size(), runs);
    // The first run comes after one full interval, so run i is due at interval * (i + 1). Runs
    // with interval 0 follow the frames and are left out.
    if (interval > 0)
        for (int i = 0; i < times.size(); ++i)
            QVERIFY(qAbs(times[i] - interval * (i + 1)) < 1e-9);
    // Endless repeats stay pending, and so does one with runs left: 2 of 3 runs is pending, 3 of 3
    // is not.
    QCOMPARE(m_juggler->isPending(id), count <= 0 || runs < count);
}

void TestJuggler::cancelById()
{
    QObject owner;
    int a = 0, b = 0, frames = 0;
    // Both ca and cn raise a, so a staying 0 covers a timed call and a zero-delay call; b shares
    // ca's due time and must survive.
    const CallId ca = m_juggler->delayedCall(&owner, 0.1, [&] { ++a; });
    m_juggler->delayedCall(&owner, 0.1, [&] { ++b; });
    const CallId cf = m_juggler->onFrame(&owner, [&](double) { ++frames; });
    const CallId cn = m_juggler->delayedCall(&owner, 0, [&] { ++a; });
    QVERIFY(m_juggler->isPending(ca));
    m_juggler->cancel(ca);
    m_juggler->cancel(cf);
    m_juggler->cancel(cn);
    m_juggler->cancel(0);     // never an id
    m_juggler->cancel(12345); // unknown
    m_clock->advance(1.0);
    QCOMPARE(a, 0);
    QCOMPARE(b, 1);
    QCOMPARE(frames, 0);
    QVERIFY(!m_juggler->isPending(ca));
}

void TestJuggler::cancelAllOfOneOwner()
{
    QObject a, b;
    int aRuns = 0, bRuns = 0;
    m_juggler->delayedCall(&a, 0.1, [&] { ++aRuns; });
    m_juggler->repeat(&a, 0.1, [&] { ++aRuns; });
    m_juggler->onFrame(&a, [&](double) { ++aRuns; });
    m_juggler->delayedCall(&b, 0.1, [&] { ++bRuns; });
    m_juggler->cancelAll(&a);
    m_juggler->cancelAll(&a); // nothing left: harmless
    m_clock->advance(1.0);
    QCOMPARE(aRuns, 0);
    QCOMPARE(bRuns, 1);
    // the owner can schedule again afterwards
    m_juggler->delayedCall(&a, 0.1, [&] { ++aRuns; });
    m_clock->advance(1.0);
    QCOMPARE(aRuns, 1);
}

// A template and its parts: what runs for any of them stops, the host's own steps run on.
void TestJuggler::cancelTreeStopsASubtreeOnly()
{
    QObject host;
    auto *templ = new QObject(&host);
    auto *part = new TweenTarget(templ);
    // Two levels below templ, so cancelTree() has to follow the parent links all the way down, not
    // just to direct children.
    auto *deeper = new TweenTarget(part);
    auto *hostTarget = new TweenTarget(&host);
    int templRuns = 0, hostRuns = 0;
    m_juggler->delayedCall(templ, 0.1, [&] { ++templRuns; });
    m_juggler->repeat(deeper, 0.1, [&] { ++templRuns; });
    m_juggler->onFrame(part, [&](double) { ++templRuns; });
    engine::anim::Tweener::to(deeper, 1.0, {{"x", 100}});
    engine::anim::Tweener::to(hostTarget, 1.0, {{"x", 100}});
    m_juggler->delayedCall(&host, 0.1, [&] { ++hostRuns; });
    m_juggler->cancelTree(templ);
    m_clock->advance(2.0);
    QCOMPARE(templRuns, 0);
    QCOMPARE(deeper->x(), 0.0);
    QCOMPARE(hostRuns, 1);
    QCOMPARE(hostTarget->x(), 100.0);
}

void TestJuggler::twoJugglersShareOneTimeline()
{
    Juggler second(m_clock.get());
    QObject owner;
    QStringList ran;
    m_juggler->delayedCall(&owner, 0.3, [&] { ran << "main 0.3"; });
    second.delayedCall(&owner, 0.2, [&] { ran << "second 0.2"; });
    m_juggler->delayedCall(&owner, 0.1, [&] { ran << "main 0.1"; });
    second.delayedCall(&owner, 0.4, [&] { ran << "second 0.4"; });
    m_clock->advance(1.0);
    // Due times are merged across both jugglers. Letting one juggler finish the step before the
    // other would put main 0.3 ahead of second 0.2.
    QCOMPARE(ran, (QStringList{"main 0.1", "second 0.2", "main 0.3", "second 0.4"}));
}

void TestJuggler::ownerDestructionCancelsItsSteps()
{
    auto owner = std::make_unique<QObject>();
    QObject other;
    int runs = 0, otherRuns = 0;
    m_juggler->delayedCall(owner.get(), 0.5, [&] { ++runs; });
    m_juggler->delayedCall(owner.get(), 0, [&] { ++runs; });
    m_juggler->repeat(owner.get(), 0.1, [&] { ++runs; });
    m_juggler->onFrame(owner.get(), [&](double) { ++runs; });
    m_juggler->delayedCall(&other, 0.5, [&] { ++otherRuns; });
    // destroyed by another owner's step halfway
    m_juggler->delayedCall(&other, 0.25, [&] { owner.reset(); });
    m_clock->advance(1.0);
    QCOMPARE(otherRuns, 1);
    // the 0 s call, the 14 frames before 0.25 s (calls due at a frame run before it), the repeats
    // at 0.1 and 0.2
    QCOMPARE(runs, 1 + 14 + 2);
}

void TestJuggler::ownerDestroyedByItsOwnStep()
{
    auto *owner = new QObject;
    int later = 0;
    // The callback deletes the owner it belongs to. A second run would delete it again, so the
    // repeat has to end with its owner.
    m_juggler->repeat(owner, 0.1, [&] { delete owner; });
    m_juggler->onFrame(owner, [&](double) { ++later; });
    m_juggler->delayedCall(owner, 0.5, [&] { ++later; });
    m_clock->advance(1.0);
    // 0.1 s is frame 6, and the repeat runs ahead of that frame's listeners, which leaves frames 1
    // to 5.
    QCOMPARE(later, 5); // the frames before 0.1 s
}

void TestJuggler::stepCancelsAnotherDueAtTheSameTime()
{
    QObject owner;
    QStringList ran;
    // Filled in after the first call is scheduled. The lambda captures it by reference, so it
    // reads the real id when it runs at 0.1 s.
    CallId second = 0;
    m_juggler->delayedCall(&owner, 0.1, [&] {
        ran << "first";
        m_juggler->cancel(second);
    });
    second = m_juggler->delayedCall(&owner, 0.1, [&] { ran << "second"; });
    m_juggler->delayedCall(&owner, 0.1, [&] { ran << "third"; });
    m_clock->advance(0.2);
    QCOMPARE(ran, (QStringList{"first", "third"}));
}

void TestJuggler::stepCancelsItself()
{
    QObject owner;
    int timed = 0, perFrame = 0, listener = 0;
    CallId timedId = 0, perFrameId = 0, listenerId = 0;
    timedId = m_juggler->repeat(&owner, 0.1, [&] {
        if (++timed == 2)
            m_juggler->cancel(timedId);
    });
    perFrameId = m_juggler->repeat(&owner, 0, [&] {
        if (++perFrame == 3)
            m_juggler->cancel(perFrameId);
    });
    listenerId = m_juggler->onFrame(&owner, [&](double) {
        if (++listener == 4)
            m_juggler->cancel(listenerId);
    });
    // a one-shot call cancelling itself is harmless too
    CallId once = 0;
    once = m_juggler->delayedCall(&owner, 0.05, [&] { m_juggler->cancel(once); });
    m_clock->advance(1.0);
    QCOMPARE(timed, 2);
    QCOMPARE(perFrame, 3);
    QCOMPARE(listener, 4);
    QVERIFY(!m_juggler->isPending(timedId));
}

void TestJuggler::frameListenersAddedOrCancelledWhileRunning()
{
    QObject owner;
    QStringList ran;
    CallId victim = 0;
    m_juggler->onFrame(&owner, [&](double) {
        ran << "killer";
        if (victim) {
            m_juggler->cancel(victim);
            victim = 0;
            m_juggler->onFrame(&owner, [&](double) { ran << "newcomer"; });
        }
    });
    victim = m_juggler->onFrame(&owner, [&](double) { ran << "victim"; });
    m_clock->advance(1.0 / 60);
    // victim is registered after killer and is cancelled before its turn in the same frame;
    // newcomer, added during that frame, has to wait for the next one.
    QCOMPARE(ran, QStringList{"killer"});
    m_clock->advance(1.0 / 60);
    QCOMPARE(ran, (QStringList{"killer", "killer", "newcomer"}));
}

void TestJuggler::nestedAdvanceIsRefused()
{
    QObject owner;
    int runs = 0;
    m_juggler->delayedCall(&owner, 0.1, [&] {
        QTest::ignoreMessage(QtWarningMsg, "Clock advanced from inside a step; ignored");
        m_clock->advance(5.0);
    });
    m_juggler->delayedCall(&owner, 0.5, [&] { ++runs; });
    m_clock->advance(0.2);
    QCOMPARE(m_clock->now(), 0.2);
    QCOMPARE(runs, 0);
}

void TestJuggler::mainJugglerForgottenWhenDestroyed()
{
    QCOMPARE(Juggler::main(), m_juggler.get());
    m_juggler.reset();
    QCOMPARE(Juggler::main(), nullptr);
}

void TestJuggler::clockDestroyedBeforeJuggler()
{
    QObject owner;
    int runs = 0;
    m_juggler->delayedCall(&owner, 0.1, [&] { ++runs; });
    m_clock.reset();
    // The juggler learns that its clock is gone and reports null instead of a dangling pointer.
    QCOMPARE(m_juggler->clock(), nullptr);
    m_juggler->delayedCall(&owner, 0.1, [&] { ++runs; });
    m_juggler.reset();
    QCOMPARE(runs, 0);
}

void TestJuggler::realClockRunsByElapsedTime()
{
    Clock clock(Clock::Mode::Real);
    Juggler juggler(&clock);
    QObject owner;
    double ranAt = -1;
    double longestFrame = 0;
    juggler.delayedCall(&owner, 0.1, [&] { ranAt = juggler.now(); });
    juggler.onFrame(&owner, [&](double dt) { longestFrame = qMax(longestFrame, dt); });
    QTest::ignoreMessage(QtWarningMsg, "Clock::advance is for the manual clock only");
    clock.advance(1.0);
    QCOMPARE(clock.now(), 0.0);
    clock.start();
    QVERIFY(clock.isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(ranAt >= 0, 10000);
    clock.stop();
    QCOMPARE(ranAt, 0.1); // at its due time, whenever the timer woke up
    // A late wake-up covers more than one frame's worth of time, which has to be split rather than
    // passed on as one long dt.
    QVERIFY(longestFrame <= 1.0 / 60 + 1e-9);
    const double stoppedAt = clock.now();
    // qWait() keeps processing events, so a clock still ticking would move now() during these 50
    // ms.
    QTest::qWait(50);
    QCOMPARE(clock.now(), stoppedAt);
}

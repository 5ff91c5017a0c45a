/*
 * Tests tweens started through the static Tweener calls, which run on the main juggler. init()
 * builds a manual clock and a juggler and makes that juggler main; a test then starts tweens on
 * TweenTarget objects, advances the clock and compares the properties and the callbacks that ran.
 * A to() tween changes nothing before the next frame, while from() shows its start value at once.
 */
#include "tst_tween.h"

#include "TweenTarget.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenRunner.h"

#include <QEasingCurve>
#include <QTest>

using namespace engine::anim;

Q_DECLARE_METATYPE(engine::anim::Ease)

void TestTween::init()
{
    m_clock = std::make_unique<Clock>(Clock::Mode::Manual);
    m_juggler = std::make_unique<Juggler>(m_clock.get());
    Juggler::setMain(m_juggler.get());
}

void TestTween::cleanup()
{
    m_juggler.reset();
    m_clock.reset();
}

void TestTween::absoluteAndRelativeValues_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<QVariant>("value"); // double: absolute, text: offset
    QTest::addColumn<double>("end");
    QTest::newRow("number") << 10.0 << QVariant(100.0) << 100.0;
    QTest::newRow("negative number") << 10.0 << QVariant(-75.0) << -75.0;
    QTest::newRow("text with plus") << 10.0 << QVariant("+75") << 85.0;
    QTest::newRow("text with minus") << 100.0 << QVariant("-75") << 25.0;
    // Text is an offset even without a sign: 1.0 + 0.1 gives 1.1, while the number 0.1 would give
    // 0.1.
    QTest::newRow("text without sign") << 1.0 << QVariant("0.1") << 1.1;
    QTest::newRow("text with spaces") << 1.0 << QVariant(" -0.5 ") << 0.5;
}

// Picks the TweenValue constructor by the type in the row, so text stays an offset; anything else
// is read as a double and is absolute.
static TweenValue valueOf(const QVariant &v)
{
    return v.typeId() == QMetaType::QString ? TweenValue(v.toString()) : TweenValue(v.toDouble());
}

void TestTween::absoluteAndRelativeValues()
{
    QFETCH(double, start);
    QFETCH(QVariant, value);
    QFETCH(double, end);
    TweenTarget target;
    target.m_x = start;
    Tweener::to(&target, 1.0, {{"x", valueOf(value)}});
    QCOMPARE(target.x(), start); // nothing moves before a frame
    m_clock->advance(0.5);
    // Without an ease the value moves linearly: from 10 with +75 it stands at 47.5 after half the
    // time.
    QCOMPARE(target.x(), start + (end - start) / 2);
    m_clock->advance(0.5);
    QCOMPARE(target.x(), end);
    QVERIFY(!Tweener::isTweening(&target));
}

void TestTween::fromTweens_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<double>("delay");
    QTest::addColumn<double>("shown"); // at once and during the delay
    // from() starts at the given value and ends at the current one, so the offset gives a start of
    // 100 - 75 = 25 and an end of 100.
    QTest::newRow("text offset") << QVariant("-75") << 0.0 << 25.0;
    QTest::newRow("number") << QVariant(0.0) << 0.0 << 0.0;
    QTest::newRow("with delay") << QVariant("+0.5") << 0.5 << 100.5;
}

void TestTween::fromTweens()
{
    QFETCH(QVariant, value);
    QFETCH(double, delay);
    QFETCH(double, shown);
    TweenTarget target;
    target.m_y = 100;
    bool done = false;
    Tweener::from(&target, 1.0, {{"y", valueOf(value)}},
                  {.ease = Ease::ElasticOut, .delay = delay, .onComplete = [&] { done = true; }});
    QCOMPARE(target.y(), shown);
    m_clock->advance(delay);
    QCOMPARE(target.y(), shown);
    m_clock->advance(0.5);
    QVERIFY(target.y() != shown);
    m_clock->advance(0.5);
    QCOMPARE(target.y(), 100.0);
    QVERIFY(done);
}

void TestTween::easesFollowTheirCurve_data()
{
    QTest::addColumn<Ease>("ease");
    QTest::addColumn<int>("curve");
    QTest::newRow("linear") << Ease::Linear << int(QEasingCurve::Linear);
    QTest::newRow("quad in") << Ease::QuadIn << int(QEasingCurve::InQuad);
    QTest::newRow("quad out") << Ease::QuadOut << int(QEasingCurve::OutQuad);
    QTest::newRow("quad in-out") << Ease::QuadInOut << int(QEasingCurve::InOutQuad);
    QTest::newRow("strong") << Ease::QuintOut << int(QEasingCurve::OutQuint);
    QTest::newRow("elastic out") << Ease::ElasticOut << int(QEasingCurve::OutElastic);
    QTest::newRow("back out") << Ease::BackOut << int(QEasingCurve::OutBack);
    QTest::newRow("bounce out") << Ease::BounceOut << int(QEasingCurve::OutBounce);
}

void TestTween::easesFollowTheirCurve()
{
    QFETCH(Ease, ease);
    QFETCH(int, curve);
    // Built from the type alone, so amplitude, period and overshoot keep Qt's defaults, and the
    // elastic and back eases must match those.
    const QEasingCurve expected{QEasingCurve::Type(curve)};
    TweenTarget target;
    Tweener::to(&target, 1.0, {{"x", 200.0}}, {.ease = ease});
    // Nine passes of seven frames sample progress at 7/60, 14/60 and so on to 56/60. The ninth
    // ends at 63/60, past the end of the tween, and is not compared.
    for (int frame = 1; frame < 60; frame += 7) {
        m_clock->advance(7.0 / 60);
        const double progress = qMin(1.0, m_clock->now());
        if (progress < 1.0)
            QCOMPARE(target.x(), 200.0 * expected.valueForProgress(progress));
    }
}

void TestTween::endValueIsExact_data()
{
    easesFollowTheirCurve_data();
}

void TestTween::endValueIsExact()
{
    QFETCH(Ease, ease);
    TweenTarget target;
    target.m_alpha = 0.1; // 0.1 + (0.3 - 0.1) * 1 is not 0.3 in doubles
    double seenAtComplete = -1;
    double highest = 0;
    m_juggler->onFrame(&target, [&](double) { highest = qMax(highest, target.alpha()); });
    Tweener::to(&target, 1.0, {{"alpha", 0.3}},
                {.ease = ease, .onComplete = [&] { seenAtComplete = target.alpha(); }});
    m_clock->advance(2.0);
    // Compared with == because QCOMPARE is fuzzy for doubles and would accept a result that is off
    // in the last bits.
    QVERIFY(target.alpha() == 0.3);
    QVERIFY(seenAtComplete == 0.3);
    if (ease == Ease::ElasticOut || ease == Ease::BackOut)
        QVERIFY(highest > 0.3); // they overshoot before they settle
}

void TestTween::integerPropertiesRound_data()
{
    QTest::addColumn<double>("at");
    QTest::addColumn<int>("frame");
    QTest::newRow("start") << 0.0 << 1;
    // The value is 1 + 9 * at, rounded to the nearest integer: 1 + 9 * 0.25 = 3.25 gives 3, and 1
    // + 9 * 0.5 = 5.5 gives 6.
    QTest::newRow("3.25 down") << 0.25 << 3;
    QTest::newRow("3.7 up") << 0.3 << 4;
    QTest::newRow("5.5 up") << 0.5 << 6;
    QTest::newRow("end") << 1.0 << 10;
}

void TestTween::integerPropertiesRound()
{
    QFETCH(double, at);
    QFETCH(int, frame);
    TweenTarget target;
    Tweener::to(&target, 1.0, {{"currentFrame", 10}, {"weight", 2.0}});
    m_clock->advance(at);
    QCOMPARE(target.m_currentFrame, frame);
    QCOMPARE(target.m_weight, float(2.0 * at));
}

void TestTween::delayAndOffsetTakenAtStart()
{
    TweenTarget target;
    Tweener::to(&target, 0.5, {{"x", "+10"}}, {.delay = 0.5});
    m_clock->advance(0.25);
    QCOMPARE(target.x(), 0.0);
    target.m_x = 10; // moved by something else while the tween waits
    m_clock->advance(0.25);
    // The delay ends here and the start value is read now, so +10 means 10 to 20. Reading it when
    // the tween was made would have given 0 to 10.
    QCOMPARE(target.x(), 10.0);
    m_clock->advance(0.25);
    QCOMPARE(target.x(), 15.0);
    m_clock->advance(0.25);
    QCOMPARE(target.x(), 20.0);
}

void TestTween::dynamicAndBadProperties()
{
    TweenTarget target;
    // TweenTarget declares neither level nor count, so setProperty() adds them as dynamic
    // properties, which tweens must handle too.
    target.setProperty("level", 2.0);
    target.setProperty("count", 0);
    // Each bad entry gets its own warning, and Qt Test fails the test if one of them does not
    // arrive.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot tween TweenTarget \"nothing\""));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot tween TweenTarget \"label\""));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot tween TweenTarget \"area\""));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("tween offset is not a number: \"abc\""));
    bool done = false;
    Tweener::to(
        &target, 1.0,
        {{"level", "+2"}, {"count", 5}, {"nothing", 1.0}, {"label", 1.0}, {"area", 1.0}, {"x", "abc"}},
        {.onComplete = [&] { done = true; }});
    m_clock->advance(1.0);
    QCOMPARE(target.property("level").toDouble(), 4.0);
    QCOMPARE(target.property("count"), QVariant(5));
    QCOMPARE(target.x(), 0.0);
    QVERIFY(target.m_label.isEmpty());
    QVERIFY(!target.property("nothing").isValid());
    // The bad entries are left out one by one; level and count run to the end, so the tween still
    // completes.
    QVERIFY(done);
}

void TestTween::overwriteTakesOverOnlyThatProperty()
{
    TweenTarget target;
    bool firstDone = false, secondDone = false;
    Tweener::to(&target, 1.0, {{"x", 100.0}, {"y", 100.0}}, {.onComplete = [&] { firstDone = true; }});
    m_clock->advance(0.5);
    // x and y both stand at 50. The new tween takes x from there back to 0, and the first is left
    // with y.
    Tweener::to(&target, 1.0, {{"x", 0.0}}, {.onComplete = [&] { secondDone = true; }});
    m_clock->advance(0.5);
    QCOMPARE(target.x(), 25.0); // halfway back from 50
    QCOMPARE(target.y(), 100.0);
    QVERIFY(firstDone); // it kept y and finished it
    m_clock->advance(0.5);
    QCOMPARE(target.x(), 0.0);
    QVERIFY(secondDone);
}

void TestTween::overwriteOfEveryPropertyKillsSilently()
{
    TweenTarget target;
    bool firstDone = false;
    Tweener::to(&target, 1.0, {{"x", 100.0}}, {.onComplete = [&] { firstDone = true; }});
    Tweener::to(&target, 1.0, {{"x", -100.0}}); // same frame: the later one wins
    // Once the second tween starts, the first has no property left and is dropped without its
    // onComplete.
    m_clock->advance(2.0);
    QCOMPARE(target.x(), -100.0);
    QVERIFY(!firstDone);
    QCOMPARE(m_juggler->tweens().count(), 0);
}

void TestTween::overwriteWaitsForTheNewTweenToStart()
{
    // fade in now, fade out later: the later tween must not cut the first short
    TweenTarget target;
    target.m_alpha = 0;
    Tweener::to(&target, 0.5, {{"alpha", 1.0}});
    // Takes over alpha at 1.0 s, when its delay ends; the first tween has finished by then, at 0.5
    // s.
    Tweener::to(&target, 0.5, {{"alpha", 0.0}}, {.delay = 1.0});
    m_clock->advance(0.5);
    QCOMPARE(target.alpha(), 1.0);
    m_clock->advance(0.75);
    QCOMPARE(target.alpha(), 0.5);
    m_clock->advance(0.25);
    QCOMPARE(target.alpha(), 0.0);
}

void TestTween::killAllStopsWhereItStands()
{
    TweenTarget a, b;
    int completed = 0;
    Tweener::to(&a, 1.0, {{"x", 100.0}}, {.onComplete = [&] { ++completed; }});
    Tweener::from(&b, 1.0, {{"y", "+40"}}, {.ease = Ease::QuadOut, .onComplete = [&] { ++completed; }});
    // Still in its delay when killAll() runs, so waiting tweens must be dropped as well as running
    // ones.
    Tweener::to(&b, 1.0, {{"x", 10.0}}, {.delay = 2.0, .onComplete = [&] { ++completed; }});
    m_clock->advance(0.5);
    // from() put y at 40 and it is easing back to 0; wherever it stands now is where it must stay.
    const double bY = b.y();
    Tweener::killAll();
    QVERIFY(!Tweener::isTweening(&a));
    QVERIFY(!Tweener::isTweening(&b));
    m_clock->advance(5.0);
    QCOMPARE(a.x(), 50.0);
    QCOMPARE(b.y(), bY);
    QCOMPARE(b.x(), 0.0);
    QCOMPARE(completed, 0);
    // tweens made afterwards run as usual
    Tweener::to(&a, 0.5, {{"x", 0.0}}, {.onComplete = [&] { ++completed; }});
    m_clock->advance(0.5);
    QCOMPARE(a.x(), 0.0);
    QCOMPARE(completed, 1);
}

void TestTween::killAllFromInsideAFrame()
{
    TweenTarget a, b;
    bool bDone = false;
    // a ends first and stops everything; b, later in the same frame, must stay where it was
    Tweener::to(&a, 0.5, {{"x", 1.0}}, {.onComplete = [] { Tweener::killAll(); }});
    Tweener::to(&b, 1.0, {{"x", 100.0}}, {.onComplete = [&] { bDone = true; }});
    // Stops one frame short of 0.5 s, so that the next advance is the single frame in which a
    // ends.
    m_clock->advance(0.5 - 1.0 / 60);
    const double before = b.x();
    m_clock->advance(1.0 / 60);
    QCOMPARE(a.x(), 1.0);
    // b would gain 100 / 60, about 1.67, in this frame if killAll() took effect from the next
    // frame on.
    QCOMPARE(b.x(), before);
    m_clock->advance(1.0);
    QCOMPARE(b.x(), before);
    QVERIFY(!bDone);
}

void TestTween::killTweensOfOneTarget()
{
    TweenTarget a, b;
    Tweener::to(&a, 1.0, {{"x", 100.0}});
    Tweener::to(&a, 1.0, {{"y", 100.0}});
    Tweener::to(&b, 1.0, {{"x", 100.0}});
    m_clock->advance(0.25);
    Tweener::killTweensOf(&a);
    m_clock->advance(1.0);
    QCOMPARE(a.x(), 25.0);
    QCOMPARE(a.y(), 25.0);
    QCOMPARE(b.x(), 100.0);
}

void TestTween::targetDestructionKillsItsTweens()
{
    auto target = std::make_unique<TweenTarget>();
    TweenTarget other;
    bool done = false;
    Tweener::to(target.get(), 1.0, {{"x", 100.0}}, {.onComplete = [&] { done = true; }});
    // destroyed from inside a frame, by another tween's onComplete
    Tweener::to(&other, 0.25, {{"x", 1.0}}, {.onComplete = [&] { target.reset(); }});
    // Still waiting when target dies at 0.25 s; its delay would end at 0.5 s with no object left
    // to write to.
    Tweener::to(target.get(), 1.0, {{"y", 100.0}}, {.delay = 0.5});
    m_clock->advance(2.0);
    QVERIFY(!done);
    QCOMPARE(m_juggler->tweens().count(), 0);
    // a new object at a possibly reused address starts clean
    TweenTarget fresh;
    Tweener::to(&fresh, 0.5, {{"x", 4.0}});
    m_clock->advance(0.5);
    QCOMPARE(fresh.x(), 4.0);
}

void TestTween::onCompleteOrder()
{
    TweenTarget a, b, c;
    QStringList order;
    Tweener::to(&a, 1.0, {{"x", 1.0}}, {.onComplete = [&] {
        order << "a";
        // a chained tween starts from where a ended
        Tweener::to(&a, 0.5, {{"x", "+1"}}, {.onComplete = [&] { order << "a2"; }});
    }});
    Tweener::to(&b, 1.0, {{"x", 1.0}}, {.onComplete = [&] { order << "b"; }});
    Tweener::to(&c, 0.5, {{"x", 1.0}}, {.onComplete = [&] { order << "c"; }});
    m_clock->advance(1.0);
    // c ends at 0.5 s. a and b end in the same frame and complete in the order they were made.
    QCOMPARE(order, (QStringList{"c", "a", "b"}));
    m_clock->advance(0.5);
    QCOMPARE(order, (QStringList{"c", "a", "b", "a2"}));
    QCOMPARE(a.x(), 2.0);
}

void TestTween::zeroDurationEndsOnNextFrame()
{
    TweenTarget target;
    bool done = false;
    Tweener::to(&target, 0, {{"x", 7.0}}, {.onComplete = [&] { done = true; }});
    // Even with no duration, to() leaves the property alone; the value and onComplete both come
    // with the next frame.
    QCOMPARE(target.x(), 0.0);
    m_clock->advance(1.0 / 60);
    QCOMPARE(target.x(), 7.0);
    QVERIFY(done);
}

void TestTween::noMainJuggler()
{
    // m_juggler still exists but Tweener no longer reaches it, because it looks up the main
    // juggler.
    Juggler::setMain(nullptr);
    TweenTarget target;
    QTest::ignoreMessage(QtWarningMsg, "no main juggler: tween ignored");
    Tweener::to(&target, 1.0, {{"x", 1.0}});
    Tweener::killAll();
    QVERIFY(!Tweener::isTweening(&target));
}

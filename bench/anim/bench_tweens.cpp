// Cost of advancing running tweens by one frame on the manual clock.
#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenRunner.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace engine::anim;

namespace {

// Tween target with properties reachable by name through Qt's meta-object system, hence Q_OBJECT
// and the moc include at the end. x and y go through accessors, currentFrame straight to m_frame.
class Target : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double x READ x WRITE setX)
    Q_PROPERTY(double y READ y WRITE setY)
    Q_PROPERTY(int currentFrame MEMBER m_frame)
public:
    double x() const { return m_x; }
    void setX(double x) { m_x = x; }
    double y() const { return m_y; }
    void setY(double y) { m_y = y; }

private:
    double m_x = 0;
    double m_y = 0;
    int m_frame = 1;
};

struct Scenario
{
    const char *name;
    TweenProps props;
    Ease ease;
};

// Times each frame separately after a warm-up, so one slow frame shows in the 90th percentile
// without shifting the median. `frames` must be at least 1, as the samples are indexed
// unconditionally.
void run(const Scenario &scenario, int tweens, int frames)
{
    Clock clock(Clock::Mode::Manual);
    Juggler juggler(&clock);
    // Tweener::to() is given no juggler, so the main one is set before any tween is made.
    Juggler::setMain(&juggler);
    std::vector<std::unique_ptr<Target>> targets;
    targets.reserve(size_t(tweens));
    for (int i = 0; i < tweens; ++i) {
        targets.push_back(std::make_unique<Target>());
        // long enough to keep running through every measured frame
        Tweener::to(targets.back().get(), 1e5, scenario.props, {.ease = scenario.ease});
    }
    for (int i = 0; i < 30; ++i) // warm up; the first frame also starts the tweens
        clock.advance(1.0 / 60);

    std::vector<double> samples;
    samples.reserve(size_t(frames));
    QElapsedTimer timer;
    for (int i = 0; i < frames; ++i) {
        timer.start();
        // Only this call is timed. With the warm-up, 1030 steps of 1/60 move the clock by about
        // 17, far below the tweens' 1e5.
        clock.advance(1.0 / 60);
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // Tweens that ended early would make frames look cheaper, so a shortfall is printed beside the
    // figures.
    if (juggler.tweens().count() != tweens)
        std::printf("  (only %d tweens still running)\n", juggler.tweens().count());
    std::sort(samples.begin(), samples.end());
    // Needs the sorted order: of 1000 samples, index 500 is the median and index 900 the 90th
    // percentile.
    const double median = samples[samples.size() / 2];
    const double p90 = samples[samples.size() * 9 / 10];
    std::printf("%-44s median %.3f ms  p90 %.3f ms  %s\n", scenario.name, median, p90,
                median < 1.0 ? "(goal < 1 ms: met)" : "(goal < 1 ms: MISSED)");
    // The juggler is a local object, so the main pointer is cleared before it is destroyed.
    Juggler::setMain(nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int tweens = 2000;
    const int frames = 1000;
    std::printf("advance %d running tweens by one frame (%d frames)\n", tweens, frames);
    const Scenario scenarios[] = {
        {"x, linear", {{"x", 500.0}}, Ease::Linear},
        {"x, quad out", {{"x", 500.0}}, Ease::QuadOut},
        {"x and y, elastic out", {{"x", 500.0}, {"y", "-75"}}, Ease::ElasticOut},
        {"int currentFrame, linear", {{"currentFrame", 100000}}, Ease::Linear},
    };
    for (const Scenario &scenario : scenarios)
        run(scenario, tweens, frames);
    return 0;
}

#include "bench_tweens.moc"

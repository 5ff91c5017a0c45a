// Start-up of the app: from process start to the first frame drawn after the switch to "login"
// has ended (the login screen's own frame once it is built), minus the two specified 0.2 s waits
// (after the UI pack, before building the login screen). Each run is a new process, the app as
// qxapp starts it (muted, offscreen); the split tells process start, UI pack, the login switch's
// packs, its build and the first frame apart.
//
//   bench_startup [RUNS]        the figures (median and best of RUNS, 9 by default)
//   bench_startup --child       one start-up, printing its timings as one line of JSON
#include "AppInfo.h"
#include "AppLoading.h"
#include "MEvent/Mode.h"
#include "QXMain.h"
#include "tool/FileHandler.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/assets/AssetManager.h"
#include "engine/base/StartOptions.h"
#include "engine/device/Fonts.h"
#include "engine/display/Stage.h"
#include "engine/services/Services.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGraphicsView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTextStream>
#include <QTimer>

#include <algorithm>

namespace {

constexpr double kWaits = 2 * AppLoading::BUILD_DELAY * 1000; // ms

// Calls `onPaint` at the next paint of `widget` (once).
class PaintWatch : public QObject
{
public:
    PaintWatch(QWidget *widget, std::function<void()> onPaint) : m_onPaint(std::move(onPaint))
    {
        widget->installEventFilter(this);
        widget->update();
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_onPaint) {
            // After the paint itself: the frame is drawn when the event has been handled.
            QTimer::singleShot(0, this, std::exchange(m_onPaint, nullptr));
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    std::function<void()> m_onPaint;
};

int child(int argc, char *argv[])
{
    QElapsedTimer clock;
    clock.start();
    QJsonObject times;
    const auto mark = [&](const char *name) { times.insert(name, clock.nsecsElapsed() / 1e6); };

    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(qx::kAppName);
    QCoreApplication::setOrganizationName(qx::kOrganization);
    mark("qapp");
    engine::device::Fonts::registerBundled();
    mark("fonts");
    engine::base::StartOptions options;
    options.set(QStringLiteral("mute"), {});
    options.set(QStringLiteral("screen"), QStringLiteral("1280x800"));
    engine::services::Services::setUp(options, qx::kAppName);
    const engine::services::Services::Scope services;
    mark("services");
    FileHandler::preloadSecrets();
    engine::anim::Clock frameClock(engine::anim::Clock::Mode::Real);
    engine::anim::Juggler juggler(&frameClock);
    engine::anim::Juggler::setMain(&juggler);
    frameClock.start();
    mark("app");

    engine::display::Stage stage;
    stage.view()->resize(QXMain::viewSize(engine::services::Services::device()));
    auto *main = new QXMain(&stage);
    stage.view()->show();
    mark("frame");
    AppLoading *loading = main->appLoading();
    QObject::connect(loading->uiManager(), &engine::assets::AssetManager::completed, [&] { mark("uiPack"); });
    QObject::connect(loading, &AppLoading::firstLoadDone, [&] { mark("firstLoadDone"); });
    QObject::connect(loading, &AppLoading::packsLoaded, [&](const QString &mode) {
        if (mode == Mode::LOGIN)
            mark("loginPacks");
    });
    QObject::connect(loading, &AppLoading::building, [&](const QString &mode) {
        if (mode == Mode::LOGIN)
            mark("building");
    });
    std::unique_ptr<PaintWatch> watch;
    QObject::connect(loading, &AppLoading::switched, [&](const QString &mode) {
        if (mode != Mode::LOGIN)
            return;
        mark("switched");
        watch = std::make_unique<PaintWatch>(stage.view()->viewport(), [&] {
            mark("firstFrame");
            QTextStream(stdout) << QJsonDocument(times).toJson(QJsonDocument::Compact) << Qt::endl;
            QCoreApplication::quit();
        });
    });
    QTimer::singleShot(20000, [] { QCoreApplication::exit(1); });
    const int status = app.exec();
    watch.reset();
    engine::anim::Juggler::setMain(nullptr);
    return status;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

struct Run
{
    double total = 0; // process start to the first frame, as the parent saw it (ms)
    QJsonObject times;
};

Run runChild(const QString &program)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    QByteArray line;
    Run r;
    QObject::connect(&p, &QProcess::readyReadStandardOutput, [&] {
        line += p.readAllStandardOutput();
        if (line.contains('\n') && r.total == 0)
            r.total = t.nsecsElapsed() / 1e6;
    });
    t.start();
    p.start(program, {QStringLiteral("--child")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        qFatal("the start-up run failed");
    r.times = QJsonDocument::fromJson(line.trimmed()).object();
    return r;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && QByteArray(argv[1]) == "--child")
        return child(argc, argv);
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 9;
    QList<double> totals, work, processStart, uiPack, firstWait, loginPacks, build, firstFrame;
    for (int i = 0; i < runs; ++i) {
        const Run r = runChild(QCoreApplication::applicationFilePath());

        const QJsonObject &t = r.times;
        const double ms = r.total - kWaits;
        totals << ms;
        // Before QXMain exists: loading the program, the application object, fonts, services.
        processStart << r.total - t.value("firstFrame").toDouble() + t.value("frame").toDouble();
        uiPack << t.value("uiPack").toDouble() - t.value("frame").toDouble();
        // The two 0.2 s waits as they came out: the app's clock counts them in frames.
        firstWait << t.value("firstLoadDone").toDouble() - t.value("uiPack").toDouble() - kWaits / 2 +
                         (t.value("building").toDouble() - t.value("loginPacks").toDouble() - kWaits / 2);
        loginPacks << t.value("loginPacks").toDouble() - t.value("firstLoadDone").toDouble();
        build << t.value("switched").toDouble() - t.value("building").toDouble();
        firstFrame << t.value("firstFrame").toDouble() - t.value("switched").toDouble();
        work << ms - firstWait.last();
    }
    QTextStream out(stdout);
    const auto line = [&](const char *what, const QList<double> &v) {
        out << QString("  %1 %2 ms").arg(QLatin1String(what), -44).arg(median(v), 7, 'f', 1) << Qt::endl;
    };
    out << QString("start-up to the login mode's first frame, minus the 2 x 0.2 s waits: %1 ms median, %2 ms "
                   "best of %3 runs (goal <= 150 ms)")
               .arg(median(totals), 0, 'f', 1)
               .arg(*std::min_element(totals.begin(), totals.end()), 0, 'f', 1)
               .arg(runs)
        << Qt::endl;
    out << QString("the same without the waits as they came out (the work alone): %1 ms median")
               .arg(median(work), 0, 'f', 1)
        << Qt::endl;
    out << "split (medians):" << Qt::endl;
    line("process start to the frame made", processStart);
    line("UI pack loading", uiPack);
    line("login switch: its packs", loginPacks);
    line("login switch: building", build);
    line("first frame after the switch", firstFrame);
    line("the two waits, past (+) or short of (-) 400 ms", firstWait);
    return 0;
}

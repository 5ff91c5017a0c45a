// Memory of the mode switch between the menu and free practice: the resident set after 50 round
// trips against after 2, each trip with practice's packs, its screen and one question on show; and
// the display objects left behind when practice's screen is destroyed (counted before it is built and
// after it has gone).
//
//   bench_learning [TRIPS]     50 round trips by default
#include "AppHarness.h"

#include "DevServer.h"

#include "AppInfo.h"
#include "Global.h"
#include "MEvent/Mode.h"
#include "comp/Practice.h"
#include "display/Node.h"
#include "display/TreeMenu.h"

#include "engine/base/StartOptions.h"
#include "engine/device/Fonts.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Sprite.h"
#include "engine/services/Services.h"

#include <QApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QTextStream>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// The resident set in KiB, as the system counts it.
qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Practice entered, math's first chapter and the choice type chosen, the first question on show.
bool practiseOnce(qxsnapshot::AppHarness &app)
{
    if (!app.enter(Mode::PRATICE))
        return false;
    auto *p = app.screen<Practice>();
    if (!p || !app.settle([&] { return !p->tmenu->rows().isEmpty(); }))
        return false;
    app.tap(p->tmenu->rows().first()->radioMc);
    for (engine::display::Sprite *row : std::as_const(p->itemtArr))
        if (row->name() == QLatin1String("2"))
            app.tap(row);
    app.tapButton(p->chooser(), QStringLiteral("sureBtn"));
    return app.settle([&] { return p->topic() != nullptr && p->pictureArea()->numChildren() > 0; });
}

// Back to the menu, and what the switch does 2 s later: the memory clean-up.
bool backToMenu(qxsnapshot::AppHarness &app)
{
    if (!app.enter(Mode::MENU))
        return false;
    app.run(2.1);
    // What was disposed goes at the next turn of the event loop.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(qx::kAppName);
    QLoggingCategory::setFilterRules(QStringLiteral("qx.*=false"));
    const int trips = argc > 1 ? std::max(3, QByteArray(argv[1]).toInt()) : 50;
    engine::device::Fonts::registerBundled();
    engine::base::StartOptions options;
    options.set(QStringLiteral("mute"), {});
    engine::services::Services::setUp(options, qx::kAppName);
    const engine::services::Services::Scope services;

    QTextStream out(stdout);
    qint64 afterTwo = 0;
    qint64 liveInMenu = 0, liveInPractice = 0, liveAfter = 0, liveAtTwo = 0, mostInMenu = 0;
    {
        qxsnapshot::AppHarness harness(QSize(1920, 1080));
        if (!harness.start() || !backToMenu(harness))
            return 1;
        for (int i = 1; i <= trips; ++i) {
            const qint64 before = engine::display::DisplayObject::liveCount();
            if (!practiseOnce(harness)) {
                out << "the practice screen did not show its question (trip " << i << ")" << Qt::endl;
                return 1;
            }
            const qint64 during = engine::display::DisplayObject::liveCount();
            if (!backToMenu(harness))
                return 1;
            // The stand-in runs in this process: its log of requests is not the app's memory.
            harness.server().clearRequestLog();
            if (qEnvironmentVariableIsSet("QX_BENCH_TRACE"))
                out << "trip " << i << ": " << residentKiB() << " KiB, "
                    << engine::display::DisplayObject::liveCount() << " display objects" << Qt::endl;
            mostInMenu = std::max(mostInMenu, engine::display::DisplayObject::liveCount());
            if (i == 2) {
                afterTwo = residentKiB();
                liveAtTwo = engine::display::DisplayObject::liveCount();
            }
            if (i == trips) {
                liveInMenu = before;
                liveInPractice = during;
                liveAfter = engine::display::DisplayObject::liveCount();
            }
        }
        const qint64 afterAll = residentKiB();
        const double growth = afterTwo > 0 ? 100.0 * double(afterAll - afterTwo) / double(afterTwo) : 0;
        out << QStringLiteral(
                   "resident set after 2 round trips menu <-> free practice: %1 MiB; after %2: %3 MiB "
                   "(%4%5 %, goal at most +5 %)")
                   .arg(afterTwo / 1024.0, 0, 'f', 1)
                   .arg(trips)
                   .arg(afterAll / 1024.0, 0, 'f', 1)
                   .arg(growth >= 0 ? "+" : "")
                   .arg(growth, 0, 'f', 1)
            << Qt::endl;
        out << QStringLiteral(
                   "live display objects, last trip: %1 in the menu before practice, %2 with a question on "
                   "show, %3 after practice's destroy(); in the menu after trip 2: %4, at most %5 over all "
                   "trips")
                   .arg(liveInMenu)
                   .arg(liveInPractice)
                   .arg(liveAfter)
                   .arg(liveAtTwo)
                   .arg(mostInMenu)
            << Qt::endl;
    }
    return 0;
}

// --demo: one picture of what the display engine draws (the engine's own demo scene).
#include "SnapshotMode.h"

#include "EngineDemo.h"

#include "engine/display/Stage.h"

namespace {

int runDemo(const QCommandLineParser &, const QString &out)
{
    engine::display::Stage stage(QSize(1280, 720));
    buildEngineDemo(stage);
    return qxsnapshot::savePng(stage.renderImage(), out) ? 0 : 1;
}

} // namespace

QX_SNAPSHOT_MODE("demo", "", "One picture of what the display engine draws.", runDemo);

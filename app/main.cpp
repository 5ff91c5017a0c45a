#include "AppInfo.h"
#include "AppOptions.h"
#include "QXMain.h"
#include "templates/TemplateClasses.h"
#include "tool/FileHandler.h"

#include "CommandLine.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/device/Device.h"
#include "engine/device/Fonts.h"
#include "engine/display/Stage.h"
#include "engine/services/Services.h"

#include <QApplication>
#include <QGraphicsView>

#include <optional>

namespace {

void nameTheApp()
{
    QCoreApplication::setApplicationName(qx::kAppName);
    QCoreApplication::setOrganizationName(qx::kOrganization);
}

// The command line is read before there is a window system: --help, --version and a bad option
// end the program without a display.
std::optional<engine::base::StartOptions> readOptions(int argc, char *argv[])
{
    QCoreApplication reading(argc, argv);
    nameTheApp();
    return AppOptions::fromCommandLine();
}

} // namespace

int main(int argc, char *argv[])
{
    const std::optional<engine::base::StartOptions> options = readOptions(argc, argv);
    if (!options)
        return cli::kUsageError;

    QApplication app(argc, argv);
    nameTheApp();
    engine::device::Fonts::registerBundled();
    registerTemplateClasses();
    engine::services::Services::setUp(*options, qx::kAppName);
    const engine::services::Services::Scope services;
    // The keychain answers later; the store never waits for it.
    FileHandler::preloadSecrets();

    engine::anim::Clock clock(engine::anim::Clock::Mode::Real);
    engine::anim::Juggler juggler(&clock);
    engine::anim::Juggler::setMain(&juggler);
    clock.start();

    engine::display::Stage stage;
    stage.view()->setWindowTitle(QStringLiteral("砚川书舍"));
    stage.view()->resize(QXMain::viewSize(engine::services::Services::device()));
    new QXMain(&stage); // on the stage, which owns it
    stage.view()->show();
    const int status = app.exec();
    engine::anim::Juggler::setMain(nullptr);
    return status;
}

#include "AppInfo.h"
#include "AppOptions.h"
#include "demo/EngineDemo.h"
#include "templates/TemplateClasses.h"
#include "tool/FileHandler.h"

#include "CommandLine.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/device/Fonts.h"
#include "engine/display/Stage.h"
#include "engine/services/Services.h"

#include <QApplication>
#include <QGraphicsView>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(qx::kAppName);
    QApplication::setOrganizationName(qx::kOrganization);
    // Start options (--api, --farm, --chat, --os, --screen, --storage, ...) configure the services.
    const auto options = AppOptions::fromCommandLine();
    if (!options)
        return cli::kUsageError;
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

    // Until the app's own screens are in, the window shows the engine's demo scene.
    engine::display::Stage stage(QSize(1280, 720));
    buildEngineDemo(stage);
    stage.view()->setWindowTitle(QStringLiteral("学习乐园"));
    stage.view()->resize(1280, 720);
    stage.view()->show();
    return app.exec();
}

#include "TestRegistry.h"

#include "support/SuiteRunner.h"

#include "engine/device/Storage.h"
#include "engine/services/Services.h"

#include <QApplication>

#include <memory>

namespace movietest {
std::vector<Factory> &registry()
{
    static std::vector<Factory> list;
    return list;
}
} // namespace movietest

// Runs every test class, or with function names given, each class with those of them it has.
int main(int argc, char **argv)
{
    qxtest::prepareEnvironment();
    QApplication app(argc, argv);
    // Movies read the app's own files (the overlay library, swf/temp/) from the installation folder.
    const engine::services::Services::Scope services;
    engine::services::Services::setStorage(std::make_unique<engine::device::Storage>());
    return qxtest::runSuites(movietest::registry(), app.arguments());
}

#include "TestRegistry.h"

#include "support/SuiteRunner.h"

#include <QApplication>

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
    return qxtest::runSuites(movietest::registry(), app.arguments());
}

/*
 * Runs the suites that registered themselves during static initialisation, after preparing the
 * environment and creating the QApplication, in that order.
 */
#include "TemplateTests.h"

#include "support/SuiteRunner.h"

#include <QApplication>

namespace templatetest {
// The list is a function-local static, so it exists by the time a registrar in another source file
// first calls this, whatever order the files initialise in.
std::vector<qxtest::SuiteFactory> &registry()
{
    static std::vector<qxtest::SuiteFactory> list;
    return list;
}
} // namespace templatetest

int main(int argc, char **argv)
{
    qxtest::prepareEnvironment();
    QApplication app(argc, argv);
    return qxtest::runSuites(templatetest::registry(), app.arguments());
}

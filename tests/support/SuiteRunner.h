#pragma once

#include "TestEnv.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace qxtest {

using SuiteFactory = std::function<std::unique_ptr<QObject>()>;

// Runs the Qt Test classes of one test executable in turn, each made just before it runs (after
// prepareEnvironment()).
// Options such as -v2 apply to every class; with test function names on the command line, a
// class runs only those of them it has, and a class that has none of them is skipped.
// Returns 0 when everything passed, 1 otherwise.
int runSuites(const std::vector<SuiteFactory> &suites, const QStringList &arguments);

template <typename... Suites> int runSuites(const QStringList &arguments)
{
    return runSuites({[] { return std::unique_ptr<QObject>(new Suites); }...}, arguments);
}

} // namespace qxtest

// main() of a test executable that needs nothing more: the test environment, an application object
// of type App (QCoreApplication, QGuiApplication or QApplication), then the suites in turn.
#define QX_TEST_MAIN(App, ...)                                                                               \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        qxtest::prepareEnvironment();                                                                        \
        App app(argc, argv);                                                                                 \
        return qxtest::runSuites<__VA_ARGS__>(app.arguments());                                              \
    }

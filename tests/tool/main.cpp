/*
 * Hands five tool test suites to runSuites() and returns its result as the exit code.
 */
#include "tst_adaptiveimg.h"
#include "tst_filehandler.h"
#include "tst_musicbox.h"
#include "tst_versionname.h"
#include "tst_zstring.h"

#include "support/SuiteRunner.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    // Runs before the application object is constructed.
    qxtest::prepareEnvironment();
    QCoreApplication app(argc, argv);
    return qxtest::runSuites<TestZString, TestVersionName, TestFileHandler, TestAdaptiveImg, TestMusicBox>(
        app.arguments());
}

#include "tst_assetbuilder.h"
#include "tst_assetmanager.h"
#include "tst_packer.h"
#include "tst_zlib.h"

#include "support/SuiteRunner.h"

#include <QApplication>

// The suites of this area share one application (drawing needs a GUI one).
int main(int argc, char *argv[])
{
    qxtest::prepareEnvironment();
    QApplication app(argc, argv);
    return qxtest::runSuites<TestZlib, TestPacker, TestAssetManager, TestAssetBuilder>(app.arguments());
}

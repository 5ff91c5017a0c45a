#include "tst_assetbuilder.h"
#include "tst_assetmanager.h"
#include "tst_packer.h"

#include <QApplication>
#include <QTest>

// The suites of this area share one application (drawing needs a GUI one).
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int failed = 0;
    {
        TestPacker t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        TestAssetManager t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        TestAssetBuilder t;
        failed += QTest::qExec(&t, argc, argv);
    }
    return failed;
}

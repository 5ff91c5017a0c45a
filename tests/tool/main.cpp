#include "tst_adaptiveimg.h"
#include "tst_filehandler.h"
#include "tst_versionname.h"
#include "tst_zstring.h"

#include <QCoreApplication>
#include <QTest>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int status = 0;
    {
        TestZString t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        TestVersionName t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        TestFileHandler t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        TestAdaptiveImg t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}

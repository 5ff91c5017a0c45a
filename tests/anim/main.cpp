#include "JugglerTest.h"
#include "TweenTest.h"

#include <QCoreApplication>
#include <QTest>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failed = 0;
    {
        JugglerTest test;
        failed += QTest::qExec(&test, argc, argv);
    }
    {
        TweenTest test;
        failed += QTest::qExec(&test, argc, argv);
    }
    return failed ? 1 : 0;
}

#include "FontTest.h"
#include "MovieClipTest.h"
#include "RenderTest.h"
#include "TextInputTest.h"
#include "TouchTest.h"
#include "TreeTest.h"

#include "engine/device/Fonts.h"

#include <QApplication>
#include <QTest>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    engine::device::Fonts::registerBundled();
    int failed = 0;
    {
        TreeTest t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        TouchTest t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        RenderTest t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        TextInputTest t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        FontTest t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        MovieClipTest t;
        failed += QTest::qExec(&t, argc, argv);
    }
    return failed ? 1 : 0;
}

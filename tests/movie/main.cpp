#include "TestRegistry.h"

#include <QApplication>
#include <QTest>

namespace movietest {
std::vector<Factory> &registry()
{
    static std::vector<Factory> list;
    return list;
}
} // namespace movietest

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failures = 0;
    for (const auto &make : movietest::registry()) {
        auto test = make();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}

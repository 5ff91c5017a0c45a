#include "TestRegistry.h"

#include <QApplication>
#include <QMetaMethod>
#include <QTest>

namespace movietest {
std::vector<Factory> &registry()
{
    static std::vector<Factory> list;
    return list;
}
} // namespace movietest

namespace {

bool hasTestFunction(const QObject *test, const QString &name)
{
    const QString function = name.section(QLatin1Char(':'), 0, 0); // "name:dataTag"
    const QMetaObject *mo = test->metaObject();
    for (int i = mo->methodOffset(); i < mo->methodCount(); ++i)
        if (QString::fromLatin1(mo->method(i).name()) == function)
            return true;
    return false;
}

} // namespace

// Runs every test class, or with function names given, each class with those of them it has
// (options such as -v2 or -o apply to all).
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStringList options{QString::fromLocal8Bit(argv[0])};
    QStringList functions;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QLatin1Char('-'))) {
            options << a;
            if ((a == QLatin1String("-o") || a == QLatin1String("-maxwarnings")) && i + 1 < argc)
                options << QString::fromLocal8Bit(argv[++i]);
        } else {
            functions << a;
        }
    }
    int failures = 0;
    for (const auto &make : movietest::registry()) {
        auto test = make();
        QStringList args = options;
        for (const QString &f : functions)
            if (hasTestFunction(test.get(), f))
                args << f;
        if (!functions.isEmpty() && args.size() == options.size())
            continue;
        failures += QTest::qExec(test.get(), args);
    }
    return failures == 0 ? 0 : 1;
}

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMetaMethod>
#include <QTest>

#include <memory>

std::unique_ptr<QObject> makeUnitTests();
std::unique_ptr<QObject> makeRouteTests();
std::unique_ptr<QObject> makeChatTests();
std::unique_ptr<QObject> makeTransportTests();
std::unique_ptr<QObject> makeProgramTests();

namespace {

bool hasSlot(const QObject &tests, const QByteArray &name)
{
    const QMetaObject *meta = tests.metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        if (meta->method(i).name() == name)
            return true;
    }
    return false;
}

// Runs one suite with the options and those named test functions that belong to it; a suite
// none of whose functions were named is skipped.
int run(QObject &tests, const QStringList &arguments)
{
    static const QStringList withValue{"-o", "-maxwarnings", "-eventdelay", "-keydelay", "-mousedelay"};
    QStringList own{arguments.first()};
    bool named = false;
    bool ours = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg.startsWith('-')) {
            own << arg;
            if (withValue.contains(arg) && i + 1 < arguments.size())
                own << arguments[++i];
            continue;
        }
        named = true;
        if (hasSlot(tests, arg.section(':', 0, 0).toUtf8())) {
            own << arg;
            ours = true;
        }
    }
    if (named && !ours)
        return 0;
    return QTest::qExec(&tests, own);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // One line per request is the program's output; the tests need only failures.
    QLoggingCategory::setFilterRules(QStringLiteral("qx.devserver.info=false"));
    const QStringList arguments = QCoreApplication::arguments();
    int status = 0;
    for (const auto &make :
         {makeUnitTests, makeRouteTests, makeChatTests, makeTransportTests, makeProgramTests}) {
        const std::unique_ptr<QObject> tests = make();
        status |= run(*tests, arguments);
    }
    return status;
}

#include "SuiteRunner.h"

#include "TestEnv.h"

#include <QMetaMethod>
#include <QTest>

#ifdef Q_OS_UNIX
#include <array>
#include <csignal>
#endif

namespace qxtest {

namespace {

bool hasTestFunction(const QObject &suite, const QString &name)
{
    const QByteArray function = name.section(QLatin1Char(':'), 0, 0).toUtf8(); // "name:dataTag"
    const QMetaObject *meta = suite.metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        if (meta->method(i).name() == function)
            return true;
    return false;
}

#ifdef Q_OS_UNIX
// Qt Test's crash handler outlives the qExec() that installed it, and the next qExec() keeps it as
// the handler to hand a crash on to: a crash in a later class then runs the handler again and
// again and the process never ends. Each class starts from the actions the process had before.
class FatalSignalActions
{
public:
    FatalSignalActions()
    {
        for (size_t i = 0; i < kSignals.size(); ++i)
            sigaction(kSignals[i], nullptr, &m_saved[i]);
    }
    void restore() const
    {
        for (size_t i = 0; i < kSignals.size(); ++i)
            sigaction(kSignals[i], &m_saved[i], nullptr);
    }

private:
    static constexpr std::array kSignals = {SIGHUP, SIGINT, SIGQUIT, SIGILL,  SIGABRT,
                                            SIGBUS, SIGFPE, SIGSEGV, SIGPIPE, SIGTERM};
    std::array<struct sigaction, kSignals.size()> m_saved{};
};
#else
struct FatalSignalActions
{
    void restore() const {}
};
#endif

} // namespace

int runSuites(const std::vector<SuiteFactory> &suites, const QStringList &arguments)
{
    if (!environmentPrepared())
        qFatal("qxtest::runSuites: call qxtest::prepareEnvironment() first in main()");
    static const QStringList optionsWithValue{QStringLiteral("-o"), QStringLiteral("-maxwarnings"),
                                              QStringLiteral("-eventdelay"), QStringLiteral("-keydelay"),
                                              QStringLiteral("-mousedelay")};
    QStringList options{arguments.value(0)};
    QStringList functions;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (!arg.startsWith(QLatin1Char('-'))) {
            functions << arg;
            continue;
        }
        options << arg;
        if (optionsWithValue.contains(arg) && i + 1 < arguments.size())
            options << arguments.at(++i);
    }

    const FatalSignalActions signalActions;
    int failed = 0;
    for (const SuiteFactory &make : suites) {
        const std::unique_ptr<QObject> suite = make();
        QStringList args = options;
        for (const QString &f : functions)
            if (hasTestFunction(*suite, f))
                args << f;
        if (!functions.isEmpty() && args.size() == options.size())
            continue;
        failed += QTest::qExec(suite.get(), args);
        signalActions.restore();
    }
    return failed ? 1 : 0;
}

} // namespace qxtest

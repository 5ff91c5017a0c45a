#include "CommandLine.h"

#include <QCoreApplication>

#include <cstdio>

namespace cli {

void addStandardOptions(QCommandLineParser &parser)
{
    if (QCoreApplication::applicationVersion().isEmpty())
        QCoreApplication::setApplicationVersion(QStringLiteral(QX_VERSION));
    parser.addHelpOption();
    parser.addVersionOption();
}

int report(const UsageError &error)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(error.message));
    std::fflush(stderr);
    return kUsageError;
}

void fail(const QString &message)
{
    throw UsageError{message};
}

void parse(QCommandLineParser &parser, qsizetype minPositional, qsizetype maxPositional)
{
    const QStringList arguments = QCoreApplication::arguments();
    if (!parser.parse(arguments))
        fail(parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    // The parser takes the argument after an option as its value, even when it is the next option.
    for (const QString &name : parser.optionNames()) {
        const QStringList values = parser.values(name);
        for (const QString &value : values)
            if (value.startsWith(QLatin1String("--")))
                fail(QStringLiteral("Missing value after '%1%2'.")
                         .arg(name.size() > 1 ? QStringLiteral("--") : QStringLiteral("-"), name));
    }
    const qsizetype count = parser.positionalArguments().size();
    if (count < minPositional)
        fail(QStringLiteral("too few arguments (see --help)"));
    if (count > maxPositional)
        fail(QStringLiteral("unexpected argument '%1' (see --help)")
                 .arg(parser.positionalArguments().at(maxPositional)));
}

namespace {

// The option's value read by `read`, when it lies from `min` to `max`; `what` names what it must be.
template <typename T, typename Read>
T ranged(const QCommandLineParser &parser, const QString &name, T min, T max, T fallback, const char *what,
         Read read)
{
    if (!parser.isSet(name))
        return fallback;
    bool ok = false;
    const T value = read(parser.value(name).trimmed(), &ok);
    if (!ok || !(value >= min && value <= max)) // NaN is in no range
        fail(QStringLiteral("--%1 needs %2 from %3 to %4, not '%5'")
                 .arg(name, QLatin1String(what))
                 .arg(min)
                 .arg(max)
                 .arg(parser.value(name)));
    return value;
}

} // namespace

int integer(const QCommandLineParser &parser, const QString &name, int min, int max, int fallback)
{
    return ranged(parser, name, min, max, fallback, "a whole number",
                  [](const QString &text, bool *ok) { return text.toInt(ok); });
}

double number(const QCommandLineParser &parser, const QString &name, double min, double max, double fallback)
{
    return ranged(parser, name, min, max, fallback, "a number",
                  [](const QString &text, bool *ok) { return text.toDouble(ok); });
}

} // namespace cli

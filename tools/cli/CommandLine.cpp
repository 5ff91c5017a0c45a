#include "CommandLine.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace cli {

void addStandardOptions(QCommandLineParser &parser)
{
    if (QCoreApplication::applicationVersion().isEmpty())
        QCoreApplication::setApplicationVersion(QStringLiteral(QX_VERSION));
    parser.addHelpOption();
    parser.addVersionOption();
}

void fail(const QString &message)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(message));
    std::fflush(stderr);
    std::exit(kUsageError);
}

void parseOrExit(QCommandLineParser &parser, qsizetype minPositional, qsizetype maxPositional)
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

int integer(const QCommandLineParser &parser, const QString &name, int min, int max, int fallback)
{
    if (!parser.isSet(name))
        return fallback;
    bool ok = false;
    const int value = parser.value(name).trimmed().toInt(&ok);
    if (!ok || value < min || value > max)
        fail(QStringLiteral("--%1 needs a whole number from %2 to %3, not '%4'")
                 .arg(name)
                 .arg(min)
                 .arg(max)
                 .arg(parser.value(name)));
    return value;
}

double number(const QCommandLineParser &parser, const QString &name, double min, double max, double fallback)
{
    if (!parser.isSet(name))
        return fallback;
    bool ok = false;
    const double value = parser.value(name).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < min || value > max)
        fail(QStringLiteral("--%1 needs a number from %2 to %3, not '%4'")
                 .arg(name)
                 .arg(min)
                 .arg(max)
                 .arg(parser.value(name)));
    return value;
}

} // namespace cli

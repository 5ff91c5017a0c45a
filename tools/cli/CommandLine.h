#pragma once

#include <QCommandLineParser>
#include <QString>

// How the app and each of its tools read their command line: QCommandLineParser with --help and
// --version, which print and exit 0. Anything wrong (an unknown option, a missing or bad value,
// a wrong number of arguments) is one line "<program>: <what is wrong>" on stderr and exit code
// 2, before the program does anything else. The work failing later exits 1.
namespace cli {

inline constexpr int kUsageError = 2;

// Adds --help and --version (the build's version unless the program set one) to `parser`.
void addStandardOptions(QCommandLineParser &parser);

// Parses the application's arguments, exiting as above. There must be from `minPositional` to
// `maxPositional` positional arguments. A value that is the next option ("--os --screen")
// counts as missing.
void parseOrExit(QCommandLineParser &parser, qsizetype minPositional = 0, qsizetype maxPositional = 0);

// Prints "<program>: <message>" and exits with kUsageError.
[[noreturn]] void fail(const QString &message);

// The value of option `name` as a whole number from `min` to `max`, `fallback` when the option is
// not given; anything else fails.
int integer(const QCommandLineParser &parser, const QString &name, int min, int max, int fallback);
// The same for a finite number from `min` to `max`.
double number(const QCommandLineParser &parser, const QString &name, double min, double max, double fallback);

} // namespace cli

#pragma once

#include <QCommandLineParser>
#include <QString>

// How the app and each of its tools read their command line: QCommandLineParser with --help and
// --version, which print and exit 0. Anything wrong (an unknown option, a missing or bad value,
// a wrong number of arguments) is one line "<program>: <what is wrong>" on stderr and exit code
// 2, before the program does any work. The work failing later exits 1.
//
//     int main(int argc, char *argv[])
//     {
//         QCoreApplication app(argc, argv);
//         return cli::run([&] {
//             QCommandLineParser parser;
//             cli::addStandardOptions(parser);
//             ...
//             cli::parse(parser);
//             ...
//         });
//     }
namespace cli {

inline constexpr int kUsageError = 2;

// What is wrong with the command line; cli::run reports it.
struct UsageError
{
    QString message;
};

// Prints the one line of `error` and gives kUsageError.
int report(const UsageError &error);

// Runs the program's `body` (returning its exit code); a UsageError thrown by it becomes the one
// line on stderr and kUsageError, after everything the body made is gone.
template <typename Body> int run(Body body)
{
    try {
        return body();
    } catch (const UsageError &error) {
        return report(error);
    }
}

// Throws the UsageError `message`.
[[noreturn]] void fail(const QString &message);

// Adds --help and --version (the build's version unless the program set one) to `parser`.
void addStandardOptions(QCommandLineParser &parser);

// Parses the application's arguments: --help and --version print and exit at once; anything
// wrong fails. There must be from `minPositional` to `maxPositional` positional arguments. A
// value that is the next option ("--os --screen") counts as missing.
void parse(QCommandLineParser &parser, qsizetype minPositional = 0, qsizetype maxPositional = 0);

// The value of option `name` as a whole number from `min` to `max`, `fallback` when the option is
// not given; anything else fails.
int integer(const QCommandLineParser &parser, const QString &name, int min, int max, int fallback);
// The same for a number from `min` to `max`.
double number(const QCommandLineParser &parser, const QString &name, double min, double max, double fallback);

} // namespace cli

/*
 * Command-line entry that builds one pack and turns the outcome into an exit code. It sets up Qt
 * without a window, reads two folders and an optional font, and hands the folders to buildPack;
 * collected messages go to stderr, one per line, with exit code 1.
 */
#include "CommandLine.h"
#include "PackWriter.h"

#include <QCommandLineParser>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTextStream>

// qxpacker <pack source folder> <res folder>: builds one asset pack for x1 and x2.
int main(int argc, char *argv[])
{
    // QGuiApplication picks its platform while it is constructed, so this must come first; a
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName("qxpacker");
    return cli::run([&] {
        QCommandLineParser parser;
        parser.setApplicationDescription(
            "Builds an asset pack (atlases, atlas descriptor, data file) at x1 and x2.");
        cli::addStandardOptions(parser);
        parser.addOption(
            {"font", "A font file to register first, so that texts drawn in the art have glyphs.", "FILE"});
        parser.addPositionalArgument("source", "the pack's source folder (art files and layout.json)");
        parser.addPositionalArgument("res", "the res folder that receives x1/<pack>/ and x2/<pack>/");
        cli::parse(parser, 2, 2);
        const QStringList args = parser.positionalArguments();
        // Registered before the build, because texts look up their font when they are drawn.
        if (parser.isSet("font") && QFontDatabase::addApplicationFont(parser.value("font")) < 0)
            cli::fail(QString("%1: not a readable font").arg(parser.value("font")));

        QStringList errors;
        if (!qxpack::buildPack(args[0], args[1], &errors)) {
            QTextStream err(stderr);
            for (const QString &e : errors)
                err << e << '\n';
            return 1;
        }
        return 0;
    });
}

// qxmoviec: compiles a movie source folder (movie.json with its SVG, PNG and sound files) into a movie file.
#include "CommandLine.h"
#include "MovieCompiler.h"

#include "engine/movie/MovieFormat.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char **argv)
{
    // SVG text needs a font engine, not a screen
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen during construction, so the variable has to be set before this
    // line.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName("qxmoviec");
    return cli::run([&] {
        QCommandLineParser parser;
        parser.setApplicationDescription("Compiles a movie source folder into a movie file.");
        cli::addStandardOptions(parser);
        parser.addOption({"generated",
                          "A folder of files the build made for the movie (narration); files not in the "
                          "source folder are looked up there.",
                          "DIR"});
        parser.addPositionalArgument("source",
                                     "the movie's source folder (movie.json with its SVG, PNG and sounds)");
        parser.addPositionalArgument("output", "the movie file to write");
        // Both arguments are indexed below without a size check, which relies on this call
        // returning only when two are present.
        cli::parse(parser, 2, 2);
        const QStringList args = parser.positionalArguments();
        const QString sourceDir = args[0];
        const moviec::CompileResult result =
            moviec::compileMovieDir(sourceDir, parser.values(QStringLiteral("generated")));
        // Checked before the output is touched, so a bad source leaves an earlier movie file as it
        // was.
        if (!result.ok()) {
            std::fprintf(stderr, "qxmoviec: %s\n", qPrintable(result.error));
            return 1;
        }
        // The command line alone decides the destination; result.output is not consulted here.
        const QString outPath = args[1];
        // The result is ignored because a folder that could not be made shows up as a failed open
        // below.
        QDir().mkpath(QFileInfo(outPath).absolutePath());
        QSaveFile out(outPath);
        // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
        // write does not leave a half-written movie under the final name.
        if (!out.open(QIODevice::WriteOnly) || out.write(engine::movie::writeMovie(result.document)) < 0 ||
            !out.commit()) {
            std::fprintf(stderr, "qxmoviec: cannot write %s\n", qPrintable(outPath));
            return 1;
        }
        return 0;
    });
}

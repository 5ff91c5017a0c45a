// qxmoviec: compiles a movie source folder (movie.json with its SVG, PNG and sound files) into a movie file.
#include "MovieCompiler.h"

#include "engine/movie/MovieFormat.h"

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
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: qxmoviec SOURCE_DIR OUTPUT_FILE\n");
        return 2;
    }
    const QString sourceDir = args[1];
    const moviec::CompileResult result = moviec::compileMovieDir(sourceDir);
    if (!result.ok()) {
        std::fprintf(stderr, "qxmoviec: %s\n", qPrintable(result.error));
        return 1;
    }
    const QString outPath = args[2];
    QDir().mkpath(QFileInfo(outPath).absolutePath());
    QSaveFile out(outPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(engine::movie::writeMovie(result.document)) < 0 ||
        !out.commit()) {
        std::fprintf(stderr, "qxmoviec: cannot write %s\n", qPrintable(outPath));
        return 1;
    }
    return 0;
}

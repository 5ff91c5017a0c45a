#pragma once

#include "engine/movie/MovieDocument.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace moviec {

struct CompileResult
{
    engine::movie::MovieDocument document;
    QString output; // where the source wants the file, relative to the app folder
    QString error;  // "<file>: symbol '<name>': <what>" when the source is bad

    bool ok() const { return error.isEmpty(); }
};

// Compiles a movie source: the JSON description plus the SVG, PNG and sound files it names,
// looked up in sourceDir and then in generatedDirs (files the build makes, such as narration).
// sourceName is used in error messages.
CompileResult compileMovie(const QJsonObject &source, const QString &sourceDir, const QString &sourceName,
                           const QStringList &generatedDirs = {});

// Reads sourceDir/movie.json, with the symbols of every NAME.symbols.json beside it, and compiles it.
CompileResult compileMovieDir(const QString &sourceDir, const QStringList &generatedDirs = {});

} // namespace moviec

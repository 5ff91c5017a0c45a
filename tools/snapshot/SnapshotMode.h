#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QCommandLineParser;

// Modes of qxsnapshot. A mode lives in its own source file of this folder and registers with
// one line, naming the option that picks it (with its value, if any), what it draws, its
// function and the shared options it reads:
//
//     QX_SNAPSHOT_MODE("movie", "FILE", "One frame of a movie file.", runMovie, "frame", "scale");
//
// A screen of the app is a mode picked by --mode NAME; it registers the same way, by its name:
//
//     QX_SNAPSHOT_SCREEN("farm", "The farm screen.", runFarm, "friend", "info", "screen", "scale");
//
// The shared options are --symbol NAME, --file FILE, --frame N, --scale S, --answer TEXT, --sheet,
// --screen WxH, --popup NAME, --friend and --info; giving one that the chosen mode does not read is a usage
// error, as is any bad value (cli::fail, also from inside a mode: the error is reported once the mode has
// returned). The mode's function gets the parsed command line and the output file (the one positional
// argument) and returns the exit code. The app, fonts and the offscreen platform are set up before it runs.
namespace engine::display {
class DisplayObject;
}

namespace qxsnapshot {

using ModeFunction = std::function<int(const QCommandLineParser &parser, const QString &out)>;

struct Mode
{
    QString name;      // the option that picks the mode: "movie" is --movie
    QString valueName; // the option's value ("FILE"), empty for a flag
    QString description;
    QStringList reads; // the shared options the mode reads
    ModeFunction run;
    QString screen; // a screen of the app, picked by --mode with this name (`name` is then "mode")
};

bool registerMode(Mode mode);
const QList<Mode> &modes();

// The frame asked for with --frame (1 when not given); a value that is not a frame number fails.
int frameOption(const QCommandLineParser &parser);
// The value of --symbol; fails when it is missing.
QString symbolOption(const QCommandLineParser &parser, const QString &mode);
// The screen size given with --screen WxH, `fallback` when it is not given; anything else fails.
QSize screenOption(const QCommandLineParser &parser, QSize fallback);

// Shows `object` alone on a fresh stage and renders it; the stage takes the object. With an
// empty `size` the stage is as large as the object's bounds, and the object is moved so that
// its bounds start at the stage's corner.
QImage renderAlone(engine::display::DisplayObject *object, QSize size = {}, bool overlay = false,
                   const QColor &background = Qt::white);
// Writes `image` as PNG; prints a message and returns false on failure.
bool savePng(const QImage &image, const QString &path);

} // namespace qxsnapshot

#define QX_SNAPSHOT_JOIN2(a, b) a##b
#define QX_SNAPSHOT_JOIN(a, b) QX_SNAPSHOT_JOIN2(a, b)
#define QX_SNAPSHOT_MODE(name, valueName, description, function, ...)                                        \
    static const bool QX_SNAPSHOT_JOIN(qxSnapshotMode_, __LINE__) =                                          \
        ::qxsnapshot::registerMode({QStringLiteral(name), QStringLiteral(valueName),                         \
                                    QStringLiteral(description), QStringList{__VA_ARGS__}, function})
#define QX_SNAPSHOT_SCREEN(screen, description, function, ...)                                               \
    static const bool QX_SNAPSHOT_JOIN(qxSnapshotScreen_, __LINE__) = ::qxsnapshot::registerMode(            \
        {QStringLiteral("mode"), QStringLiteral("NAME"), QStringLiteral(description),                        \
         QStringList{__VA_ARGS__}, function, QStringLiteral(screen)})

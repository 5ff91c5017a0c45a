#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

// Modes of qxsnapshot. A mode lives in its own source file of this folder and registers with
// one line:
//
//     QX_SNAPSHOT_MODE("--demo", "--demo OUT.png", runDemo);
//
// A screen of the app registers as "--mode NAME" (an option and its value).
//
// The mode's function gets every command-line argument after the program name and returns the
// exit code. The app, fonts and the offscreen platform are set up before it runs.
namespace engine::display {
class DisplayObject;
}

namespace qxsnapshot {

using ModeFunction = std::function<int(const QStringList &args)>;

struct Mode
{
    QString option;
    QString usage;
    ModeFunction run;
};

bool registerMode(const QString &option, const QString &usage, ModeFunction run);
const QList<Mode> &modes();

// The value after `name` ("--frame 3"), or `fallback`.
QString optionValue(const QStringList &args, const QString &name, const QString &fallback = {});
// The last argument that is neither an option nor an option's value: the output file.
QString outputPath(const QStringList &args, const QStringList &optionsWithValues);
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
#define QX_SNAPSHOT_MODE(option, usage, function)                                                            \
    static const bool QX_SNAPSHOT_JOIN(qxSnapshotMode_, __LINE__) =                                          \
        ::qxsnapshot::registerMode(QStringLiteral(option), QStringLiteral(usage), function)

// --movie FILE --frame N: one frame of a movie file; --library --symbol NAME: a symbol of the
// app's overlay library (or of --file FILE).
#include "SnapshotMode.h"

#include "engine/device/Storage.h"
#include "engine/display/Renderer.h"
#include "engine/display/Sprite.h"
#include "engine/movie/MovieLibrary.h"
#include "engine/movie/MovieLoader.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/movie/Timeline.h"

#include <QFile>
#include <QPainter>
#include <QtMath>

#include <cstdio>

using namespace engine;

namespace {

// A snapshot steps its movies by hand and plays no sound.
movie::MovieContext snapshotContext()
{
    return {nullptr, device::Storage::defaultInstallDir(), nullptr};
}

QImage onBackground(const display::DisplayObject *object, QRectF area, double scale)
{
    const display::TexturePtr t = display::renderToTexture(object, area, scale);
    QImage out(t->toImage().size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(QColor(236, 240, 244));
    QPainter p(&out);
    p.drawImage(0, 0, t->toImage());
    return out;
}

int runMovie(const QStringList &args)
{
    const QString file = qxsnapshot::optionValue(args, QStringLiteral("--movie"));
    const int frame = qxsnapshot::optionValue(args, QStringLiteral("--frame"), QStringLiteral("1")).toInt();
    const double scale =
        qxsnapshot::optionValue(args, QStringLiteral("--scale"), QStringLiteral("1")).toDouble();
    const QString out = qxsnapshot::outputPath(args, {"--movie", "--frame", "--scale"});
    QFile f(file);
    if (file.isEmpty() || out.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "qxsnapshot: cannot read movie '%s'\n", qPrintable(file));
        return 1;
    }
    movie::MovieLoader loader(snapshotContext());
    if (!loader.loadBytes(f.readAll())) {
        std::fprintf(stderr, "qxsnapshot: %s: %s\n", qPrintable(file), qPrintable(loader.errorString()));
        return 1;
    }
    // Play up to the frame as the movie would (nested clips move on too), then make sure of it.
    movie::Timeline *root = loader.content();
    for (int i = 1; i < frame && root->currentFrame() != frame; ++i)
        loader.runtime()->stepAll();
    if (root->currentFrame() != frame)
        root->gotoAndStop(frame);
    if (scale != 1) {
        const QRectF area(0, 0, loader.stageWidth(), loader.stageHeight());
        return qxsnapshot::savePng(onBackground(root, area, scale > 0 ? scale : 1), out) ? 0 : 1;
    }
    // as the app shows it: on the overlay of a stage of the movie's declared size
    const QSize size(qCeil(loader.stageWidth()), qCeil(loader.stageHeight()));
    return qxsnapshot::savePng(qxsnapshot::renderAlone(root, size, true, QColor(236, 240, 244)), out) ? 0 : 1;
}

int runLibrary(const QStringList &args)
{
    const QString symbol = qxsnapshot::optionValue(args, QStringLiteral("--symbol"));
    const QString file = qxsnapshot::optionValue(args, QStringLiteral("--file"));
    const int frame = qxsnapshot::optionValue(args, QStringLiteral("--frame"), QStringLiteral("1")).toInt();
    const double scale =
        qxsnapshot::optionValue(args, QStringLiteral("--scale"), QStringLiteral("2")).toDouble();
    const QString out = qxsnapshot::outputPath(args, {"--symbol", "--file", "--frame", "--scale"});
    movie::MovieLibrary own(snapshotContext());
    movie::MovieLibrary *library = &own;
    if (!file.isEmpty()) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly) || !own.loadBytes(f.readAll())) {
            std::fprintf(stderr, "qxsnapshot: cannot load library '%s' %s\n", qPrintable(file),
                         qPrintable(own.errorString()));
            return 1;
        }
    } else {
        own.loadFile(movie::MovieLibrary::kOverlayPath);
    }
    if (!library->isLoaded()) {
        std::fprintf(stderr, "qxsnapshot: no overlay library: %s\n", qPrintable(library->errorString()));
        return 1;
    }
    std::unique_ptr<display::DisplayObject> object(library->create(symbol));
    if (!object || out.isEmpty()) {
        std::fprintf(stderr, "qxsnapshot: no symbol '%s'; the library has: %s\n", qPrintable(symbol),
                     qPrintable(library->linkageNames().join(QStringLiteral(", "))));
        return 1;
    }
    if (qobject_cast<movie::Timeline *>(object.get()))
        for (int i = 1; i < frame; ++i)
            library->runtime()->stepAll();
    QRectF area = object->bounds(object.get()).adjusted(-8, -8, 8, 8);
    return qxsnapshot::savePng(onBackground(object.get(), area, scale > 0 ? scale : 1), out) ? 0 : 1;
}

} // namespace

QX_SNAPSHOT_MODE("--movie", "--movie FILE [--frame N] [--scale S] OUT.png", runMovie);
QX_SNAPSHOT_MODE("--library", "--library --symbol NAME [--file FILE] [--frame N] [--scale S] OUT.png",
                 runLibrary);

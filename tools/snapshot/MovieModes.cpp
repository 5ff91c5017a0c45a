// --movie FILE [--frame N] [--scale S]: one frame of a movie file; --library --symbol NAME: a
// symbol of the app's overlay library (or of --file FILE).
#include "SnapshotMode.h"

#include "CommandLine.h"

#include "engine/device/Storage.h"
#include "engine/display/Renderer.h"
#include "engine/display/Sprite.h"
#include "engine/movie/MovieLibrary.h"
#include "engine/movie/MovieLoader.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/movie/Timeline.h"

#include <QCommandLineParser>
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

// Draws the object on its own, without a stage. The area is given in the object's coordinates, and
// whatever lies outside it is cut off.
QImage onBackground(const display::DisplayObject *object, QRectF area, double scale)
{
    const display::TexturePtr t = display::renderToTexture(object, area, scale);
    // The size is taken from the rendered texture and not worked out again from area and scale, so
    // the two images match however the renderer rounds.
    QImage out(t->toImage().size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(QColor(236, 240, 244));
    QPainter p(&out);
    p.drawImage(0, 0, t->toImage());
    return out;
}

double scaleOption(const QCommandLineParser &parser, double fallback)
{
    // The range is shared, but the default is the caller's: 1 for a movie, 2 for a library symbol.
    return cli::number(parser, QStringLiteral("scale"), 0.1, 8, fallback);
}

// What a symbol is, as a message names it.
QString kindOf(const movie::Symbol &symbol)
{
    static const char *const kinds[] = {"a timeline", "a bitmap", "a shape", "a text", "a button", "a sound"};
    // The names are looked up by the variant's index. The assertion catches an alternative added
    // without a name, but not a changed order, so the names must be kept in the order of the
    // alternatives.
    static_assert(std::variant_size_v<decltype(movie::Symbol::content)> == std::size(kinds));
    return QString::fromLatin1(kinds[symbol.content.index()]);
}

void checkFrame(int frame, int totalFrames, const QString &what)
{
    // Frames count from 1, so the last frame is allowed: with 30 frames, 30 passes and 31 is
    // refused.
    if (frame > totalFrames)
        cli::fail(QStringLiteral("--frame %1: %2 has %3 frame(s)").arg(frame).arg(what).arg(totalFrames));
}

int runMovie(const QCommandLineParser &parser, const QString &out)
{
    const QString file = parser.value(QStringLiteral("movie"));
    const int frame = qxsnapshot::frameOption(parser);
    const double scale = scaleOption(parser, 1);
    QFile f(file);
    if (file.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "qxsnapshot: cannot read movie '%s'\n", qPrintable(file));
        return 1;
    }
    movie::MovieLoader loader(snapshotContext());
    if (!loader.loadBytes(f.readAll())) {
        std::fprintf(stderr, "qxsnapshot: %s: %s\n", qPrintable(file), qPrintable(loader.errorString()));
        return 1;
    }
    movie::Timeline *root = loader.content();
    // Checked before any stepping, since neither the loop nor the jump below could reach a frame
    // the movie does not have.
    checkFrame(frame, root->totalFrames(), QStringLiteral("the movie"));
    // Play up to the frame as the movie would (nested clips move on too), then make sure of it.
    for (int i = 1; i < frame && root->currentFrame() != frame; ++i)
        loader.runtime()->stepAll();
    // The loop takes at most frame - 1 steps, so a movie that stops or jumps back cannot hold it
    // forever. If frame 10 is asked for and the movie stops at 4, the nine steps end on 4 and this
    // jump goes the rest of the way.
    if (root->currentFrame() != frame)
        root->gotoAndStop(frame);
    // At another scale the root is drawn without a stage, cropped to the movie's declared size.
    // The exact comparison holds because 1 is the default itself, not a computed value.
    if (scale != 1) {
        const QRectF area(0, 0, loader.stageWidth(), loader.stageHeight());
        return qxsnapshot::savePng(onBackground(root, area, scale), out) ? 0 : 1;
    }
    // as the app shows it: on the overlay of a stage of the movie's declared size
    const QSize size(qCeil(loader.stageWidth()), qCeil(loader.stageHeight()));
    // The declared size may be fractional and is rounded up, so that no edge is lost: a width of
    // 550.5 gives 551 pixels.
    return qxsnapshot::savePng(qxsnapshot::renderAlone(root, size, true, QColor(236, 240, 244)), out) ? 0 : 1;
}

int runLibrary(const QCommandLineParser &parser, const QString &out)
{
    const QString symbol = qxsnapshot::symbolOption(parser, QStringLiteral("library"));
    const QString file = parser.value(QStringLiteral("file"));
    // Kept apart from the number, because frame has a value even when the option is absent, and
    // only an explicit --frame may be refused for a symbol without a timeline.
    const bool frameGiven = parser.isSet(QStringLiteral("frame"));
    const int frame = qxsnapshot::frameOption(parser);
    const double scale = scaleOption(parser, 2);
    movie::MovieLibrary library(snapshotContext());
    if (!file.isEmpty()) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly) || !library.loadBytes(f.readAll())) {
            std::fprintf(stderr, "qxsnapshot: cannot load library '%s' %s\n", qPrintable(file),
                         qPrintable(library.errorString()));
            return 1;
        }
    } else if (!library.loadFile(movie::MovieLibrary::kOverlayPath)) {
        std::fprintf(stderr, "qxsnapshot: no overlay library: %s\n", qPrintable(library.errorString()));
        return 1;
    }
    // The symbol is looked up in the document before anything is made, so that a wrong name or
    // kind gets a message that says why, and not just a failed creation.
    const movie::MovieDocument &doc = library.runtime()->document();
    const int index = doc.findLinkage(symbol);
    if (index < 0)
        cli::fail(QStringLiteral("the library has no symbol '%1'; it has: %2")
                      .arg(symbol, library.linkageNames().join(QStringLiteral(", "))));
    const movie::Symbol &s = doc.symbols[index];
    // Tested before the timeline check, so a sound given with --frame is refused for being a
    // sound.
    if (std::holds_alternative<movie::SoundSymbol>(s.content))
        cli::fail(QStringLiteral("'%1' is a sound: it has no picture").arg(symbol));
    if (frameGiven && !s.timeline())
        cli::fail(QStringLiteral("'%1' is %2, which has no timeline: --frame does not apply")
                      .arg(symbol, kindOf(s)));
    // The symbol's frame count is known from the document, so the range is checked without making
    // an instance.
    if (s.timeline())
        checkFrame(frame, s.timeline()->frameCount, QStringLiteral("'%1'").arg(symbol));
    // Declared after the library, so the object is destroyed before the library and the runtime
    // that made it.
    std::unique_ptr<display::DisplayObject> object(library.create(symbol));
    if (!object) {
        std::fprintf(stderr, "qxsnapshot: '%s' (%s) could not be made\n", qPrintable(symbol),
                     qPrintable(kindOf(s)));
        return 1;
    }
    // Shapes, bitmaps and other kinds without frames give a null cast and are drawn as they were
    // made. A timeline is stepped like a whole movie, so its nested clips move on with it.
    if (auto *timeline = qobject_cast<movie::Timeline *>(object.get())) {
        for (int i = 1; i < frame && timeline->currentFrame() != frame; ++i)
            library.runtime()->stepAll();
        if (timeline->currentFrame() != frame)
            timeline->gotoAndStop(frame);
    }
    // Measured after the stepping, because the bounds depend on the frame shown. The margin is 8
    // units on each side: a symbol of 100 x 40 becomes an area of 116 x 56, or 232 x 112 pixels at
    // the default scale of 2.
    QRectF area = object->bounds(object.get()).adjusted(-8, -8, 8, 8);
    return qxsnapshot::savePng(onBackground(object.get(), area, scale), out) ? 0 : 1;
}

} // namespace

QX_SNAPSHOT_MODE("movie", "FILE", "One frame of a movie file, as the app shows it.", runMovie, "frame",
                 "scale");
QX_SNAPSHOT_MODE("library", "", "A symbol of the app's overlay library, or of --file FILE.", runLibrary,
                 "symbol", "file", "frame", "scale");

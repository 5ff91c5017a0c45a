// Movie costs: a 5 MB lesson from bytes to its first frame (against a bare inflate of the same
// body), one frame of 50 nested playing timelines, and shapes of many segments from bytes to
// their first drawn frame.
#include "support/FakeSoundSystem.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/base/Zlib.h"
#include "engine/display/Stage.h"
#include "engine/movie/MovieFormat.h"
#include "engine/movie/MovieLoader.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/movie/Timeline.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QtEndian>
#include <QtMath>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace engine;
using namespace engine::movie;

namespace {

// Takes its samples by copy, so sorting leaves the caller's order alone. There must be at least
// one sample, since v[0] is read even from an empty vector. With 15 samples the result is index 7,
// the true middle; an even count would give the upper of the two middle values.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A lesson picture: a painted scene with photo-like noise, so that it compresses like a photo.
QByteArray picture(int w, int h, quint32 seed)
{
    // Format_RGB32 stores one 32-bit value per pixel, which is what allows a scan line to be
    // written through a QRgb pointer below.
    QImage img(w, h, QImage::Format_RGB32);
    // The generator is seeded by the caller, so a given seed gives the same pixels on each run and
    // the timings stay comparable.
    QRandomGenerator rng(seed);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // One value from 0 to 47 is added to all three channels, so the grain changes
            // brightness rather than hue.
            const int n = int(rng.bounded(48));
            // The mask wraps a channel instead of clamping it: at the right edge of a 560-pixel
            // row red is 559 * 255 / 560 = 254, and with n = 47 the sum 301 becomes 45.
            line[x] = qRgb((x * 255 / w + n) & 255, (y * 255 / h + n) & 255, (128 + n) & 255);
        }
    }
    QByteArray out;
    // The buffer writes straight into out, which therefore holds the whole encoded picture once
    // save() returns.
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return out;
}

// Only the translation is set; the rest of the matrix keeps its defaults.
Placement at(quint32 id, double x, double y)
{
    Placement p;
    p.instance = id;
    p.matrix.tx = x;
    p.matrix.ty = y;
    return p;
}

// About 5 MB: a 3000-frame lesson at 24 fps in twelve scenes of 250 frames, each scene with its
// picture, a moving pointer clip and a caption; a narration over the whole lesson.
MovieDocument lesson()
{
    MovieDocument doc;
    doc.stageWidth = 960;
    doc.stageHeight = 480;
    doc.frameRate = 24;
    // Returns the index of the symbol just appended. Instances and tracks refer to symbols by that
    // index, so a symbol has to be added before the timeline that uses it.
    auto add = [&](Symbol s) {
        doc.symbols.append(std::move(s));
        return int(doc.symbols.size() - 1);
    };
    SoundSymbol narration;
    narration.format = SoundSymbol::Format::Mp3;
    // The length is passed explicitly because the literal contains zero bytes: without it the
    // array would end at the first zero, after 4 bytes instead of 10.
    narration.data = QByteArray("ID3\x03\0\0\0\0\0\0", 10);
    QRandomGenerator rng(7);
    // The loop below writes every byte, so the buffer needs no initial fill. Random bytes hardly
    // compress, which keeps this part of the file near its full 480 KiB.
    QByteArray noise(480 * 1024, Qt::Uninitialized);
    for (char &c : noise)
        c = char(rng.bounded(256));
    narration.data += noise;
    const int sound = add(Symbol{QStringLiteral("narration"), {}, {}, narration});

    ShapeSymbol dot;
    ShapePath path;
    path.path.addEllipse(QRectF(0, 0, 20, 20));
    path.fill = 0xffff6600;
    dot.paths.append(path);
    const int dotIndex = add(Symbol{QStringLiteral("dot"), {}, {}, dot});

    // a pointer clip of 48 frames moving its dot
    TimelineSymbol pointer;
    // The dot moves 2 units a frame, from x = 2 on frame 1 to x = 96 on frame 48, with a key on
    // each frame.
    pointer.frameCount = 48;
    pointer.instances.append(Instance{1, dotIndex, QStringLiteral("dot"), {}});
    for (int f = 1; f <= 48; ++f)
        pointer.keys.append(KeyFrame{f, 1, {at(1, f * 2.0, 0)}});
    const int pointerIndex = add(Symbol{QStringLiteral("pointer"), {}, {}, pointer});

    TimelineSymbol root;
    root.frameCount = 3000;
    // The track covers frames 1 to 3000, the whole root timeline: 125 seconds at 24 frames a
    // second.
    root.tracks.append(SoundTrack{sound, 1, 3000});
    quint32 id = 0;
    // Instance ids by scene, kept because the second loop builds the keys after all instances
    // exist.
    std::vector<quint32> picIds, ptrIds, capIds;
    for (int scene = 0; scene < 12; ++scene) {
        BitmapSymbol b;
        // Scene 0 gets a smaller picture, 76800 pixels against 235200 in the others; it is the one
        // that frame 1 shows.
        const int w = scene == 0 ? 320 : 560, h = scene == 0 ? 240 : 420;
        b.png = picture(w, h, quint32(scene + 1));
        b.width = w;
        b.height = h;
        pngSize(b.png, b.pixelWidth, b.pixelHeight);
        const int bmp = add(Symbol{QStringLiteral("page%1").arg(scene), {}, {}, b});
        TextSymbol t;
        t.text = QStringLiteral("第%1页").arg(scene + 1);
        t.size = 28;
        const int cap = add(Symbol{QStringLiteral("caption%1").arg(scene), {}, {}, t});
        // Ids start at 1 and run on through all scenes, so scene s owns 3s + 1 (picture), 3s + 2
        // (pointer) and 3s + 3 (caption). The id is raised while the instance is built, and the
        // push_back after it records that same value.
        root.instances.append(Instance{++id, bmp, QStringLiteral("pic%1").arg(scene), {}});
        picIds.push_back(id);
        // All twelve scenes place the one pointer symbol, each through an instance of its own.
        root.instances.append(Instance{++id, pointerIndex, QStringLiteral("mc%1").arg(scene), {}});
        ptrIds.push_back(id);
        root.instances.append(Instance{++id, cap, QStringLiteral("title%1").arg(scene), {}});
        capIds.push_back(id);
        // Frames count from 1: scene 3 starts on frame 751 and is labelled "scene4".
        root.labels.append(Label{QStringLiteral("scene%1").arg(scene + 1), scene * 250 + 1});
    }
    // each scene's caption slides in over its first 50 frames: one key per frame there
    for (int scene = 0; scene < 12; ++scene) {
        const int start = scene * 250 + 1;
        // The caption's x runs from -200 at f = 0 to 192 at f = 49, in steps of 8; the long key
        // after the loop puts it at its resting place, 200.
        for (int f = 0; f < 50; ++f)
            root.keys.append(
                KeyFrame{start + f,
                         1,
                         {at(picIds[size_t(scene)], 200, 30), at(ptrIds[size_t(scene)], 300, 400),
                          at(capIds[size_t(scene)], -200 + f * 8, 20)}});
        // One key holds the settled picture for the remaining 200 frames, so 50 + 200 fills the
        // scene's 250 exactly. For the last scene it covers frames 2801 to 3000, the end of the
        // root timeline.
        root.keys.append(KeyFrame{start + 50,
                                  200,
                                  {at(picIds[size_t(scene)], 200, 30), at(ptrIds[size_t(scene)], 300, 400),
                                   at(capIds[size_t(scene)], 200, 20)}});
    }
    root.actions.append(FrameActions{3000, {Action{Action::Op::Stop}}});
    // The root goes in last, when the indices of everything it places are known.
    doc.root = add(Symbol{QStringLiteral("lesson"), {}, {}, root});
    return doc;
}

void benchLoad(const MovieContext &context)
{
    // The file is built once, outside all timing; each round reads the same bytes.
    const QByteArray file = writeMovie(lesson());
    // The header holds the body's unpacked size as a little-endian 32-bit number at byte 8. The
    // exact inflate below needs it, and the report prints it.
    const qsizetype bodySize = qFromLittleEndian<quint32>(file.constData() + 8);
    std::vector<double> inflateMs, loadMs;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer t;
        t.start();
        // The output array is created inside the timed stretch, so the bare inflate also pays for
        // allocating its result.
        QByteArray body;
        QString error;
        base::zlibInflateExact(QByteArrayView(file).sliced(format::kHeaderSize), bodySize, body, error);
        inflateMs.push_back(double(t.nsecsElapsed()) / 1e6);

        // A fresh loader for each round, built before the timer restarts: only loadBytes() is
        // measured.
        MovieLoader loader(context);
        t.restart();
        const bool ok = loader.loadBytes(file);
        loadMs.push_back(double(t.nsecsElapsed()) / 1e6);
        // Frame 1 places three instances: picture, pointer and caption. A different count means
        // the first frame was not built, and the bench then stops without printing figures.
        if (!ok || !loader.content() || loader.content()->numChildren() != 3) {
            std::fprintf(stderr, "lesson did not load: %s\n", qPrintable(loader.errorString()));
            return;
        }
    }
    const double inflate = median(inflateMs), load = median(loadMs);
    std::printf("lesson load: file %.2f MB, body %.2f MB\n", file.size() / 1048576.0, bodySize / 1048576.0);
    std::printf("  bare inflate        %7.2f ms\n", inflate);
    std::printf("  bytes to frame 1    %7.2f ms   (goal < 60 ms)\n", load);
    std::printf("  ratio               %7.2f x    (goal < 3 x)\n", load / inflate);
}

// 50 timelines, each inside the one before, all playing, each moving its own dot every frame.
void benchNested(const MovieContext &context)
{
    MovieDocument doc;
    ShapeSymbol dot;
    ShapePath path;
    path.path.addRect(QRectF(0, 0, 4, 4));
    path.fill = 0xff000000;
    dot.paths.append(path);
    doc.symbols.append(Symbol{QStringLiteral("dot"), {}, {}, dot});
    // -1 means that there is no inner timeline yet, so the first level holds just the dot.
    int inner = -1;
    for (int level = 0; level < 50; ++level) {
        TimelineSymbol t;
        t.frameCount = 100;
        // Each level uses ids 1 and 2 again: an id has to be unique only within its own timeline.
        t.instances.append(Instance{1, 0, QStringLiteral("dot"), {}});
        if (inner >= 0)
            t.instances.append(Instance{2, inner, QStringLiteral("mc"), {}});
        // The dot advances one unit a frame while the inner clip stays at (0, 5), so each step has
        // a changed placement to apply at each level.
        for (int f = 1; f <= 100; ++f) {
            QList<Placement> list{at(1, f, 0)};
            if (inner >= 0)
                list.append(at(2, 0, 5));
            t.keys.append(KeyFrame{f, 1, list});
        }
        doc.symbols.append(Symbol{QStringLiteral("level%1").arg(level), {}, {}, t});
        inner = int(doc.symbols.size() - 1);
    }
    // After the loop inner is the outermost timeline: the dot is symbol 0 and the levels are 1 to
    // 50, so the root is 50.
    doc.root = inner;
    MovieLoader loader(context);
    if (!loader.loadBytes(writeMovie(doc))) {
        std::fprintf(stderr, "nested movie did not load: %s\n", qPrintable(loader.errorString()));
        return;
    }
    MovieRuntime *runtime = loader.runtime();
    std::vector<double> perFrame;
    // A sample is the mean of 200 steps, since a single step is short for the timer; the median is
    // then taken over 11 samples.
    for (int round = 0; round < 11; ++round) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 200; ++i)
            runtime->stepAll();
        perFrame.push_back(double(t.nsecsElapsed()) / 1e6 / 200);
    }
    // The client count is printed beside the time so that a reader can tell how many timelines the
    // figure really covers.
    std::printf("50 nested playing timelines (%d on the clock), one frame: %.4f ms   (goal < 0.5 ms)\n",
                runtime->clientCount(), median(perFrame));
}

// A legal but hostile file: one wide timeline of 60000 children with ids in reverse order,
// each on a frame of its own. Reading and checking it must stay linear.
void benchWide()
{
    MovieDocument doc;
    ShapeSymbol dot;
    ShapePath path;
    path.path.addRect(QRectF(0, 0, 1, 1));
    path.fill = 0xff000000;
    dot.paths.append(path);
    doc.symbols.append(Symbol{QStringLiteral("dot"), {}, {}, dot});
    TimelineSymbol t;
    const int n = 60000;
    t.frameCount = n;
    for (int i = 0; i < n; ++i) {
        // Ids fall from 60000 to 1 while the keys below ask for 1 to 60000. The key of frame 1
        // thus names the last instance in the list; a search from the front for each key would
        // take about 1.8 billion comparisons in all.
        t.instances.append(Instance{quint32(n - i), 0, {}, {}});
        t.keys.append(KeyFrame{i + 1, 1, {at(quint32(i + 1), i % 900, 0)}});
    }
    doc.symbols.append(Symbol{QStringLiteral("wide"), {}, {}, t});
    doc.root = 1;
    const QByteArray file = writeMovie(doc);
    std::vector<double> ms;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        // Only the reader runs here, with no loader or context, so no display objects are part of
        // the time.
        const ParseResult r = readMovie(file);
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!r) {
            std::fprintf(stderr, "wide movie refused: %s\n", qPrintable(r.error));
            return;
        }
    }
    std::printf("reading a 60000-child timeline (%.1f MB): %.1f ms\n", file.size() / 1048576.0, median(ms));
}

// One shape of `segments` line segments, filled and stroked 2 units wide, on a lesson's stage.
MovieDocument shapeMovie(int segments, bool scribble)
{
    MovieDocument doc;
    doc.stageWidth = 960;
    doc.stageHeight = 480;
    ShapeSymbol shape;
    ShapePath path;
    // The fixed seed makes the scribble the same on each run.
    QRandomGenerator rng(99);
    // This is the top of the ring, 200 above its middle at (480, 240). The outline's last point,
    // at a full turn, comes back here.
    path.path.moveTo(480, 40);
    for (int i = 1; i <= segments; ++i) {
        // The scribble's points fall in x 240 to 720 and y 120 to 360, well inside the stage.
        if (scribble) {
            // Long segments crossing each other everywhere: what a hostile file draws.
            path.path.lineTo(240 + rng.bounded(480.0), 120 + rng.bounded(240.0));
        } else {
            // A detailed outline: a wavy ring round the stage's middle.
            const double a = 2 * M_PI * i / segments;
            // The radius swings between 188 and 212 in 150 waves, so 20000 segments leave about
            // 133 for each wave.
            const double r = 200 + 12 * std::sin(a * 150);
            path.path.lineTo(480 + r * std::sin(a), 240 - r * std::cos(a));
        }
    }
    // For the scribble this adds one more line, from the last random point back to the start.
    path.path.closeSubpath();
    path.fill = 0xffffb300;
    path.stroke = 0xff5d4037;
    path.strokeWidth = 2;
    shape.paths.append(path);
    doc.symbols.append(Symbol{QStringLiteral("shape"), {}, {}, shape});
    TimelineSymbol root;
    root.frameCount = 1;
    root.instances.append(Instance{1, 0, QStringLiteral("art"), {}});
    root.keys.append(KeyFrame{1, 1, {at(1, 0, 0)}});
    doc.symbols.append(Symbol{QStringLiteral("root"), {}, {}, root});
    doc.root = 1;
    return doc;
}

// From the file's bytes to the first frame drawn on a 1920 x 1080 view (the lesson's stage
// scaled 2x), then a frame in which the shape moved, and one in which nothing changed.
void benchShape(const MovieContext &context, const char *title, int segments, bool scribble)
{
    const QByteArray file = writeMovie(shapeMovie(segments, scribble));
    // The stage and its view live through all rounds and are set up before any timing.
    display::Stage stage(QSize(1920, 1080));
    QGraphicsView *view = stage.view();
    view->resize(1920, 1080);
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    // Draws the view into the image, not a window. Clearing the frame to white is part of each
    // measured draw.
    auto draw = [&] {
        frame.fill(Qt::white);
        QPainter p(&frame);
        view->viewport()->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    };
    std::vector<double> firstMs, movedMs, stillMs;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer t;
        t.start();
        // Here the loader is built after the timer starts, so its construction counts towards the
        // first frame.
        MovieLoader loader(context);
        if (!loader.loadBytes(file)) {
            std::fprintf(stderr, "shape movie did not load: %s\n", qPrintable(loader.errorString()));
            return;
        }
        Timeline *content = loader.content();
        // Twice the 960 x 480 stage is 1920 x 960, which fits the view.
        content->setScale(2);
        stage.overlayRoot()->addChild(content);
        draw();
        firstMs.push_back(double(t.nsecsElapsed()) / 1e6);
        for (int i = 0; i < 5; ++i) {
            // The move comes before the timer restarts: the figure is the cost of drawing the
            // moved shape, without the call that moves it.
            content->setX(content->x() + 1);
            t.restart();
            draw();
            movedMs.push_back(double(t.nsecsElapsed()) / 1e6);
            t.restart();
            // Nothing changes between the two draws, so this one gives the unchanged frame. Five
            // rounds of five give 25 samples of each kind.
            draw();
            stillMs.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        // The stage outlives the round, so this movie is unloaded before the next one is added to
        // the same stage.
        loader.unloadAndStop();
    }
    std::printf("%s, %d segments, filled and stroked:\n", title, segments);
    std::printf("  bytes to first frame  %8.2f ms   (goal <= 50 ms)\n", median(firstMs));
    std::printf("  frame, shape moved    %8.2f ms\n", median(movedMs));
    std::printf("  frame, unchanged      %8.2f ms\n", median(stillMs));
}

// 78125 instances (seven levels of five) of one 2000-segment shape: small as a file, 156 million
// segments to draw. The loader's bound refuses it.
void benchNestedShapes(const MovieContext &context)
{
    MovieDocument doc;
    ShapeSymbol shape;
    ShapePath path;
    path.path.moveTo(0, 0);
    // Points come from plain arithmetic within 40 x 30 units. The pattern repeats after 120 steps,
    // so the path keeps running over its own lines.
    for (int i = 1; i <= 2000; ++i)
        path.path.lineTo(i % 40, (i * 7) % 30);
    path.fill = 0xff3366cc;
    shape.paths.append(path);
    doc.symbols.append(Symbol{QStringLiteral("leaf"), {}, {}, shape});
    for (int level = 0; level < 7; ++level) {
        TimelineSymbol t;
        t.frameCount = 1;
        QList<Placement> list;
        for (quint32 k = 1; k <= 5; ++k) {
            // The symbol added last is the leaf at first and then the level before, because this
            // level is appended only after the loop. Five to the seventh gives 78125 leaves,
            // though the file stores the leaf once and just 35 instances.
            t.instances.append(Instance{k, int(doc.symbols.size() - 1), {}, {}});
            list.append(at(k, k * 3.0, 0));
        }
        t.keys.append(KeyFrame{1, 1, list});
        doc.symbols.append(Symbol{QStringLiteral("level%1").arg(level), {}, {}, t});
    }
    doc.root = int(doc.symbols.size() - 1);
    const QByteArray file = writeMovie(doc);
    QElapsedTimer t;
    t.start();
    MovieLoader loader(context);
    const bool loaded = loader.loadBytes(file);
    // A refusal is an ordinary result here, so it is printed with its reason and its time.
    std::printf("78125 nested instances of a 2000-segment shape (%.0f KB): %s in %.1f ms%s%s\n",
                file.size() / 1024.0, loaded ? "loaded" : "refused", double(t.nsecsElapsed()) / 1e6,
                loaded ? "" : ": ", loaded ? "" : qPrintable(loader.errorString()));
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when the application object is built, so this must be set
    // first; it lets the bench run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    anim::Clock clock(anim::Clock::Mode::Manual);
    anim::Juggler juggler(&clock);
    anim::Juggler::setMain(&juggler);
    qxtest::FakeSoundSystem sound;
    // The context holds the addresses of locals in main, which live until all benches have
    // returned.
    const MovieContext context{&juggler, {}, &sound};
    benchLoad(context);
    benchNested(context);
    benchWide();
    benchShape(context, "a detailed outline", 20000, false);
    benchShape(context, "a scribble of crossing segments", 20000, true);
    benchNestedShapes(context);
    // Cleared while the juggler still exists, so that no pointer to this local is left behind when
    // main returns.
    anim::Juggler::setMain(nullptr);
    return 0;
}

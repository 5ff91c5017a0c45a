// Frame cost of the display tree on the raster path: one frame of a 1920 × 1080 scene of 300
// display objects (images, texts, nested sprites), against a bare QPainter::drawImage loop of
// the same pictures (the images, and the texts as pictures drawn once) into the same QImage.
// Prints medians and the ratio.
#include "engine/device/Fonts.h"
#include "engine/display/BlurFilter.h"
#include "engine/display/Image.h"
#include "engine/display/Renderer.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace engine::display;

namespace {

constexpr int kFrames = 300;
const QSize kSize(1920, 1080);

struct Placed
{
    QImage image;
    QPointF at;
};

TexturePtr makeTexture(int i)
{
    const int w = 48 + (i * 37) % 160, h = 40 + (i * 53) % 120;
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor::fromHsv((i * 47) % 360, 160, 230));
    p.setPen(QPen(Qt::black, 2));
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 10, 10);
    return Texture::fromImage(img);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    engine::device::Fonts::registerBundled();

    std::vector<TexturePtr> textures;
    for (int i = 0; i < 12; ++i)
        textures.push_back(makeTexture(i));

    // 20 groups of 15: a group sprite with 8 images, 3 texts and a nested sprite of 2 images.
    Stage stage(kSize);
    stage.setBackgroundColor(QColor()); // the frame is cleared once, as for the bare loop
    std::vector<Placed> bare;
    int objects = 0, images = 0, texts = 0, sprites = 0;
    for (int g = 0; g < 20; ++g) {
        auto *group = new Sprite;
        group->setPosition(40 + (g % 5) * 370, 40 + (g / 5) * 260);
        stage.gpuRoot()->addChild(group);
        ++objects;
        ++sprites;
        for (int i = 0; i < 8; ++i) {
            auto *img = new Image(textures[(g + i) % textures.size()]);
            img->setPosition((i % 4) * 80, (i / 4) * 90);
            group->addChild(img);
            bare.push_back(
                {img->texture()->page(), group->bounds(nullptr).topLeft() * 0 +
                                             QPointF(group->x() + img->x(), group->y() + img->y())});
            ++objects;
            ++images;
        }
        for (int t = 0; t < 3; ++t) {
            auto *text = new TextField(160, 30, QStringLiteral("第%1组 文字%2").arg(g).arg(t));
            text->setFontName(QStringLiteral("黑体"));
            text->setFontSize(20);
            text->setPosition(t * 110, 190);
            group->addChild(text);
            // The bare loop copies the same text pixels, drawn once.
            bare.push_back(
                {renderToTexture(text)->page(), QPointF(group->x() + text->x(), group->y() + text->y())});
            ++objects;
            ++texts;
        }
        auto *nested = new Sprite;
        nested->setPosition(200, 120);
        group->addChild(nested);
        ++objects;
        ++sprites;
        for (int i = 0; i < 2; ++i) {
            auto *img = new Image(textures[(g * 3 + i) % textures.size()]);
            img->setPosition(i * 70, 0);
            nested->addChild(img);
            bare.push_back({img->texture()->page(), QPointF(group->x() + nested->x() + img->x(),
                                                            group->y() + nested->y() + img->y())});
            ++objects;
            ++images;
        }
    }

    QImage frame(kSize, QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer timer;
    auto once = [&](auto &&draw) {
        timer.start();
        frame.fill(Qt::white);
        QPainter p(&frame);
        draw(p);
        p.end();
        return timer.nsecsElapsed() / 1e6;
    };
    const QRectF all(QPointF(0, 0), QSizeF(kSize));
    QGraphicsView *view = stage.view();
    view->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    view->resize(kSize);
    // The view's own paint (what the window shows), into the frame.
    auto drawTree = [&](QPainter &p) {
        view->viewport()->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    };
    // The stage picture (snapshots).
    auto drawScene = [&](QPainter &p) {
        p.setRenderHints(QPainter::TextAntialiasing | QPainter::Antialiasing);
        stage.scene()->render(&p, all, all, Qt::IgnoreAspectRatio);
    };
    auto drawBare = [&](QPainter &p) {
        for (const Placed &b : bare)
            p.drawImage(b.at, b.image);
    };
    // The three kinds of frame alternate, so that the load of a shared machine falls on all alike.
    std::vector<double> treeMs, sceneMs, bareMs, clearMs, ratios;
    for (int i = 0; i < kFrames + 20; ++i) {
        const double t = once(drawTree);
        const double s = once(drawScene);
        const double b = once(drawBare);
        const double c = once([](QPainter &) {});
        if (i < 20)
            continue; // warm-up frames fill caches
        treeMs.push_back(t);
        sceneMs.push_back(s);
        bareMs.push_back(b);
        clearMs.push_back(c);
        ratios.push_back(t / b);
    }
    const double tree = median(treeMs), loop = median(bareMs), fillOnly = median(clearMs);
    // Under a modal notice the whole GPU layer is blurred; a frame in which something under the
    // blur moved filters the layer again.
    stage.gpuRoot()->setFilter(new BlurFilter(8, 8));
    DisplayObject *mover = stage.gpuRoot()->getChildAt(0);
    std::vector<double> blurMs;
    for (int i = 0; i < 60; ++i) {
        mover->setX(mover->x() + (i % 2 ? 1 : -1));
        const double t = once(drawTree);
        if (i >= 5)
            blurMs.push_back(t);
    }

    // The same when everything under the blur moves at once: all of it is drawn again.
    std::vector<double> allMs;
    for (int i = 0; i < 60; ++i) {
        for (int g = 0; g < stage.gpuRoot()->numChildren(); ++g) {
            DisplayObject *o = stage.gpuRoot()->getChildAt(g);
            o->setX(o->x() + (i % 2 ? 1 : -1));
        }
        const double t = once(drawTree);
        if (i >= 5)
            allMs.push_back(t);
    }

    std::vector<double> stillMs;
    for (int i = 0; i < 60; ++i) {
        const double t = once(drawTree);
        if (i >= 5)
            stillMs.push_back(t);
    }
    // --save-blurred FILE: the blurred frame as a picture, to look at.
    const QStringList args = app.arguments();
    const qsizetype save = args.indexOf(QStringLiteral("--save-blurred"));
    if (save > 0 && save + 1 < args.size())
        frame.save(args.at(save + 1));

    QTextStream out(stdout);
    out << "scene: " << objects << " display objects (" << images << " images, " << texts << " texts, "
        << sprites << " sprites), " << kSize.width() << "x" << kSize.height() << ", raster, median of "
        << kFrames << " frames\n";
    out << QString("display tree frame (view paint): %1 ms (goal <= 4 ms)\n").arg(tree, 0, 'f', 3);
    out << QString("bare drawImage loop:       %1 ms\n").arg(loop, 0, 'f', 3);
    out << QString("ratio tree / bare loop:    %1 (median of per-frame ratios; goal <= 2)\n")
               .arg(median(ratios), 0, 'f', 2);
    out << QString("of which clearing the frame: %1 ms\n").arg(fillOnly, 0, 'f', 3);
    out << QString("stage picture (scene render): %1 ms\n").arg(median(sceneMs), 0, 'f', 3);
    out << QString(
               "frame with the whole GPU layer blurred and changing: %1 ms (one group moves; goal <= 8 ms)\n")
               .arg(median(blurMs), 0, 'f', 3);
    out << QString("frame with the whole GPU layer blurred, all of it moving: %1 ms\n")
               .arg(median(allMs), 0, 'f', 3);
    out << QString("frame with the whole GPU layer blurred, unchanged: %1 ms (goal about 1 ms)\n")
               .arg(median(stillMs), 0, 'f', 3);
    return 0;
}

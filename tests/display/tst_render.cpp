/*
 * Builds small display trees, draws them and reads single pixels whose colour follows from the
 * geometry. Several tests run both through the scene and through the offscreen renderer and expect
 * the same pixels from the two. Tests about redrawing render once first, change something and
 * render again, so a picture wrongly kept from the earlier pass shows up as a stale pixel. The
 * mask region and colour matrix tests call static functions and need no stage at all.
 */
#include "tst_render.h"

#include "Helpers.h"

#include "engine/display/BlurFilter.h"
#include "engine/display/ColorMatrixFilter.h"
#include "engine/display/DropShadowFilter.h"
#include "engine/display/GlowFilter.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Renderer.h"
#include "engine/display/Scale9Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "support/StageFixture.h"

#include <QTest>

#include <cmath>

using namespace engine::display;

namespace {

// The GPU layer drawn by the scene ("scene") or by the offscreen renderer ("renderer").
QImage draw(const qxtest::StageFixture &f, const QString &path)
{
    if (path == "scene")
        return f.render();
    QImage out(f.stage()->size().toSize(), QImage::Format_ARGB32_Premultiplied);
    // White like the stage's background in these tests, so both paths agree where nothing is
    // drawn.
    out.fill(Qt::white);
    // The area is the view's size taken as GPU units, which fits while the two are equal;
    // filterAndMaskTogether scales the GPU stage and so does its own drawing.
    const TexturePtr t = renderToTexture(f.gpu(), QRectF(QPointF(0, 0), f.stage()->size()));
    QPainter p(&out);
    p.drawImage(0, 0, t->toImage());
    return out;
}

void addPaths()
{
    QTest::addColumn<QString>("path");
}

} // namespace

void TestRender::basics_data()
{
    addPaths();
    QTest::newRow("scene") << "scene";
    QTest::newRow("renderer") << "renderer";
}

void TestRender::basics()
{
    QFETCH(QString, path);
    qxtest::StageFixture f({200, 100});
    auto *red = new Quad(50, 50, Qt::red);
    f.gpu()->addChild(red);
    auto *half = new Quad(50, 50, Qt::black);
    half->setX(60);
    // Half-transparent black over the white stage is read below as grey 128.
    half->setAlpha(0.5);
    f.gpu()->addChild(half);
    auto *hidden = new Quad(50, 50, Qt::black);
    hidden->setX(120);
    hidden->setVisible(false);
    f.gpu()->addChild(hidden);
    auto *img = new Image(solidTexture(10, 10, Qt::blue, 0.5)); // 20 × 20 units
    img->setPosition(120, 60);
    f.gpu()->addChild(img);
    const QImage out = draw(f, path);
    QVERIFY(near(pixel(out, 25, 25), Qt::red));
    QVERIFY(near(pixel(out, 85, 25), QColor(128, 128, 128), 3));
    QVERIFY(near(pixel(out, 145, 25), Qt::white));
    // The image covers 120..140 by 60..80: its scale of 0.5 turns 10 pixels into 20 units. One
    // probe sits just inside the far corner, the next just outside.
    QVERIFY(near(pixel(out, 138, 78), Qt::blue));
    QVERIFY(near(pixel(out, 142, 82), Qt::white));
    // The renderer path is given the GPU root alone, so the overlay is checked through the scene.
    if (path == "scene") {
        // The overlay draws above the GPU layer.
        auto *over = new Quad(20, 20, Qt::green);
        f.overlay()->addChild(over);
        QVERIFY(near(pixel(f.render(), 10, 10), Qt::green));
        // A disposed texture draws nothing.
        img->texture()->dispose();
        QVERIFY(near(pixel(f.render(), 130, 70), Qt::white));
    }
}

void TestRender::maskKeepsOnlyItsPixels_data()
{
    addPaths();
    QTest::addColumn<bool>("maskInTree");
    QTest::newRow("scene, mask outside the tree") << "scene" << false;
    QTest::newRow("scene, mask in the tree") << "scene" << true;
    QTest::newRow("renderer, mask outside the tree") << "renderer" << false;
    QTest::newRow("renderer, mask in the tree") << "renderer" << true;
}

void TestRender::maskKeepsOnlyItsPixels()
{
    QFETCH(QString, path);
    QFETCH(bool, maskInTree);
    qxtest::StageFixture f({200, 200});
    auto *content = new Sprite;
    content->setPosition(50, 50);
    content->addChild(new Quad(100, 100, Qt::red));
    f.gpu()->addChild(content);
    auto *mask = new Quad(40, 40, Qt::black);
    if (maskInTree) {
        // In the tree the mask keeps its own place on the stage: 60..100.
        mask->setPosition(60, 60);
        f.gpu()->addChild(mask);
    } else {
        // Outside it sits in the masked object's space: 50 + 10 .. 50 + 50.
        mask->setPosition(10, 10);
    }
    // Both placements cover 60..100 on the stage, so one set of probes serves all the rows.
    content->setMask(mask);
    const QImage out = draw(f, path);
    // Red and not black: the mask itself is not drawn, even when it stands in the tree above the
    // content.
    QVERIFY(near(pixel(out, 80, 80), Qt::red));
    QVERIFY(near(pixel(out, 55, 55), Qt::white));
    QVERIFY(near(pixel(out, 140, 140), Qt::white));
    QVERIFY(near(pixel(out, 98, 98), Qt::red));
    QVERIFY(near(pixel(out, 103, 80), Qt::white));
    // A mask takes no touches of its own and lets only its area through.
    QString hit;
    // Touches on the content bubble to the GPU root, so one listener sees both cases and tells
    // them apart by the target.
    f.gpu()->addEventListener(TouchEvent::Touch,
                              [&](Event &e) { hit = e.target() == f.gpu() ? "stage" : "content"; });
    // (55, 55) is on the content but off the mask, so the touch falls through to the root.
    f.tap(QPointF(55, 55));
    QCOMPARE(hit, QString("stage"));
    f.tap(QPointF(80, 80));
    QCOMPARE(hit, QString("content"));
}

void TestRender::filterAndMaskTogether_data()
{
    addPaths();
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("scale"); // device pixels per GPU stage unit
    QTest::addColumn<bool>("maskInTree");
    QTest::addColumn<bool>("scaledContent"); // the filtered object drawn twice its size
    // Two values in each of the five columns give 32 rows.
    for (const QString path : {"scene", "renderer"})
        for (const QString filter : {"blur", "grey"})
            for (int scale : {1, 2})
                for (bool inTree : {false, true})
                    for (bool scaled : {false, true})
                        QTest::addRow("%s, %s, scale %d%s%s", qPrintable(path), qPrintable(filter), scale,
                                      inTree ? ", mask in the tree" : "", scaled ? ", scaled content" : "")
                            << path << filter << scale << inTree << scaled;
}

// The filter works on the whole subtree and the mask then cuts the result: a blur's halo shows
// inside the mask and nothing shows outside it.
void TestRender::filterAndMaskTogether()
{
    QFETCH(QString, path);
    QFETCH(QString, filter);
    QFETCH(int, scale);
    QFETCH(bool, maskInTree);
    QFETCH(bool, scaledContent);
    qxtest::StageFixture f({200, 200});
    f.stage()->setGpuStageHeight(200.0 / scale); // the GPU root is drawn `scale` times larger
    // With scale 2 the GPU stage is 100 by 100 units in a view of 200 by 200 pixels.
    QCOMPARE(f.stage()->gpuSize(), QSizeF(200.0 / scale, 200.0 / scale));
    // Red at 10..40 (GPU units) inside the content at 10, 10; the mask covers 30..50 across.
    auto *content = new Sprite;
    content->setPosition(10, 10);
    const double own = scaledContent ? 2 : 1; // the filter counts in stage units all the same
    content->setScale(own);
    // Divided by the content's own scale, the quad stays 30 units wide on the stage: 15 * 2 for
    // scaled content.
    content->addChild(new Quad(30 / own, 30 / own, Qt::red));
    f.gpu()->addChild(content);
    if (filter == "blur") {
        content->setFilter(new BlurFilter(3, 3));
    } else {
        auto *grey = new ColorMatrixFilter;
        grey->setSaturation(-1);
        content->setFilter(grey);
    }
    auto *mask = new Quad(20, 30, Qt::black);
    if (maskInTree) {
        mask->setPosition(30, 10);
        f.gpu()->addChild(mask);
    } else {
        // Outside the tree the mask takes on the content's scale, so its place and size are
        // divided by it: with scale 2, x is 10 + 10 * 2 = 30, the same as in the tree.
        mask->setPosition(20 / own, 0);
        mask->setScale(1 / own);
    }
    content->setMask(mask);
    QImage out;
    if (path == "scene") {
        out = f.render();
    } else {
        // Passing the scale as resolution gives the texture as many pixels as the scene's picture,
        // so at() serves both.
        const TexturePtr t = renderToTexture(f.gpu(), QRectF(QPointF(0, 0), f.stage()->gpuSize()), scale);
        out = QImage(t->toImage().size(), QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::white);
        QPainter(&out).drawImage(0, 0, t->toImage());
    }
    // Takes GPU units and finds the device pixel: (41.5, 25) at scale 2 is pixel (83, 50).
    auto at = [&](double x, double y) { return pixel(out, int(x * scale), int(y * scale)); };
    // 6 units inside the red's edge at 40 and 4 inside the mask's edge at 30, so the blurred red
    // is still nearly full here.
    const QColor inside = at(34, 25);
    if (filter == "blur") {
        QVERIFY2(near(inside, Qt::red, 24), qPrintable(inside.name()));
        const QColor halo = at(41.5, 25); // beyond the red, within the blur and the mask
        // Red over white keeps the red channel at 255 whatever the coverage, so green tells how
        // strong the halo is: 255 is none, 0 is solid red.
        QVERIFY2(halo.red() == 255 && halo.green() < 250 && halo.green() > 40, qPrintable(halo.name()));
        QVERIFY2(near(at(45, 25), Qt::white), qPrintable(at(45, 25).name())); // as far as 3 units reach
    } else {
        // Equal channels mean grey; pure red turns to about 255 * 0.299 = 76, well below 200.
        QVERIFY2(inside.red() == inside.green() && inside.green() == inside.blue() && inside.red() < 200,
                 qPrintable(inside.name()));
        // The grey filter does not spread, so it is already white where the blur had its halo.
        QVERIFY(near(at(42, 25), Qt::white));
    }
    QVERIFY(near(at(25, 25), Qt::white)); // red under it, but outside the mask
    QVERIFY(near(at(28.5, 25), Qt::white));
    QVERIFY(near(at(52, 25), Qt::white));
    QVERIFY(near(at(35, 8), Qt::white)); // above the mask: no halo
}

void TestRender::animatedMaskFollows()
{
    qxtest::StageFixture f({200, 100});
    auto *content = new Quad(200, 100, Qt::red);
    f.gpu()->addChild(content);
    auto *maskHolder = new Sprite; // the mask is a container whose child moves
    auto *moving = new Quad(20, 20, Qt::black);
    maskHolder->addChild(moving);
    content->setMask(maskHolder);
    // Drawn with the mask in its first place, so there is an earlier picture that could wrongly be
    // kept.
    QVERIFY(near(pixel(f.render(), 10, 10), Qt::red));
    QVERIFY(near(pixel(f.render(), 110, 10), Qt::white));
    // Nothing changes on the content or the mask object itself; the change is one level down, in
    // the mask's child.
    moving->setX(100);
    const QImage after = f.render();
    QVERIFY(near(pixel(after, 10, 10), Qt::white));
    QVERIFY(near(pixel(after, 110, 10), Qt::red));
}

// A mask of opaque axis-aligned rectangles clips by a region; anything else keeps the drawn layer.
void TestRender::maskRegionKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("rects"); // -1: no region
    QTest::newRow("two opaque squares in a container") << 0 << 2;
    QTest::newRow("a square scaled to nothing adds nothing") << 1 << 1;
    QTest::newRow("a see-through square") << 2 << -1;
    QTest::newRow("a turned square") << 3 << -1;
    QTest::newRow("a filtered container") << 4 << -1;
}

void TestRender::maskRegionKinds()
{
    QFETCH(int, kind);
    Sprite mask;
    auto *a = new Quad(20, 20, Qt::black);
    auto *b = new Quad(20, 20, kind == 2 ? QColor(0, 0, 0, 128) : QColor(Qt::black));
    b->setPosition(40, 0);
    mask.addChild(a);
    mask.addChild(b);
    if (kind == 1)
        b->setScale(0);
    if (kind == 3)
        b->setRotation(0.3);
    if (kind == 4)
        mask.setFilter(new BlurFilter(2, 2));
    // At twice the size the squares cover 0..40 and 80..120 of the device, so (10, 10) probes the
    // first and (90, 10) the second.
    const std::optional<QRegion> region = Renderer::maskRegion(&mask, QTransform::fromScale(2, 2));
    QFETCH(int, rects);
    // No value means the mask cannot be expressed as a region, which is not the same as an empty
    // region.
    QCOMPARE(region.has_value(), rects >= 0);
    if (region) {
        QCOMPARE(int(region->rectCount()), rects);
        QVERIFY(region->contains(QPoint(10, 10)));
        QCOMPARE(region->contains(QPoint(90, 10)), rects == 2);
    }
}

// The content's picture is kept while only the mask moves, and drawn again when the content changes.
void TestRender::regionMaskedContentChangeRedraws()
{
    qxtest::StageFixture f({200, 100});
    auto *content = new Sprite;
    auto *face = new Quad(200, 100, Qt::red);
    content->addChild(face);
    f.gpu()->addChild(content);
    auto *tiles = new Sprite;
    // An opaque, upright square, so the mask qualifies for clipping by a region.
    auto *tile = new Quad(50, 50, Qt::black);
    tiles->addChild(tile);
    content->setMask(tiles);
    QVERIFY(near(pixel(f.render(), 10, 10), Qt::red));
    // First the content changes under a mask at rest, then the mask moves over unchanged content;
    // a stale picture of either would show at (10, 10).
    face->setColor(Qt::blue);
    QVERIFY(near(pixel(f.render(), 10, 10), Qt::blue));
    tile->setX(100);
    const QImage moved = f.render();
    QVERIFY(near(pixel(moved, 10, 10), Qt::white));
    QVERIFY(near(pixel(moved, 110, 10), Qt::blue));
    // A mask with nothing left in it hides the content completely; an empty region must not be
    // taken for no mask.
    tile->setScale(0);
    QVERIFY(near(pixel(f.render(), 110, 10), Qt::white));
}

void TestRender::blurSpreads_data()
{
    addPaths();
    QTest::newRow("scene") << "scene";
    QTest::newRow("renderer") << "renderer";
}

void TestRender::blurSpreads()
{
    QFETCH(QString, path);
    qxtest::StageFixture f({200, 200});
    auto *q = new Quad(40, 40, Qt::black);
    q->setPosition(80, 80);
    q->setFilter(new BlurFilter(12, 0)); // horizontal only
    f.gpu()->addChild(q);
    const QImage out = draw(f, path);
    // The quad spans 80..120 both ways. Some black has to reach out to x 75 and some white in to x
    // 81, while x 100 is 20 px from either side.
    const int outside = pixel(out, 75, 100).red(); // 5 px left of the edge
    const int edge = pixel(out, 81, 100).red();    // just inside
    const int middle = pixel(out, 100, 100).red(); // the middle stays dark
    QVERIFY2(outside < 250, qPrintable(QString::number(outside)));
    QVERIFY(edge > 10);
    QVERIFY(middle < 10);
    QVERIFY(near(pixel(out, 100, 75), Qt::white)); // nothing spreads vertically
}

void TestRender::greyFilter_data()
{
    addPaths();
    QTest::newRow("scene") << "scene";
    QTest::newRow("renderer") << "renderer";
}

void TestRender::greyFilter()
{
    QFETCH(QString, path);
    qxtest::StageFixture f({100, 100});
    auto *q = new Quad(50, 50, QColor(200, 40, 40));
    auto *grey = new ColorMatrixFilter;
    grey->setSaturation(-1);
    q->setFilter(grey);
    f.gpu()->addChild(q);
    const QColor c = pixel(draw(f, path), 25, 25);
    QVERIFY(std::abs(c.red() - c.green()) <= 1 && std::abs(c.green() - c.blue()) <= 1);
    // The weighted sum is 59.8 + 23.48 + 4.56 = 87.84, so red should come out near 88.
    QVERIFY(std::abs(c.red() - qRound(200 * 0.299 + 40 * 0.587 + 40 * 0.114)) <= 2);
    // Off again: the colour comes back.
    q->setFilter(nullptr);
    QVERIFY(near(pixel(draw(f, path), 25, 25), QColor(200, 40, 40)));
    // A filtered object's alpha counts once, also for its children.
    auto *outer = new Sprite;
    outer->setAlpha(0.5);
    f.gpu()->addChild(outer);
    auto *holder = new Sprite;
    // Alphas multiply down the tree: 0.5 * 0.5 * 0.5 = 0.125, and 255 * 0.875 is about 223. Were
    // the holder's alpha applied a second time, the result would be near 239.
    holder->setAlpha(0.5);
    auto *black = new Quad(20, 20, Qt::black);
    black->setAlpha(0.5);
    holder->addChild(black);
    holder->setPosition(60, 60);
    auto *grey2 = new ColorMatrixFilter;
    grey2->setSaturation(-1);
    holder->setFilter(grey2);
    outer->addChild(holder);
    const QColor c2 = pixel(draw(f, path), 70, 70);
    QVERIFY2(near(c2, QColor(223, 223, 223), 3), qPrintable(c2.name())); // 1/8 black
}

void TestRender::sharedFilterChangeRedraws()
{
    qxtest::StageFixture f({200, 100});
    // There is no blur at first, so the pixel 4 px left of the quad stays white until the radius
    // changes.
    auto *shared = new BlurFilter(0, 0, f.stage());
    auto *a = new Quad(20, 20, Qt::black);
    a->setPosition(40, 40);
    auto *b = new Quad(20, 20, Qt::black);
    b->setPosition(140, 40);
    a->setFilter(shared);
    b->setFilter(shared);
    f.gpu()->addChild(a);
    f.gpu()->addChild(b);
    QVERIFY(near(pixel(f.render(), 36, 50), Qt::white));
    // One call on the filter has to refresh both quads that use it, though neither was touched.
    shared->setBlur(10, 10);
    const QImage out = f.render();
    QVERIFY(pixel(out, 36, 50).red() < 250);
    QVERIFY(pixel(out, 136, 50).red() < 250);
    // The shared filter is not the object's to delete.
    a->setFilter(nullptr);
    QVERIFY(b->filter() == shared);
}

void TestRender::filteredContentChangeRedraws()
{
    qxtest::StageFixture f({200, 100});
    auto *holder = new Sprite;
    auto *grey = new ColorMatrixFilter;
    grey->setSaturation(-1);
    // The filter is on the holder and the changes come from its child, so a change below has to
    // renew the filtered picture above it.
    holder->setFilter(grey);
    auto *q = new Quad(20, 20, Qt::red);
    holder->addChild(q);
    f.gpu()->addChild(holder);
    const QColor first = pixel(f.render(), 10, 10);
    QVERIFY(first.red() < 200 && first.red() == first.green());
    q->setX(100);
    QVERIFY(near(pixel(f.render(), 10, 10), Qt::white));
    q->setColor(Qt::blue);
    const QColor moved = pixel(f.render(), 110, 10);
    // Blue turns to a dark grey, 255 * 0.114 = 29 in each channel.
    QVERIFY(moved.blue() < 100 && moved.red() == moved.blue());
}

void TestRender::glowAndShadowDrawOutside()
{
    qxtest::StageFixture f({200, 100});
    auto *g = new Quad(20, 20, Qt::black);
    g->setPosition(40, 40);
    g->setFilter(new GlowFilter(Qt::yellow, 1.0, 8, 2));
    auto *s = new Quad(20, 20, Qt::black);
    s->setPosition(140, 40);
    s->setFilter(new DropShadowFilter(8, 0, Qt::blue, 1.0, 0, 1)); // hard shadow to the right
    f.gpu()->addChild(g);
    f.gpu()->addChild(s);
    // The shadow is the quad shifted by 8, x 148..168, and shows beside it from 160 on; (165, 50)
    // lies in that strip.
    const QImage out = f.render();
    const QColor glow = pixel(out, 37, 50);
    // Yellow over white lowers the blue channel alone, so low blue with high red and green is the
    // glow.
    QVERIFY(glow.red() > 200 && glow.green() > 200 && glow.blue() < 200);
    QVERIFY(near(pixel(out, 50, 50), Qt::black));
    QVERIFY(near(pixel(out, 165, 50), Qt::blue, 20));
    QVERIFY(near(pixel(out, 137, 50), Qt::white));
}

void TestRender::colorMatrixMath_data()
{
    QTest::addColumn<QString>("adjust");
    QTest::addColumn<QColor>("in");
    QTest::addColumn<QColor>("out");
    QTest::newRow("identity") << "none" << QColor(10, 20, 30) << QColor(10, 20, 30);
    QTest::newRow("brightness +1 is white") << "brightness" << QColor(10, 20, 30) << QColor(255, 255, 255);
    QTest::newRow("grey keeps grey") << "grey" << QColor(100, 100, 100) << QColor(100, 100, 100);
    // White has full luminance and so becomes the tint itself.
    QTest::newRow("full tint is the tint by luminance")
        << "tint" << QColor(255, 255, 255) << QColor(255, 0, 0);
    QTest::newRow("half-turn hue keeps grey") << "hue" << QColor(90, 90, 90) << QColor(90, 90, 90);
    QTest::newRow("explicit matrix swaps red and blue")
        << "swap" << QColor(200, 10, 50) << QColor(50, 10, 200);
}

void TestRender::colorMatrixMath()
{
    QFETCH(QString, adjust);
    QFETCH(QColor, in);
    QFETCH(QColor, out);
    // The "none" row matches no branch and leaves the matrix at identity. In the swap matrix each
    // run of five numbers makes one output channel: 0, 0, 1, 0, 0 takes red from blue.
    ColorMatrixFilter f;
    if (adjust == "brightness")
        f.setBrightness(1);
    else if (adjust == "grey")
        f.setSaturation(-1);
    else if (adjust == "tint")
        f.setTint(Qt::red, 1);
    else if (adjust == "hue")
        f.setHue(1);
    else if (adjust == "swap")
        f.setBaseMatrix({0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0});
    // Applied to one colour without drawing, so a failure here points at the matrix and not at the
    // renderer.
    const QColor got = QColor::fromRgba(ColorMatrixFilter::transform(f.matrix(), in.rgba()));
    QVERIFY2(near(got, out, 1), qPrintable(got.name()));
}

void TestRender::renderToImage()
{
    qxtest::StageFixture f({200, 100});
    auto *s = new Sprite;
    s->setPosition(10, 10);
    s->addChild(new Quad(30, 30, Qt::red));
    auto *blue = new Quad(30, 30, Qt::blue);
    blue->setX(30);
    s->addChild(blue);
    f.gpu()->addChild(s);
    // Qualified because this slot has the same name and would be found first. The QPointer turns
    // null if the image is deleted.
    QPointer<Image> copy = engine::display::renderToImage(s);
    QVERIFY(copy);
    QCOMPARE(copy->x(), 10.0);
    QCOMPARE(copy->width(), 60.0);
    // At (100, 50) the copy shows red from x 100 to 130 and blue from 130 to 160.
    copy->setPosition(100, 50);
    f.gpu()->addChild(copy);
    const QImage out = f.render();
    QVERIFY(near(pixel(out, 115, 65), Qt::red));
    QVERIFY(near(pixel(out, 145, 65), Qt::blue));
    // The image owns its texture and releases it.
    TexturePtr t = copy->texture();
    // t keeps hold of the texture beyond the image's dispose(), so that it can still be asked
    // about its state.
    copy->dispose();
    QVERIFY(t->isDisposed());
    // At resolution 2 the texture has twice the pixels and the same size in units.
    TexturePtr sharp = renderToTexture(s, {}, 2.0);
    // 60 by 30 units at two pixels each way make 120 by 60 pixels.
    QCOMPARE(sharp->page().size(), QSize(120, 60));
    QCOMPARE(sharp->size(), QSizeF(60, 30));
}

void TestRender::nineSliceKeepsCorners()
{
    QImage src(30, 30, QImage::Format_ARGB32_Premultiplied);
    src.fill(Qt::white);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            src.setPixel(x, y, qRgb(255, 0, 0)); // a red top-left corner
    qxtest::StageFixture f({200, 200});
    auto *panel = new Scale9Image(Texture::fromImage(src), QRectF(10, 10, 10, 10));
    panel->setSize(150, 100);
    f.gpu()->addChild(panel);
    // Resizing lays the slices out anew and leaves the scale at 1.
    QCOMPARE(panel->scaleX(), 1.0);
    const QImage out = f.render();
    // Stretched as a whole, 5 times across and over 3 times down, the red corner would cover (12,
    // 12) too.
    QVERIFY(near(pixel(out, 5, 5), Qt::red));
    QVERIFY(near(pixel(out, 12, 12), Qt::white)); // the corner did not stretch
    QVERIFY(near(pixel(out, 140, 90), Qt::white));
    QCOMPARE(panel->bounds(nullptr), QRectF(0, 0, 150, 100));
}

void TestRender::nineSliceHasNoSeamsWhenScaled_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("x");
    QTest::newRow("a popup at UI scale") << 0.6667 << 20.3;
    QTest::newRow("a skin fitted to a phone") << 0.5625 << 7.7;
    QTest::newRow("enlarged") << 1.37 << 3.5;
}

// Slices meet on whole device pixels: where two of them join, the background never shows through.
void TestRender::nineSliceHasNoSeamsWhenScaled()
{
    QFETCH(double, scale);
    QFETCH(double, x);
    QImage src(30, 30, QImage::Format_ARGB32_Premultiplied);
    src.fill(Qt::white);
    qxtest::StageFixture f({400, 200});
    // Black behind a white panel, so a gap between slices shows as a dark pixel.
    f.stage()->setBackgroundColor(Qt::black);
    auto *panel = new Scale9Image(Texture::fromImage(src), QRectF(10, 10, 10, 10));
    // Fractional sizes and places put the joins between pixels: in the first row the left one
    // falls at 20.3 + 10 * 0.6667 = 26.97.
    panel->setSize(233.3, 120.7);
    panel->setScale(scale);
    panel->setPosition(x, x);
    f.gpu()->addChild(panel);
    const QImage out = f.render();
    const QRectF box = panel->bounds(nullptr);
    // The middle row and the middle column each cross two joins.
    const int row = int(box.center().y()), column = int(box.center().x());
    // The outermost pixels may be partly covered and are left out: a box from 20.3 to 175.8 is
    // checked from 22 to 173.
    for (int px = int(std::ceil(box.left())) + 1; px < int(box.right()) - 1; ++px)
        QVERIFY2(near(pixel(out, px, row), Qt::white), qPrintable(QStringLiteral("a seam at x %1").arg(px)));
    for (int py = int(std::ceil(box.top())) + 1; py < int(box.bottom()) - 1; ++py)
        QVERIFY2(near(pixel(out, column, py), Qt::white),
                 qPrintable(QStringLiteral("a seam at y %1").arg(py)));
}

void TestRender::gpuStageSize_data()
{
    QTest::addColumn<QSizeF>("view");
    QTest::addColumn<double>("fullScreenHeight");
    QTest::addColumn<QSizeF>("stage");
    // Height 0 sets no size of its own: the GPU stage is as large as the view.
    QTest::newRow("desktop: the view") << QSizeF(1280, 720) << 0.0 << QSizeF(1280, 720);
    QTest::newRow("same proportions") << QSizeF(1280, 720) << 1080.0 << QSizeF(1920, 1080);
    // 1000 * 800 / 600 = 1333.3, cut to 1333.
    QTest::newRow("whole part of the width") << QSizeF(1000, 600) << 800.0 << QSizeF(1333, 800);
}

void TestRender::gpuStageSize()
{
    QFETCH(QSizeF, view);
    QFETCH(double, fullScreenHeight);
    QFETCH(QSizeF, stage);
    QCOMPARE(Stage::gpuStageSize(view, fullScreenHeight), stage);
    qxtest::StageFixture f(view.toSize());
    f.stage()->setGpuStageHeight(fullScreenHeight);
    QCOMPARE(f.stage()->gpuSize(), stage);
    // A quad filling the GPU stage fills the view.
    auto *q = new Quad(stage.width(), stage.height(), Qt::red);
    f.gpu()->addChild(q);
    const QImage out = f.render();
    // Two pixels in from the far corner leave room for rounding at the edge.
    QVERIFY(near(pixel(out, int(view.width()) - 2, int(view.height()) - 2), Qt::red));
    const QPointF c = f.centreOf(q);
    QVERIFY(std::abs(c.x() - view.width() / 2) < 1 && std::abs(c.y() - view.height() / 2) < 1);
}

// A wide blur works on a smaller copy and draws again only what changed: the picture is the one a
// full redraw gives, frame after frame.
void TestRender::blurredLayerRedrawsWhatChanged_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("a child moves") << 0;
    QTest::newRow("a child changes colour") << 1;
    QTest::newRow("a child is taken away") << 2;
    QTest::newRow("a child is added") << 3;
    QTest::newRow("a child hides") << 4;
    QTest::newRow("many children move") << 5;
    QTest::newRow("a nested group moves") << 6;
    QTest::newRow("the layer's parent fades") << 7;
}
void TestRender::blurredLayerRedrawsWhatChanged()
{
    QFETCH(int, change);
    qxtest::StageFixture f({320, 200});
    auto *holder = new Sprite;
    f.gpu()->addChild(holder);
    auto *layer = new Sprite;
    holder->addChild(layer);
    QList<Quad *> quads;
    for (int i = 0; i < 20; ++i) {
        auto *q = new Quad(30 + i % 3 * 10, 24, QColor::fromHsv(i * 17 % 360, 200, 220));
        // Five columns 60 apart and four rows 45 apart: at most 50 by 24 in size, the quads start
        // without overlapping. quads[7], which several cases change, is at (130, 55).
        q->setPosition(10 + (i % 5) * 60, 10 + (i / 5) * 45);
        layer->addChild(q);
        quads << q;
    }
    auto *group = new Sprite;
    // The group lies over the third row of quads, so moving it uncovers parts of what is below.
    group->setPosition(100, 100);
    layer->addChild(group);
    for (int i = 0; i < 2; ++i) {
        auto *q = new Quad(20, 20, i ? Qt::black : Qt::darkGreen);
        q->setPosition(i * 25, i * 5);
        group->addChild(q);
    }
    layer->setFilter(new BlurFilter(8, 8));
    // Gives the filter an earlier picture to build on; otherwise the first changed frame would be
    // drawn in full anyway.
    f.render();
    for (int frame = 1; frame <= 4; ++frame) {
        switch (change) {
        case 0:
            quads[7]->setPosition(quads[7]->x() + 3, quads[7]->y() + frame);
            break;
        case 1:
            quads[7]->setColor(QColor::fromHsv(frame * 60, 255, 255));
            break;
        case 2:
            // Done once, so the frames after it draw an unchanged layer.
            if (frame == 2)
                layer->removeChild(quads[7], true);
            break;
        case 3:
            if (frame == 2) {
                auto *q = new Quad(50, 50, Qt::black);
                q->setPosition(150, 80);
                layer->addChild(q);
            }
            break;
        case 4:
            // Hidden in frames 1 and 3 and shown in 2 and 4, so the last picture must have the
            // quad back.
            quads[7]->setVisible(frame % 2 == 0);
            break;
        case 5:
            for (Quad *q : quads)
                q->setX(q->x() + 1);
            break;
        case 6:
            // Steps of half a unit also try places between whole pixels.
            group->setPosition(group->x() - 7, group->y() + 0.5);
            break;
        case 7:
            quads[7]->setX(quads[7]->x() + 1);
            // The parent's alpha goes 0.8, 0.6, 0.4, 0.2 while a child inside the layer moves, so
            // both kinds of change meet in one frame.
            holder->setAlpha(1.0 - frame * 0.2);
            break;
        }
        f.render();
    }
    const QImage partly = f.render();
    layer->setFilter(new BlurFilter(8, 8)); // drawn again in full
    const QImage whole = f.render();
    // Compared for equality, with no tolerance: a stale strip or an error built up over the four
    // frames fails it.
    QCOMPARE(partly, whole);
}

/*
 * Checks the display tree through its public calls: child order and ownership, sizes and bounds,
 * hit tests, textures, events and teardown. The table-driven tests fetch their row by column name,
 * build a small tree and compare what its getters report. Tests that need a stage take
 * StageFixture, and those about animation move time by explicit steps, so their results don't hang
 * on real time. A child added to a container belongs to it, while one taken out again belongs to
 * the test, which has to delete it.
 */
#include "tst_tree.h"

#include "Helpers.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/display/BlurFilter.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Scale9Image.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "support/StageFixture.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTest>

#include <cmath>

using namespace engine::display;

namespace {
// Compares position and size apart, each to within 1e-6, because rotation and scaling leave
// rounding errors: the cosine of M_PI / 2 is about 6e-17 and not zero. A NaN in either rectangle
// makes a comparison false, so it counts as a mismatch.
bool nearRect(const QRectF &a, const QRectF &b)
{
    const double e = 1e-6;
    return std::abs(a.x() - b.x()) < e && std::abs(a.y() - b.y()) < e &&
           std::abs(a.width() - b.width()) < e && std::abs(a.height() - b.height()) < e;
}
} // namespace

void TestTree::childByNameAndPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("found"); // the found object's name, empty for none
    QTest::newRow("direct child") << "a"
                                  << "a";
    QTest::newRow("two levels") << "a.b"
                                << "b";
    QTest::newRow("three levels") << "a.b.c"
                                  << "c";
    QTest::newRow("second of two siblings") << "a.b2"
                                            << "b2";
    QTest::newRow("missing at the end") << "a.x"
                                        << "";
    // A name without a dot is looked up among the direct children only. b sits under a, so it is
    // reached as "a.b" and not from the root by its bare name.
    QTest::newRow("grandchild is no child") << "b"
                                            << "";
    QTest::newRow("through a leaf") << "a.b.c.d"
                                    << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestTree::childByNameAndPath()
{
    QFETCH(QString, path);
    QFETCH(QString, found);
    Sprite root;
    auto *a = new Sprite;
    a->setName("a");
    auto *b = new Sprite;
    b->setName("b");
    auto *b2 = new Sprite;
    b2->setName("b2");
    auto *c = new Quad(10, 10);
    c->setName("c");
    root.addChild(a);
    a->addChild(b);
    a->addChild(b2);
    b->addChild(c);
    DisplayObject *o = root.getChildByName(path);
    // A null QString compares equal to an empty one, so a failed lookup matches the rows whose
    // found column is empty.
    QCOMPARE(o ? o->name() : QString(), found);
}

void TestTree::childOrder()
{
    Sprite root;
    auto *a = root.addChild(new Quad(1, 1));
    auto *b = root.addChild(new Quad(1, 1));
    // Inserting at index 0 pushes the others up, so the order is now c, a, b. Index -1 counts from
    // the end and gives b.
    auto *c = root.addChildAt(new Quad(1, 1), 0);
    QCOMPARE(root.numChildren(), 3);
    QCOMPARE(root.getChildAt(0), c);
    QCOMPARE(root.getChildAt(-1), b);
    // The index is the one the child has after the move: c goes from 0 to 2 and the order becomes
    // a, b, c.
    root.setChildIndex(c, 2);
    QCOMPARE(root.getChildIndex(c), 2);
    QCOMPARE(root.getChildAt(0), a);
    // The scene stacks the items in the same order.
    QVERIFY(a->graphicsItem()->zValue() < b->graphicsItem()->zValue());
    QVERIFY(b->graphicsItem()->zValue() < c->graphicsItem()->zValue());
    // Adding an existing child again moves it to the top.
    root.addChild(a);
    QCOMPARE(root.getChildAt(2), a);
    QCOMPARE(root.numChildren(), 3);
    QVERIFY(root.contains(a));
    // A container counts as containing itself, so code that asks whether a target lies inside a
    // container also gets true for the container.
    QVERIFY(root.contains(&root));
    Quad stranger(1, 1);
    QVERIFY(!root.contains(&stranger));
    QCOMPARE(root.getChildAt(5), nullptr);
}

void TestTree::containerRefusesItsAncestor()
{
    Sprite root;
    auto *child = new Sprite;
    root.addChild(child);
    // root already owns child and lives on the stack. If child took it in, each would own the
    // other, and destroying root would come round to deleting a stack object. The refusal leaves
    // both sides as they were.
    child->addChild(&root); // would make a cycle
    QCOMPARE(child->numChildren(), 0);
    QCOMPARE(root.parentSprite(), nullptr);
}

void TestTree::widthSetterRescales_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("newWidth");
    QTest::addColumn<double>("scaleX");
    QTest::addColumn<double>("width");
    // A 100 × 50 object of each kind.
    QTest::newRow("quad") << "quad" << 300.0 << 3.0 << 300.0;
    QTest::newRow("image") << "image" << 50.0 << 0.5 << 50.0;
    QTest::newRow("sprite with children") << "sprite" << 200.0 << 2.0 << 200.0;
    // The quad starts at scale 4 and is thus 400 wide. Setting 100 has to bring the scale back to
    // 1, as the new scale is measured against the unscaled width of 100.
    QTest::newRow("scaled quad keeps proportion of its base") << "scaledQuad" << 100.0 << 1.0 << 100.0;
    // Text fields and nine-slice images take the new width as their own box and keep scale 1, so
    // that glyphs and borders are not stretched. The kinds above turn the width into a scale
    // instead.
    QTest::newRow("text field sets its box") << "text" << 240.0 << 1.0 << 240.0;
    QTest::newRow("nine-slice sets its box") << "scale9" << 260.0 << 1.0 << 260.0;
}

void TestTree::widthSetterRescales()
{
    QFETCH(QString, kind);
    QFETCH(double, newWidth);
    QFETCH(double, scaleX);
    QFETCH(double, width);
    std::unique_ptr<DisplayObject> o;
    if (kind == "quad") {
        o = std::make_unique<Quad>(100, 50);
    } else if (kind == "image") {
        o = std::make_unique<Image>(solidTexture(100, 50, Qt::red));
    } else if (kind == "sprite") {
        auto s = std::make_unique<Sprite>();
        s->addChild(new Quad(60, 50));
        // The two quads overlap, covering 0 to 60 and 40 to 100. The sprite's width is that of
        // their union, 100, and not the sum of 120, so a new width of 200 gives scale 2.
        s->addChild(new Quad(60, 50))->setX(40);
        o = std::move(s);
    } else if (kind == "scaledQuad") {
        o = std::make_unique<Quad>(100, 50);
        o->setScaleX(4);
    } else if (kind == "text") {
        o = std::make_unique<TextField>(100, 50, "abc");
    } else {
        o = std::make_unique<Scale9Image>(solidTexture(100, 50, Qt::red), QRectF(10, 10, 80, 30));
    }
    o->setWidth(newWidth);
    QCOMPARE(o->scaleX(), scaleX);
    QVERIFY(std::abs(o->width() - width) < 1e-6);
    // Setting the width leaves the vertical scale alone; a caller who wants to keep the
    // proportions must copy the scale over, as coverFit does.
    QCOMPARE(o->scaleY(), 1.0);
}

void TestTree::boundsAfterTransform_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("scaleX");
    QTest::addColumn<double>("scaleY");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<double>("pivotX");
    QTest::addColumn<double>("pivotY");
    QTest::addColumn<QRectF>("bounds");
    // A 100 × 50 quad, bounds in its parent's space.
    QTest::newRow("moved") << 10.0 << 20.0 << 1.0 << 1.0 << 0.0 << 0.0 << 0.0 << QRectF(10, 20, 100, 50);
    QTest::newRow("scaled") << 10.0 << 20.0 << 2.0 << 1.0 << 0.0 << 0.0 << 0.0 << QRectF(10, 20, 200, 50);
    // A negative scale runs the quad from 0 to -100. The bounds are normalised, so the left edge
    // moves to -100 and the width stays positive.
    QTest::newRow("flipped") << 0.0 << 0.0 << -1.0 << 1.0 << 0.0 << 0.0 << 0.0 << QRectF(-100, 0, 100, 50);
    // The position says where the pivot lands, not the top left corner: 100 - 50 = 50 and 100 - 25
    // = 75.
    QTest::newRow("pivot at the middle")
        << 100.0 << 100.0 << 1.0 << 1.0 << 0.0 << 50.0 << 25.0 << QRectF(50, 75, 100, 50);
    // The pivot is given in unscaled units and is scaled along with the object: 100 - 2 × 50 = 0
    // and 100 - 2 × 25 = 50.
    QTest::newRow("pivot and scale") << 100.0 << 100.0 << 2.0 << 2.0 << 0.0 << 50.0 << 25.0
                                     << QRectF(0, 50, 200, 100);
    // With y pointing down, a positive quarter turn sends (x, y) to (-y, x). The 50 units of
    // height then reach from x = -50 to 0, and the 100 units of width go down from y = 0.
    QTest::newRow("quarter turn") << 0.0 << 0.0 << 1.0 << 1.0 << M_PI / 2 << 0.0 << 0.0
                                  << QRectF(-50, 0, 50, 100);
    // Seen from the pivot the corners lie at ±50 and ±25. The turn swaps these to ±25 and ±50,
    // which round (100, 100) gives 75 to 125 across and 50 to 150 down.
    QTest::newRow("quarter turn round the pivot")
        << 100.0 << 100.0 << 1.0 << 1.0 << M_PI / 2 << 50.0 << 25.0 << QRectF(75, 50, 50, 100);
}

void TestTree::boundsAfterTransform()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, scaleX);
    QFETCH(double, scaleY);
    QFETCH(double, rotation);
    QFETCH(double, pivotX);
    QFETCH(double, pivotY);
    QFETCH(QRectF, bounds);
    Sprite parent;
    auto *q = new Quad(100, 50);
    parent.addChild(q);
    q->setPosition(x, y);
    q->setScaleX(scaleX);
    q->setScaleY(scaleY);
    q->setRotation(rotation);
    q->setPivotX(pivotX);
    q->setPivotY(pivotY);
    QVERIFY2(nearRect(q->bounds(&parent), bounds), qPrintable(QString("got %1,%2 %3x%4")
                                                                  .arg(q->bounds(&parent).x())
                                                                  .arg(q->bounds(&parent).y())
                                                                  .arg(q->bounds(&parent).width())
                                                                  .arg(q->bounds(&parent).height())));
    // width() and height() report the extent in the parent's space after rotation, so a 100 × 50
    // quad turned by a quarter is 50 wide and 100 high.
    QVERIFY(std::abs(q->width() - bounds.width()) < 1e-6);
    QVERIFY(std::abs(q->height() - bounds.height()) < 1e-6);
    // In its own space none of the object's transform applies, whatever the row has set.
    QVERIFY(nearRect(q->bounds(q), QRectF(0, 0, 100, 50)));
}

void TestTree::boundsInOtherSpaces()
{
    qxtest::StageFixture f({400, 300});
    auto *outer = new Sprite;
    outer->setScale(2);
    outer->setPosition(5, 5);
    f.gpu()->addChild(outer);
    auto *q = new Quad(100, 50);
    q->setPosition(10, 10);
    outer->addChild(q);
    auto *other = new Sprite;
    other->setPosition(100, 0);
    f.gpu()->addChild(other);
    // A null space means the stage's own coordinates. The quad's corner goes through the outer
    // sprite: 5 + 2 × 10 = 25, and its size doubles to 200 × 100.
    QVERIFY(nearRect(q->bounds(nullptr), QRectF(25, 25, 200, 100)));
    QVERIFY(nearRect(q->bounds(outer), QRectF(10, 10, 100, 50)));
    // Siblings' spaces are joined by way of the common ancestor. The quad's stage x of 25 is seen
    // from a sprite at 100, hence 25 - 100 = -75.
    QVERIFY(nearRect(q->bounds(other), QRectF(-75, 25, 200, 100)));
    // A container's bounds enclose its children and leave out its own origin at (5, 5), which is
    // why this equals the bounds of its one quad.
    QVERIFY(nearRect(outer->bounds(nullptr), QRectF(25, 25, 200, 100)));
    // An empty container sits at its origin.
    auto *empty = new Sprite;
    empty->setPosition(7, 8);
    f.gpu()->addChild(empty);
    QCOMPARE(empty->bounds(nullptr), QRectF(7, 8, 0, 0));
}

void TestTree::coverFit_data()
{
    QTest::addColumn<QSizeF>("object");
    QTest::addColumn<QSizeF>("fitted");
    // On a 1024 × 768 stage, centred: height to the stage, then the width if it falls short.
    QTest::newRow("wide") << QSizeF(1000, 500) << QSizeF(1536, 768);
    // Height 600 to 768 is a scale of 1.28 and gives a width of only 512. The second step sets the
    // width to 1024, a scale of 2.56, and the height grows to 1536.
    QTest::newRow("tall") << QSizeF(400, 600) << QSizeF(1024, 1536);
}

// A screen skin fitted to cover the stage, as the screens do it with the tree's own setters.
void TestTree::coverFit()
{
    QFETCH(QSizeF, object);
    QFETCH(QSizeF, fitted);
    qxtest::StageFixture f({1024, 768});
    auto *skin = new Sprite;
    skin->addChild(new Quad(object.width(), object.height()));
    f.gpu()->addChild(skin);
    const QSizeF stage = f.stage()->gpuSize();
    // The pivot has to be set before any scaling. It is in unscaled units while width() includes
    // the scale, so half the width is the middle only as long as the scale is 1.
    skin->setPivotX(skin->width() / 2);
    skin->setPivotY(skin->height() / 2);
    skin->setPosition(stage.width() / 2, stage.height() / 2);
    skin->setHeight(stage.height());
    // Setting the height changed one axis, so its scale is copied to the other to keep the
    // proportions. The branch below does the same the other way round.
    skin->setScaleX(skin->scaleY());
    if (skin->width() < stage.width()) {
        skin->setWidth(stage.width());
        skin->setScaleY(skin->scaleX());
    }
    QVERIFY(std::abs(skin->width() - fitted.width()) < 1e-6);
    QVERIFY(std::abs(skin->height() - fitted.height()) < 1e-6);
    // The pivot sits at the middle of the stage, so both rescalings grow the skin evenly round
    // that point and its centre stays put.
    const QPointF centre = skin->bounds(nullptr).center();
    QVERIFY(std::abs(centre.x() - 512) < 1e-6 && std::abs(centre.y() - 384) < 1e-6);
}

void TestTree::globalAndLocalPoints()
{
    Sprite root;
    auto *s = new Sprite;
    s->setPosition(100, 50);
    s->setScale(2);
    s->setRotation(M_PI);
    root.addChild(s);
    // The point is scaled, then turned, then moved: (10, 5) becomes (20, 10), the half turn makes
    // it (-20, -10), and adding (100, 50) gives (80, 40).
    const QPointF g = s->localToGlobal(QPointF(10, 5));
    QVERIFY(std::abs(g.x() - 80) < 1e-9 && std::abs(g.y() - 40) < 1e-9);
    const QPointF back = s->globalToLocal(g);
    QVERIFY(std::abs(back.x() - 10) < 1e-9 && std::abs(back.y() - 5) < 1e-9);
}

void TestTree::hitTestFindsTopmost()
{
    Sprite root;
    auto *below = new Quad(100, 100);
    auto *above = new Quad(50, 50);
    above->setPosition(25, 25);
    root.addChild(below);
    root.addChild(above);
    // The upper quad covers 25 to 75 on both axes, so (50, 50) lies in both quads and the one
    // added last wins.
    QCOMPARE(root.hitTest({50, 50}), above);
    QCOMPARE(root.hitTest({10, 10}), below);
    // Outside all children the answer is null and not the container itself, since a sprite has no
    // area of its own to hit.
    QCOMPARE(root.hitTest({150, 10}), nullptr);
    above->setVisible(false);
    QCOMPARE(root.hitTest({50, 50}), below);
    above->setVisible(true);
    above->setTouchable(false);
    // An untouchable object is passed over just as a hidden one is; it doesn't swallow the touch
    // that falls on it, and the search goes on to the sibling below.
    QCOMPARE(root.hitTest({50, 50}), below);
}

// With pixel hits on, an image or clip takes a touch only where it is drawn: a clear corner
// of the one on top lets the touch through to the one below.
void TestTree::pixelHitsSkipClearPixels()
{
    // An atlas page at half resolution (x1 art): a region whose left half is clear, trimmed by
    // 2 pixels on the left of its untrimmed frame.
    QImage page(40, 20, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::transparent);
    for (int y = 0; y < 10; ++y)
        for (int x = 25; x < 30; ++x)
            page.setPixel(x, y, qRgba(255, 0, 0, 255));
    const TexturePtr atlas = Texture::fromImage(page, 0.5);
    // The last rectangle is the untrimmed frame, relative to the region: its left edge lies 2
    // pixels before the region's. At scale 0.5 a pixel is 2 units, so the frame of 12 × 10 pixels
    // measures 24 × 20 units.
    const TexturePtr region = Texture::fromTexture(atlas, QRect(20, 0, 10, 10), QRect(-2, 0, 12, 10));
    QCOMPARE(region->size(), QSizeF(24, 20));
    QCOMPARE(region->alphaAt({16, 10}), 255); // page pixel 25
    QCOMPARE(region->alphaAt({12, 10}), 0);   // page pixel 23, clear
    QCOMPARE(region->alphaAt({2, 10}), 0);    // in the trimmed-away border
    QCOMPARE(region->alphaAt({30, 10}), 0);   // outside the frame

    Sprite root;
    auto *below = new Quad(40, 40);
    auto *image = new Image(region);
    auto *clip = new MovieClip({region, solidTexture(24, 20, Qt::blue)}, 10);
    // The frame origin is subtracted from the position, which puts the clip's box at (0, 20) with
    // a size of 24 × 20, right under the image. The point (12, 30) in the root is therefore (12,
    // 10) in the texture, the same clear spot as in the image.
    clip->setFrameOrigin(QPointF(12, 20));
    clip->setPosition(12, 40);
    root.addChild(below);
    root.addChild(image);
    root.addChild(clip);
    QCOMPARE(root.hitTest({12, 10}), image); // by its box
    image->setPixelHit(true);
    QCOMPARE(root.hitTest({12, 10}), below);
    QCOMPARE(root.hitTest({16, 10}), image);
    clip->setPixelHit(true);
    QCOMPARE(root.hitTest({12, 30}), below); // the clip's frame 0 is clear there
    QCOMPARE(root.hitTest({16, 30}), clip);
    clip->gotoAndStop(1);
    QCOMPARE(root.hitTest({12, 30}), clip); // frame 1 is drawn all over
    // Disposing the atlas also ends the regions cut from it, so the image loses its pixels though
    // its own texture was not touched.
    atlas->dispose();
    QCOMPARE(root.hitTest({16, 10}), below); // a disposed texture draws nothing, takes nothing
}

void TestTree::removeChildHandsBackOwnership()
{
    // A QPointer turns null when its object is deleted, which lets the test ask afterwards whether
    // the quad is still alive.
    QPointer<Quad> q = new Quad(10, 10);
    {
        Sprite root;
        root.addChild(q);
        QCOMPARE(q->parent(), &root);
        QCOMPARE(root.removeChild(q), q.data());
        QCOMPARE(q->parentSprite(), nullptr);
        QCOMPARE(q->parent(), nullptr);
    }
    QVERIFY(q); // the sprite's end did not take it along
    delete q;
    // With dispose the child goes.
    Sprite root;
    QPointer<Quad> gone = new Quad(10, 10);
    root.addChild(gone);
    root.removeChild(gone, true);
    // A disposed object is deleted by a DeferredDelete event. No event loop turns inside the test,
    // so the pending deletions are sent by hand before the pointer is looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!gone);
}

void TestTree::disposeReleasesOwnedTextures()
{
    auto owned = solidTexture(10, 10, Qt::red);
    auto shared = solidTexture(10, 10, Qt::blue);
    auto *root = new Sprite;
    auto *a = new Image(owned);
    a->setOwnsTexture(true);
    auto *b = new Image(shared);
    QPointer<Sprite> inner = new Sprite;
    root->addChild(a);
    root->addChild(inner);
    inner->addChild(b);
    // Disposing goes down the whole tree, to b inside inner as well. An image takes its texture
    // along only if it was told that it owns it, so shared textures survive the images that show
    // them.
    root->dispose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(owned->isDisposed());
    QVERIFY(!shared->isDisposed());
    QVERIFY(!inner);
}

void TestTree::disposedTextureDrawsNothing()
{
    auto page = solidTexture(20, 20, Qt::red);
    auto sub = Texture::fromTexture(page, QRect(0, 0, 10, 10));
    QCOMPARE(pixel(sub->toImage(), 5, 5), QColor(Qt::red));
    page->dispose();
    // A region draws from its page, so it counts as disposed once the page is. Asking for its
    // picture still works and gives clear pixels.
    QVERIFY(sub->isDisposed());
    QCOMPARE(pixel(sub->toImage(), 5, 5).alpha(), 0);
}

// Crosses three kinds of animated object with two ways to go, which makes six rows such as "clip
// disposed" and "steps destroyed".
void TestTree::juggledObjectsStopWhenGone_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<bool>("destroy"); // delete at once, or dispose (deleted later)
    for (const QString object : {"clip", "scroller", "steps"})
        for (bool destroy : {false, true})
            QTest::addRow("%s %s", qPrintable(object), destroy ? "destroyed" : "disposed")
                << object << destroy;
}

// No step of the juggler runs for an object that is gone, even before a disposed one is deleted:
// a playing clip, a gliding scroller, and the delayed calls, timers and tweens of a container's
// child.
void TestTree::juggledObjectsStopWhenGone()
{
    QFETCH(QString, object);
    QFETCH(bool, destroy);
    qxtest::StageFixture f({400, 400});
    // o is the object that goes away and watched the one whose property must stand still. They are
    // the same for the clip and the scroller; in the last case watched is a child of o, so the end
    // must reach downwards.
    QPointer<DisplayObject> o, watched;
    QByteArray property;
    int steps = 0;
    if (object == "clip") {
        auto *clip = new MovieClip({solidTexture(4, 4, Qt::red), solidTexture(4, 4, Qt::blue)}, 10);
        f.gpu()->addChild(clip);
        clip->play();
        // At 10 frames a second the first frame lasts 0.1 s, so 0.15 s lands in frame 1 and proves
        // that the clip runs.
        f.advance(0.15);
        QCOMPARE(clip->currentFrame(), 1);
        o = watched = clip;
        property = "currentFrame";
        o->addEventListener(MovieClip::Complete, [&](Event &) { ++steps; });
        // Without looping the clip would reach its end and send Complete in the time that follows,
        // so a clip still being stepped would show up in the counter.
        clip->setLoop(false);
    } else if (object == "scroller") {
        auto *list = new ScrollContainer(200, 200);
        f.gpu()->addChild(list);
        list->addChild(new Quad(200, 5000));
        f.drag(QPointF(100, 150), QPointF(0, -100), 5, 0.02); // a flick
        QVERIFY(list->isScrolling());
        o = watched = list;
        property = "verticalScrollPosition";
        const double at = list->verticalScrollPosition();
        // One more step without a finger down shows that the list really glides; otherwise
        // standing still later would prove nothing.
        f.advance(1.0 / 60);
        QVERIFY(list->verticalScrollPosition() > at);
    } else {
        auto *box = new Sprite;
        auto *inner = new Quad(10, 10);
        box->addChild(inner);
        f.gpu()->addChild(box);
        f.juggler()->delayedCall(inner, 0.5, [&] { ++steps; });
        f.juggler()->repeat(box, 0.1, [&] { ++steps; });
        engine::anim::TweenOptions opts;
        opts.onComplete = [&] { ++steps; };
        engine::anim::Tweener::to(inner, 1.0, {{"x", 100.0}}, opts);
        // Long enough for the tween to have moved x, yet before the first repeat at 0.1 s, the
        // delayed call at 0.5 s and the tween's end at 1 s. The counter must still be 0 when the
        // objects go.
        f.advance(0.05);
        QVERIFY(inner->x() > 0);
        o = box;
        watched = inner;
        property = "x";
    }
    // Reading by name lets all three cases share the checks below. The name has to be a declared
    // property, as QObject gives the same invalid value each time for an unknown one.
    const QVariant before = watched->property(property);
    if (destroy)
        delete o.data();
    else
        o->dispose();
    // Two seconds run past everything that was pending, the longest being the tween of one second.
    f.advance(2);
    // A destroyed object has nothing left to compare. A disposed one may still exist here, and its
    // property must not have moved since.
    if (watched)
        QCOMPARE(watched->property(property), before);
    if (auto *list = qobject_cast<ScrollContainer *>(o.data()))
        QVERIFY(!list->isScrolling());
    QCOMPARE(steps, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!o);
    QVERIFY(!watched);
}

// Deleting the stage in the middle of everything takes all of it, and the clock runs on safely.
void TestTree::stageTeardownLeavesNothing()
{
    // The clock is declared before the juggler that uses it. Locals are destroyed in reverse
    // order, so the juggler goes first.
    engine::anim::Clock clock(engine::anim::Clock::Mode::Manual);
    engine::anim::Juggler juggler(&clock);
    // The tween below is started without naming a juggler, so a main one has to be set beforehand.
    engine::anim::Juggler::setMain(&juggler);
    auto stage = std::make_unique<Stage>(QSize(400, 300));
    QList<QPointer<QObject>> made;
    auto *clip = new MovieClip({solidTexture(4, 4, Qt::red), solidTexture(4, 4, Qt::blue)}, 10);
    stage->gpuRoot()->addChild(clip);
    clip->play();
    auto *list = new ScrollContainer(200, 200);
    list->addChild(new Quad(200, 5000));
    stage->overlayRoot()->addChild(list);
    auto *moving = new Quad(10, 10);
    stage->overlayRoot()->addChild(moving);
    engine::anim::Tweener::to(moving, 5.0, {{"x", 300.0}});
    // The lambda holds a bare pointer, which is sound only because the call is tied to the same
    // object and is dropped with it. If it ran after the stage has gone, it would write to a
    // deleted quad.
    juggler.delayedCall(moving, 1.0, [moving] { moving->setY(5); });
    auto *masked = new Sprite;
    masked->setMask(new Quad(5, 5));
    masked->setFilter(new BlurFilter(2, 2));
    stage->gpuRoot()->addChild(masked);
    stage->injectTouch(0, TouchPhase::Began, QPointF(100, 100)); // a touch still down
    // The guards are collected while everything is alive, since the mask, the filter and the roots
    // can't be reached through the stage afterwards.
    made << clip << list << moving << masked << masked->mask() << masked->filter() << stage->gpuRoot()
         << stage->overlayRoot() << static_cast<QObject *>(stage->view()) << stage->scene();
    // Half a second leaves the call, due at 1 s, and the tween of 5 s unfinished. The ten seconds
    // after the teardown then pass both of their due times.
    clock.advance(0.5);
    stage.reset();
    for (const auto &o : made)
        QVERIFY(!o);
    clock.advance(10);
    // The main juggler is a local here and must be unset before it goes out of scope, or later
    // tests would find a dangling pointer.
    engine::anim::Juggler::setMain(nullptr);
}

void TestTree::subTextureRegionAndTrim()
{
    QImage atlas(40, 20, QImage::Format_ARGB32_Premultiplied);
    atlas.fill(Qt::blue);
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x)
            atlas.setPixel(x, y, qRgb(255, 0, 0));
    auto page = Texture::fromImage(atlas, 0.5); // x1 art: 2 units per pixel
    // The red half, trimmed: it sits 4 px right and 2 px down in a 30 × 30 frame.
    auto region = Texture::fromTexture(page, QRect(20, 0, 20, 20), QRect(-4, -2, 30, 30));
    QCOMPARE(region->width(), 60.0);
    QCOMPARE(region->height(), 60.0);
    QCOMPARE(region->trimmedRect(), QRectF(8, 4, 40, 40));
    const QImage img = region->toImage(); // in texture pixels: 30 × 30
    QCOMPARE(img.size(), QSize(30, 30));
    // Pixel (1, 1) lies in the trimmed border, which is filled in clear. The red starts at (4, 2),
    // so (10, 10) is inside it.
    QCOMPARE(pixel(img, 1, 1).alpha(), 0);
    QCOMPARE(pixel(img, 10, 10), QColor(Qt::red));
}

void TestTree::eventsWithPayload()
{
    Sprite parent;
    auto *child = new Sprite;
    parent.addChild(child);
    QVariant got;
    DisplayObject *target = nullptr;
    int parentSaw = 0;
    child->addEventListener("changeMode", [&](Event &e) {
        got = e.data();
        target = e.target();
    });
    parent.addEventListener("changeMode", [&](Event &) { ++parentSaw; });
    child->dispatchEventWith("changeMode", QVariantMap{{"model", "menu"}});
    QCOMPARE(got.toMap().value("model").toString(), QString("menu"));
    QCOMPARE(target, child);
    QCOMPARE(parentSaw, 0); // does not bubble unless asked
    child->dispatchEventWith("changeMode", {}, true);
    QCOMPARE(parentSaw, 1);
}

// Every object of a subtree hears when the subtree joins or leaves a stage, once per move.
void TestTree::stageArrivalAndDeparture()
{
    qxtest::StageFixture f({200, 200});
    auto *screen = new Sprite;
    auto *panel = new Sprite;
    auto *leaf = new Quad(4, 4);
    panel->addChild(leaf);
    screen->addChild(panel);
    QStringList heard;
    for (DisplayObject *o : {static_cast<DisplayObject *>(screen), static_cast<DisplayObject *>(panel),
                             static_cast<DisplayObject *>(leaf)}) {
        o->setName(o == screen ? "screen" : o == panel ? "panel" : "leaf");
        o->addEventListener(DisplayObject::AddedToStage, [&heard, o](Event &) { heard << "+" + o->name(); });
        o->addEventListener(DisplayObject::RemovedFromStage,
                            [&heard, o](Event &) { heard << "-" + o->name(); });
    }
    auto *off = new Sprite; // not on a stage: nothing to hear
    off->addChild(screen);
    QVERIFY(heard.isEmpty());
    f.gpu()->addChild(screen);
    // Arrival is told from the top down, a parent before its children.
    QCOMPARE(heard, (QStringList{"+screen", "+panel", "+leaf"}));
    heard.clear();
    f.gpu()->addChild(screen); // already there: moving it to the top is no arrival
    auto *inner = new Quad(2, 2);
    inner->addEventListener(DisplayObject::AddedToStage, [&](Event &) { heard << "+inner"; });
    panel->addChild(inner);
    QCOMPARE(heard, (QStringList{"+inner"}));
    heard.clear();
    panel->removeFromParent();
    // inner leaves with the panel too, but it was given a listener for arrival only and so adds
    // nothing to the list.
    QCOMPARE(heard, (QStringList{"-panel", "-leaf"}));
    heard.clear();
    screen->addChild(panel);
    screen->removeFromParent(true); // they hear it before they go
    // The first three come from the panel joining again. The rest must be sent before the disposal
    // takes effect, as a disposed object would have no listeners left to tell.
    QCOMPARE(heard, (QStringList{"+panel", "+leaf", "+inner", "-screen", "-panel", "-leaf"}));
    delete off;
}

// Listeners that change the tree as they hear: what joins meanwhile hears its arrival once,
// what a listener takes off again hears nothing more, and a child destroyed on its way out is
// not handed back.
void TestTree::stageEventsWhileListenersChangeTheTree()
{
    qxtest::StageFixture f({200, 200});
    QStringList heard;
    auto *panel = new Sprite;
    auto *badge = new Quad(2, 2);
    badge->setName("badge");
    badge->addEventListener(DisplayObject::AddedToStage, [&](Event &) { heard << "+badge"; });
    auto *leaf = new Quad(4, 4);
    panel->addChild(leaf);
    leaf->addEventListener(DisplayObject::AddedToStage, [&](Event &) { heard << "+leaf"; });
    panel->addEventListener(DisplayObject::AddedToStage, [&](Event &) {
        heard << "+panel";
        panel->addChild(badge);   // joins while the panel's arrival is told
        panel->removeChild(leaf); // leaves before its turn
    });
    f.gpu()->addChild(panel);
    // badge could be reached twice, by its own addition and by the walk over the panel's children,
    // yet it is told once. leaf was on the way in but left before its turn, so it is passed over.
    QCOMPARE(heard, (QStringList{"+panel", "+badge"}));

    QPointer<Quad> doomed = new Quad(4, 4);
    panel->addChild(doomed);
    doomed->addEventListener(DisplayObject::RemovedFromStage, [&](Event &) { delete doomed.data(); });
    // The listener deletes the quad in the middle of its removal, so the result is null. Callers
    // have to check it before using what they took out.
    QCOMPARE(panel->removeChild(doomed), nullptr);
    QVERIFY(!doomed);
    QCOMPARE(panel->numChildren(), 1);
    // The panel's listener took leaf out, so it no longer has an owner and the test deletes it.
    // The panel itself goes with the stage.
    delete leaf;
}

void TestTree::listenerContextDestroyed()
{
    Sprite s;
    int calls = 0;
    auto *context = new QObject;
    s.addEventListener("x", context, [&](Event &) { ++calls; });
    s.dispatchEventWith("x");
    delete context;
    s.dispatchEventWith("x");
    QCOMPARE(calls, 1);
    // The entry is dropped along with its context and not just skipped, so the sprite also reports
    // that nobody listens any more.
    QVERIFY(!s.hasEventListener("x"));
}

void TestTree::listenersChangeWhileDispatching_data()
{
    QTest::addColumn<QString>("firstDoes");
    QTest::addColumn<QStringList>("firstEvent");
    QTest::addColumn<QStringList>("secondEvent");
    // Listeners a and b on the child, p on the parent; the event bubbles.
    QTest::newRow("nothing") << "" << QStringList{"a", "b", "p"} << QStringList{"a", "b", "p"};
    // The second sending runs inside a's call. After a, it logs b and p without a, which has
    // removed itself; then the first event goes on with its own b and p.
    QTest::newRow("a removes itself and sends the event again")
        << "removeSelfAndResend" << QStringList{"a", "b", "p", "b", "p"} << QStringList{"b", "p"};
    QTest::newRow("a removes b: b still hears this one")
        << "removeOther" << QStringList{"a", "b", "p"} << QStringList{"a", "p"};
    QTest::newRow("a removes every listener of the child")
        << "removeAll" << QStringList{"a", "b", "p"} << QStringList{"p"};
    QTest::newRow("a adds a listener: it waits for the next event")
        << "add" << QStringList{"a", "b", "p"} << QStringList{"a", "b", "c", "p"};
    // The child still exists after dispose, so b and p hear the event to its end. The second list
    // is empty because the test doesn't send to a disposed child.
    QTest::newRow("a disposes the child") << "dispose" << QStringList{"a", "b", "p"} << QStringList{};
    QTest::newRow("a deletes the child: the parent hears it without a target")
        << "delete" << QStringList{"a", "p:no target"} << QStringList{};
}

// Listeners run from the list as it was when the event set off; the object may go meanwhile.
void TestTree::listenersChangeWhileDispatching()
{
    QFETCH(QString, firstDoes);
    QFETCH(QStringList, firstEvent);
    QFETCH(QStringList, secondEvent);
    Sprite parent;
    QPointer<Sprite> child = new Sprite;
    parent.addChild(child);
    QStringList log;
    // The ids are captured by reference, because they are known only after addEventListener has
    // returned, which is later than the lambda is made.
    ListenerId a = 0, b = 0;
    bool done = false;
    a = child->addEventListener("ping", [&](Event &) {
        log << "a";
        // The change is made during the first event only. Without this, the "add" row would hang a
        // further listener on the child with each event.
        if (done)
            return;
        done = true;
        if (firstDoes == "removeSelfAndResend") {
            child->removeEventListener("ping", a);
            child->dispatchEventWith("ping", {}, true);
        } else if (firstDoes == "removeOther") {
            child->removeEventListener("ping", b);
        } else if (firstDoes == "removeAll") {
            child->removeEventListeners();
        } else if (firstDoes == "add") {
            child->addEventListener("ping", [&](Event &) { log << "c"; });
        } else if (firstDoes == "dispose") {
            child->dispose();
        } else if (firstDoes == "delete") {
            delete child.data();
        }
    });
    b = child->addEventListener("ping", [&](Event &) { log << "b"; });
    parent.addEventListener("ping", [&](Event &e) { log << (e.target() ? "p" : "p:no target"); });
    child->dispatchEventWith("ping", {}, true);
    QCOMPARE(log, firstEvent);
    log.clear();
    // The child is null after "delete" and marked as disposed after "dispose". In both rows
    // nothing is sent and the log stays empty, as the table expects.
    if (child && !child->isDisposed())
        child->dispatchEventWith("ping", {}, true);
    QCOMPARE(log, secondEvent);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestTree::tweensDriveProperties()
{
    qxtest::StageFixture f({200, 200});
    auto *q = new Quad(100, 50);
    f.gpu()->addChild(q);
    // A number is the value to reach, while a string with a sign is a change from the present
    // value: "-0.5" takes alpha from 1 to 0.5. The width goes through the setter and so ends as a
    // scale of 2.
    engine::anim::Tweener::to(q, 1.0, {{"x", 100.0}, {"width", 200.0}, {"alpha", "-0.5"}});
    f.advance(1.1);
    QCOMPARE(q->x(), 100.0);
    QVERIFY(std::abs(q->width() - 200) < 1e-6);
    QVERIFY(std::abs(q->alpha() - 0.5) < 1e-6);
}

void TestTree::removalReachesTheRemovedOnly()
{
    // Off any stage too: a component that empties itself on removal must hear it anywhere.
    Sprite parent;
    auto *child = new Sprite;
    auto *grandChild = new Sprite;
    child->addChild(grandChild);
    parent.addChild(child);
    QStringList heard;
    child->addEventListener(DisplayObject::Removed, [&](Event &) {
        heard << QStringLiteral("child");
        // The parent link is already cut when the event is sent, so a listener can't use it to
        // find where the object was.
        QVERIFY(!child->parentSprite()); // told once it has gone
    });
    grandChild->addEventListener(DisplayObject::Removed,
                                 [&](Event &) { heard << QStringLiteral("grandChild"); });
    parent.addEventListener(DisplayObject::Removed, [&](Event &) { heard << QStringLiteral("parent"); });
    parent.removeChild(child);
    QCOMPARE(heard, QStringList{QStringLiteral("child")});
    // A listener that disposes what it hears about leaves the caller nothing to hand back.
    auto *other = new Sprite;
    parent.addChild(other);
    // The pointer is captured by value, and nothing touches it after the delete. removeChild has
    // to notice that the object went while it was telling it.
    other->addEventListener(DisplayObject::Removed, [other](Event &) { delete other; });
    QCOMPARE(parent.removeChild(other), nullptr);
    QCOMPARE(parent.numChildren(), 0);
    delete child;
}

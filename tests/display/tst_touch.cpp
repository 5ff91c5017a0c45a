/*
 * Feeds simulated presses, drags, mouse events and zooms to a stage and checks which display
 * objects hear of them, in what order, and how far containers scroll. A case builds a stage
 * fixture, adds objects to its GPU layer or to the overlay above it, and hangs on listeners that
 * write to local variables. Input then goes in through the fixture, the stage or its view, and the
 * variables are compared with the expected result. Those locals are captured by reference or
 * pointer, so they must outlive the input. Scroll cases also advance time, so that a glide has
 * ended before the final position is read.
 */
#include "tst_touch.h"

#include "Helpers.h"

#include "engine/display/Button.h"
#include "engine/display/Quad.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/ZoomEvent.h"
#include "support/StageFixture.h"

#include <QGraphicsView>
#include <QTest>
#include <QWheelEvent>

using namespace engine::display;

namespace {

// The texts are part of the expected logs, such as "leaf:began", so changing one means changing
// the rows that compare against it.
QString phaseName(TouchPhase p)
{
    switch (p) {
    case TouchPhase::Began:
        return "began";
    case TouchPhase::Moved:
        return "moved";
    case TouchPhase::Ended:
        return "ended";
    case TouchPhase::Cancelled:
        return "cancelled";
    }
    return {};
}

// Records "name:phase" of every touch event an object receives.
void record(DisplayObject *o, QStringList *log, const QString &stopAt = {})
{
    // The name is read when the event arrives, not when the listener is added. An entry is written
    // before propagation stops, so the stopping object is the last one in the log. With the
    // default empty stopAt, an object without a name would match it and stop the event, so give
    // objects a name before input reaches them.
    o->addEventListener(TouchEvent::Touch, [o, log, stopAt](Event &e) {
        auto &t = static_cast<TouchEvent &>(e);
        log->append(o->name() + ":" + phaseName(t.phase()));
        if (o->name() == stopAt)
            e.stopPropagation();
    });
}

// root > outer > inner > leaf (a 100 × 100 quad at 50, 50).
struct Tree
{
    // Tree keeps plain pointers and deletes nothing; the objects hang in the display tree under
    // root. Neither sprite is moved, so the leaf covers 50 to 150 on both axes in root's
    // coordinates too.
    explicit Tree(Sprite *root)
    {
        outer = new Sprite;
        outer->setName("outer");
        inner = new Sprite;
        inner->setName("inner");
        leaf = new Quad(100, 100, Qt::red);
        leaf->setName("leaf");
        leaf->setPosition(50, 50);
        root->addChild(outer);
        outer->addChild(inner);
        inner->addChild(leaf);
    }
    Sprite *outer, *inner;
    Quad *leaf;
};

// A container with a drawing of its own (a 200 × 200 face), as overlay symbols have.
class Card : public Sprite
{
public:
    // This rectangle gives the container a surface that can be hit where no child lies, which a
    // plain Sprite in these tests does not have.
    QRectF contentRect() const override { return {0, 0, 200, 200}; }
};

} // namespace

void TestTouch::bubblesFromTargetToRoot_data()
{
    QTest::addColumn<QString>("stopAt");
    QTest::addColumn<QStringList>("began");
    // The expected lists run from the target up to the root of the GPU layer, and a stopped event
    // still includes the object that stopped it.
    QTest::newRow("no stop") << ""
                             << QStringList{"leaf:began", "inner:began", "outer:began", "gpuRoot:began"};
    QTest::newRow("stopped at the target") << "leaf" << QStringList{"leaf:began"};
    QTest::newRow("stopped half way") << "inner" << QStringList{"leaf:began", "inner:began"};
}

void TestTouch::bubblesFromTargetToRoot()
{
    QFETCH(QString, stopAt);
    QFETCH(QStringList, began);
    qxtest::StageFixture f({400, 300});
    Tree t(f.gpu());
    QStringList log;
    DisplayObject *target = nullptr;
    for (DisplayObject *o : {static_cast<DisplayObject *>(t.leaf), static_cast<DisplayObject *>(t.inner),
                             static_cast<DisplayObject *>(t.outer), static_cast<DisplayObject *>(f.gpu())})
        record(o, &log, stopAt);
    // The root listens a second time to note the target, which stays the leaf although the event
    // has bubbled up to the root.
    f.gpu()->addEventListener(TouchEvent::Touch, [&](Event &e) { target = e.target(); });
    f.press(QPointF(60, 60));
    QCOMPARE(log, began);
    // When a listener on the way stops the event, the root's listener never runs and target stays
    // null, so it is checked only in the row without a stop.
    if (stopAt.isEmpty())
        QCOMPARE(target, t.leaf);
    // Clearing leaves only the release in the log; its first entry must again come from the
    // target.
    log.clear();
    f.release(QPointF(60, 60));
    QCOMPARE(log.first(), QString("leaf:ended"));
}

void TestTouch::untouchableBlocksChildren_data()
{
    QTest::addColumn<QString>("untouchable");
    QTest::addColumn<QString>("target");
    QTest::newRow("all touchable") << ""
                                   << "leaf";
    QTest::newRow("leaf off: the background") << "leaf"
                                              << "background";
    QTest::newRow("parent off blocks the leaf") << "inner"
                                                << "background";
    QTest::newRow("grandparent off blocks the leaf") << "outer"
                                                     << "background";
}

void TestTouch::untouchableBlocksChildren()
{
    QFETCH(QString, untouchable);
    QFETCH(QString, target);
    qxtest::StageFixture f({400, 300});
    // The background is added before the tree and so lies beneath it. It fills the stage, so a
    // touch the tree refuses lands on it instead of on nothing.
    auto *background = new Quad(400, 300, Qt::white);
    background->setName("background");
    f.gpu()->addChild(background);
    Tree t(f.gpu());
    if (!untouchable.isEmpty())
        f.gpu()
            ->getChildByName(untouchable == "outer"   ? "outer"
                             : untouchable == "inner" ? "outer.inner"
                                                      : "outer.inner.leaf")
            ->setTouchable(false);
    QString hit;
    f.gpu()->addEventListener(TouchEvent::Touch, [&](Event &e) { hit = e.target()->name(); });
    // The point (100, 100) is the middle of the leaf, so with everything touchable the leaf wins
    // over the background.
    f.tap(QPointF(100, 100));
    QCOMPARE(hit, target);
}

void TestTouch::mouseSwitchesPickTheTarget_data()
{
    QTest::addColumn<QString>("switches"); // "object.switch" turned off, space-separated
    QTest::addColumn<QStringList>("onKnob");
    QTest::addColumn<QStringList>("onFace");
    // Who gets the touch, target first, as it bubbles up.
    const QStringList knob{"knob", "panel", "overlayRoot"};
    const QStringList panel{"panel", "overlayRoot"};
    const QStringList background{"background", "overlayRoot"};
    QTest::newRow("all on") << "" << knob << panel;
    // The knob still gets its touch and the panel still hears it bubble past, since mouseEnabled
    // on the panel only stops it from being a target itself. On the bare face the touch falls
    // through to the background.
    QTest::newRow("panel's own input off: children keep theirs")
        << "panel.mouseEnabled" << knob << background;
    // The knob's area still counts as part of the panel, which becomes the target there, so the
    // knob is missing from the list.
    QTest::newRow("panel's children off: the panel takes their touches")
        << "panel.mouseChildren" << panel << panel;
    QTest::newRow("both off: the panel lets everything through")
        << "panel.mouseEnabled panel.mouseChildren" << background << background;
    // With only the knob switched off, the touch at the knob's place meets the panel's own face
    // beneath it.
    QTest::newRow("knob's own input off: the face below it") << "knob.mouseEnabled" << panel << panel;
    QTest::newRow("children off counts the knob's drawing even with its input off")
        << "knob.mouseEnabled panel.mouseChildren" << panel << panel;
    // Unlike mouseEnabled, touchable takes the whole subtree out, so not even the knob is hit.
    QTest::newRow("untouchable panel: nothing of it") << "panel.touchable" << background << background;
}

// The overlay's two-switch model: an object's own input and, on a container, its children's.
void TestTouch::mouseSwitchesPickTheTarget()
{
    QFETCH(QString, switches);
    QFETCH(QStringList, onKnob);
    QFETCH(QStringList, onFace);
    qxtest::StageFixture f({400, 300});
    auto *background = new Quad(400, 300, Qt::white);
    background->setName("background");
    f.overlay()->addChild(background);
    auto *panel = new Card;
    panel->setName("panel");
    f.overlay()->addChild(panel);
    auto *knob = new Quad(50, 50, Qt::blue);
    knob->setName("knob");
    knob->setPosition(50, 50);
    panel->addChild(knob);
    // An empty switches text gives no parts, so the loop leaves all the inputs on.
    // "panel.mouseEnabled" splits into the object and the property to set to false.
    for (const QString &s : switches.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = s.split(u'.');
        DisplayObject *o = parts[0] == "panel" ? static_cast<DisplayObject *>(panel) : knob;
        // QObject::setProperty() returns true only for a declared property, so a misspelt switch
        // fails here instead of quietly making a dynamic property and testing nothing.
        QVERIFY(o->setProperty(parts[1].toLatin1(), false));
    }
    QStringList log;
    for (DisplayObject *o :
         {static_cast<DisplayObject *>(knob), static_cast<DisplayObject *>(panel),
          static_cast<DisplayObject *>(background), static_cast<DisplayObject *>(f.overlay())})
        o->addEventListener(TouchEvent::Touch, [o, &log](Event &e) {
            // Counting only the began phase gives one entry per object for a press and release, so
            // the log reads as the bubbling path.
            if (static_cast<TouchEvent &>(e).phase() == TouchPhase::Began)
                log.append(o->name());
        });
    // The knob covers 50 to 100 on both axes, so (75, 75) lies on it; (150, 150) further down lies
    // on the panel's face alone.
    f.press(QPointF(75, 75));
    f.release(QPointF(75, 75));
    QCOMPARE(log, onKnob);
    log.clear();
    f.press(QPointF(150, 150));
    f.release(QPointF(150, 150));
    QCOMPARE(log, onFace);
}

void TestTouch::overlayTakesTouchesFirst_data()
{
    QTest::addColumn<bool>("overlayInput");
    QTest::addColumn<bool>("gpuInput");
    QTest::addColumn<QString>("target");
    QTest::newRow("both on: overlay") << true << true << "overlayQuad";
    QTest::newRow("overlay off: gpu") << false << true << "gpuQuad";
    QTest::newRow("gpu off: overlay") << true << false << "overlayQuad";
    // No layer accepts input here, so no listener runs and hit keeps its initial empty text.
    QTest::newRow("both off: nothing") << false << false << "";
    QTest::newRow("nothing hit: the GPU stage") << true << true << "gpuRoot";
}

void TestTouch::overlayTakesTouchesFirst()
{
    QFETCH(bool, overlayInput);
    QFETCH(bool, gpuInput);
    QFETCH(QString, target);
    qxtest::StageFixture f({400, 300});
    auto *g = new Quad(100, 100);
    g->setName("gpuQuad");
    f.gpu()->addChild(g);
    auto *o = new Quad(100, 100);
    o->setName("overlayQuad");
    f.overlay()->addChild(o);
    f.stage()->setInputEnabled(Stage::Layer::Overlay, overlayInput);
    f.stage()->setInputEnabled(Stage::Layer::Gpu, gpuInput);
    QString hit;
    // The same listener sits on the GPU root and on the overlay quad, so whichever layer takes the
    // touch writes its target's name to hit.
    auto note = [&](Event &e) { hit = e.target()->name(); };
    f.gpu()->addEventListener(TouchEvent::Touch, note);
    o->addEventListener(TouchEvent::Touch, note);
    // Both quads cover 0 to 100, so (50, 50) lies on the two of them, while (300, 250) misses both
    // and leaves the GPU root as the target.
    f.tap(target == "gpuRoot" ? QPointF(300, 250) : QPointF(50, 50));
    QCOMPARE(hit, target);
    // Where the overlay has nothing, the GPU layer gets the touch.
    o->setX(200);
    // The overlay quad now starts at x = 200, so (50, 50) has only the GPU quad under it. The old
    // name has to go first, or a touch that reaches nobody would seem to hit the former target.
    hit.clear();
    f.tap(QPointF(50, 50));
    QCOMPARE(hit, gpuInput ? QString("gpuQuad") : QString());
}

void TestTouch::touchKeepsItsTarget()
{
    qxtest::StageFixture f({400, 300});
    auto *a = new Quad(100, 100);
    a->setName("a");
    auto *b = new Quad(100, 100);
    b->setName("b");
    b->setX(200);
    f.gpu()->addChild(a);
    f.gpu()->addChild(b);
    QStringList log;
    record(a, &log);
    record(b, &log);
    f.press(QPointF(50, 50));
    // The pointer goes from a, at 0 to 100, onto b, at 200 to 300. The object under the press
    // keeps the touch until release, so b logs nothing at all.
    f.move(QPointF(250, 50));
    f.release(QPointF(250, 50));
    QCOMPARE(log, (QStringList{"a:began", "a:moved", "a:ended"}));
}

void TestTouch::listenerMayDestroyTheTarget_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("when");
    QTest::newRow("dispose on began") << "dispose"
                                      << "began";
    QTest::newRow("delete on began") << "delete"
                                     << "began";
    // Triggered comes with the release, so this row destroys the button at the end of the touch,
    // while the other rows do it before the move and release are delivered.
    QTest::newRow("dispose on triggered") << "dispose"
                                          << "triggered";
    QTest::newRow("delete the parent on began") << "deleteParent"
                                                << "began";
}

void TestTouch::listenerMayDestroyTheTarget()
{
    QFETCH(QString, how);
    QFETCH(QString, when);
    qxtest::StageFixture f({400, 300});
    auto *parent = new Sprite;
    f.gpu()->addChild(parent);
    // QPointer turns null when its object is deleted, whichever way that happens, so it serves
    // both as a guard in the listener and as the final proof.
    QPointer<Button> b = new Button(solidTexture(100, 40, Qt::green));
    parent->addChild(b);
    QPointer<Sprite> parentGuard = parent;
    auto destroy = [&] {
        if (how == "dispose")
            b->dispose();
        else if (how == "delete")
            delete b.data();
        else
            delete parentGuard.data();
    };
    if (when == "began")
        b->addEventListener(TouchEvent::Touch, [&](Event &e) {
            if (static_cast<TouchEvent &>(e).phase() == TouchPhase::Began && b)
                destroy();
        });
    else
        b->addEventListener(Button::Triggered, [&](Event &) { destroy(); });
    // The whole sequence is sent even when the press has already destroyed the target, so the
    // stage must cope with a move and a release whose object is gone.
    f.press(QPointF(50, 20));
    f.move(QPointF(55, 20));
    f.release(QPointF(55, 20));
    // Deferred deletions wait for an event loop, and none runs at this point, so they are flushed
    // by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!b);
    f.tap(QPointF(50, 20)); // nothing left to touch
}

void TestTouch::locationInSpaces()
{
    qxtest::StageFixture f({400, 300});
    auto *s = new Sprite;
    s->setPosition(100, 100);
    s->setScale(2);
    f.gpu()->addChild(s);
    auto *q = new Quad(50, 50);
    s->addChild(q);
    QPointF stagePos, local;
    q->addEventListener(TouchEvent::Touch, [&](Event &e) {
        auto &t = static_cast<TouchEvent &>(e);
        stagePos = t.stagePos();
        local = t.location(q);
    });
    // The sprite is shifted by 100 and doubled in size, so the local point is ((120 - 100) / 2,
    // (140 - 100) / 2) = (10, 20), while the stage position stays as pressed.
    f.press(QPointF(120, 140));
    QCOMPARE(stagePos, QPointF(120, 140));
    QCOMPARE(local, QPointF(10, 20));
}

void TestTouch::mouseOnViewBecomesTouch()
{
    qxtest::StageFixture f({400, 300});
    QGraphicsView *view = f.stage()->view();
    view->show();
    auto *q = new Quad(100, 100);
    q->setPosition(100, 100);
    f.gpu()->addChild(q);
    QStringList log;
    q->setName("q");
    record(q, &log);
    // These events enter at the view's viewport instead of the fixture, so the view's own
    // conversion from mouse to touch is covered. The quad spans 100 to 200, and both points lie on
    // it.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, QPoint(150, 150));
    QTest::mouseMove(view->viewport(), QPoint(160, 150));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, QPoint(160, 150));
    QCOMPARE(log, (QStringList{"q:began", "q:moved", "q:ended"}));
}

void TestTouch::buttonTriggers_data()
{
    QTest::addColumn<QPointF>("releaseAt");
    QTest::addColumn<int>("triggered");
    // A 100 × 40 button at (100, 100).
    QTest::newRow("released on it") << QPointF(150, 120) << 1;
    // The button ends at x = 200, so this release is 20 units past its edge and still counts as a
    // click.
    QTest::newRow("released just beside it") << QPointF(220, 120) << 1; // within the drag margin
    QTest::newRow("released far away") << QPointF(350, 280) << 0;
}

void TestTouch::buttonTriggers()
{
    QFETCH(QPointF, releaseAt);
    QFETCH(int, triggered);
    qxtest::StageFixture f({400, 300});
    auto *b = new Button(solidTexture(100, 40, Qt::green));
    b->setPosition(100, 100);
    f.gpu()->addChild(b);
    int count = 0;
    // Listening on the GPU root works for any button on that layer; here it also proves that the
    // event leaves the button.
    f.gpu()->addEventListener(Button::Triggered, [&](Event &) { ++count; }); // it bubbles
    f.press(QPointF(150, 120));
    QCOMPARE(b->state(), Button::State::Down);
    QCOMPARE(b->contents()->scale(), 0.9); // the press effect without a down skin
    // The move comes before the release so the button can learn that the pointer has left. In the
    // far row it must go back to Up and full size without triggering.
    f.move(releaseAt);
    f.release(releaseAt);
    QCOMPARE(count, triggered);
    QCOMPARE(b->state(), Button::State::Up);
    QCOMPARE(b->contents()->scale(), 1.0);
    // The count must stay as it was: a disabled button ignores a complete tap on its middle.
    b->setEnabled(false);
    f.tap(QPointF(150, 120));
    QCOMPARE(count, triggered);
}

void TestTouch::scrollOrTap_data()
{
    QTest::addColumn<QPointF>("drag");
    QTest::addColumn<bool>("tapped");
    QTest::addColumn<double>("scrollY");
    QTest::newRow("no move: a tap") << QPointF(0, 0) << true << 0.0;
    QTest::newRow("jitter under the threshold: a tap") << QPointF(0, -2) << true << 0.0;
    // Content follows the pointer, so the scroll position grows as the drag goes up: a drag of -60
    // gives a position of 60.
    QTest::newRow("drag up: a scroll") << QPointF(0, -60) << false << 60.0;
    // The position cannot go below 0, but the vertical movement still takes the touch away from
    // the row.
    QTest::newRow("drag down at the top: no scroll, still no tap") << QPointF(0, 60) << false << 0.0;
    // The rows are as wide as the viewport, so there is nothing to scroll sideways, and the row
    // keeps its touch through a 40-unit move.
    QTest::newRow("sideways in a vertical list: a tap") << QPointF(40, 0) << true << 0.0;
}

void TestTouch::scrollOrTap()
{
    QFETCH(QPointF, drag);
    QFETCH(bool, tapped);
    QFETCH(double, scrollY);
    qxtest::StageFixture f({400, 400});
    auto *list = new ScrollContainer(200, 200);
    list->setPosition(50, 50);
    f.gpu()->addChild(list);
    QStringList rowLog;
    for (int i = 0; i < 10; ++i) {
        auto *row = new Quad(200, 50, i % 2 ? Qt::gray : Qt::white);
        row->setName(QString("row%1").arg(i));
        row->setY(i * 50);
        list->addChild(row);
        record(row, &rowLog);
    }
    QCOMPARE(list->contentSize(), QSizeF(200, 500));
    // Ten rows of 50 make 500 units of content, less the 200 of the viewport: 300.
    QCOMPARE(list->maxVerticalScrollPosition(), 300.0);
    // Slow drag: no glide afterwards.
    f.drag(QPointF(100, 120), drag, 10, 0.5);
    f.advance(1.0);
    // The press at y = 120 is 70 below the top of the list, which is row1 (50 to 100). Its touch
    // finishes as ended for a tap, or as cancelled when the container takes the drag over, so a
    // row can tell the two apart.
    QCOMPARE(rowLog.contains("row1:ended"), tapped);
    QCOMPARE(rowLog.contains("row1:cancelled"), !tapped && drag != QPointF());
    QVERIFY(std::abs(list->verticalScrollPosition() - scrollY) < 0.5);
}

void TestTouch::scrollDirections_data()
{
    QTest::addColumn<QSizeF>("content");
    QTest::addColumn<bool>("verticalOff");
    QTest::addColumn<QPointF>("drag");
    QTest::addColumn<QPointF>("scroll");
    // A 200 × 200 viewport.
    QTest::newRow("tall content: only vertically")
        << QSizeF(200, 800) << false << QPointF(-50, -50) << QPointF(0, 50);
    QTest::newRow("wide content: only horizontally")
        << QSizeF(800, 200) << false << QPointF(-50, -50) << QPointF(50, 0);
    QTest::newRow("large content: both ways")
        << QSizeF(800, 800) << false << QPointF(-30, -40) << QPointF(30, 40);
    // The content exceeds the viewport by 300 - 200 = 100 on each axis, so a drag of 150 stops at
    // 100.
    QTest::newRow("clamped at the far end")
        << QSizeF(300, 300) << false << QPointF(-150, -150) << QPointF(100, 100);
    QTest::newRow("vertical policy off") << QSizeF(800, 800) << true << QPointF(-30, -40) << QPointF(30, 0);
}

void TestTouch::scrollDirections()
{
    QFETCH(QSizeF, content);
    QFETCH(bool, verticalOff);
    QFETCH(QPointF, drag);
    QFETCH(QPointF, scroll);
    qxtest::StageFixture f({400, 400});
    auto *box = new ScrollContainer(200, 200);
    box->setPosition(100, 100);
    f.gpu()->addChild(box);
    // The size of this one child is the content size, which decides on which axes the box can
    // scroll.
    box->addChild(new Quad(content.width(), content.height()));
    if (verticalOff)
        box->setVerticalScrollPolicy(ScrollPolicy::Off);
    f.drag(QPointF(250, 250), drag, 10, 0.5); // slow: no glide
    f.advance(1);
    QCOMPARE(QPointF(box->horizontalScrollPosition(), box->verticalScrollPosition()), scroll);
    // The children move with the scroll, on the stage and in the picture.
    QCOMPARE(box->getChildAt(0)->bounds(nullptr).topLeft(), QPointF(100, 100) - scroll);
}

void TestTouch::scrollGlidesAndStopsAtEnd()
{
    qxtest::StageFixture f({400, 400});
    auto *list = new ScrollContainer(200, 200);
    f.gpu()->addChild(list);
    list->addChild(new Quad(200, 2000));
    // A quick flick: 100 units in 0.1 s.
    f.drag(QPointF(100, 150), QPointF(0, -100), 5, 0.02);
    const double atRelease = list->verticalScrollPosition();
    // During the drag the content moves one to one with the pointer; the glide only adds to this
    // after release.
    QVERIFY(std::abs(atRelease - 100) < 0.5);
    f.advance(0.5);
    // The flick ran at about 1000 units a second, so half a second later the list must be well
    // past the release point and still moving.
    QVERIFY(list->verticalScrollPosition() > atRelease + 50);
    QVERIFY(list->isScrolling());
    f.advance(10);
    QVERIFY(!list->isScrolling());
    const double rest = list->verticalScrollPosition();
    // The content allows 2000 - 200 = 1800 units, a limit that holds for the glide as well as for
    // the drag.
    QVERIFY(rest <= list->maxVerticalScrollPosition());
    // A hard flick ends at the end of the content.
    f.drag(QPointF(100, 190), QPointF(0, -180), 2, 0.01);
    f.advance(10);
    QCOMPARE(list->verticalScrollPosition(), list->maxVerticalScrollPosition());
    // Children outside the viewport are clipped from touches.
    QString hit;
    f.gpu()->addEventListener(TouchEvent::Touch,
                              [&](Event &e) { hit = e.target() ? e.target()->name() : ""; });
    auto *outside = new Quad(50, 50);
    outside->setName("outside");
    // Adding the scroll position cancels the scroll, so the quad shows at y = 250 to 300, below
    // the viewport's lower edge at 200. The tap at y = 260 would land on it if the container did
    // not clip touches.
    outside->setPosition(0, list->verticalScrollPosition() + 250);
    list->addChild(outside);
    f.tap(QPointF(10, 260));
    QVERIFY(hit != "outside");
}

void TestTouch::buttonInScrollerDoesNotTriggerOnDrag()
{
    qxtest::StageFixture f({400, 400});
    auto *list = new ScrollContainer(200, 200);
    f.gpu()->addChild(list);
    list->addChild(new Quad(200, 600));
    auto *b = new Button(solidTexture(100, 40, Qt::green));
    b->setPosition(50, 50);
    list->addChild(b);
    int count = 0;
    b->addEventListener(Button::Triggered, [&](Event &) { ++count; });
    // The press starts on the button, which covers 50 to 150 by 50 to 90. The 30-unit drag becomes
    // a scroll, so the button must return to Up without triggering, although the pointer stays
    // near it.
    f.drag(QPointF(100, 70), QPointF(0, -30), 6, 0.1);
    QCOMPARE(count, 0);
    QCOMPARE(b->state(), Button::State::Up);
    f.advance(2);
    // The scroll has moved the button, so the tap names the object instead of a fixed point. The
    // pause before it lets any leftover movement end.
    f.tap(b);
    QCOMPARE(count, 1);
}

// A zoom reaches the object under it (the overlay first) with both factors, and bubbles; outside
// gesture mode, and for factors that are no scale, nothing arrives. Ctrl and the wheel zoom too,
// while plain touches keep arriving in gesture mode.
void TestTouch::zoomArrivesInGestureModeOnly()
{
    qxtest::StageFixture f({400, 300});
    auto *gpuQuad = new Quad(400, 300);
    f.gpu()->addChild(gpuQuad);
    auto *box = new Sprite;
    auto *picture = new Quad(100, 100);
    picture->setPosition(100, 100);
    box->addChild(picture);
    f.overlay()->addChild(box);
    QList<QPair<double, double>> zooms;
    QList<DisplayObject *> targets;
    // The listener is on the parent, which has no drawing of its own, so a zoom arrives here only
    // by bubbling up from the picture, the recorded target.
    box->addEventListener(ZoomEvent::Zoom, [&](Event &e) {
        auto &z = static_cast<ZoomEvent &>(e);
        zooms.append({z.scaleX(), z.scaleY()});
        targets.append(e.target());
    });
    int gpuZooms = 0;
    gpuQuad->addEventListener(ZoomEvent::Zoom, [&](Event &) { ++gpuZooms; });

    // Gesture mode has not been switched on yet, so this first zoom has to vanish.
    f.stage()->injectZoom(QPointF(150, 150), 1.5, 2.0);
    QVERIFY(zooms.isEmpty());

    f.stage()->setGestureMode(true);
    f.stage()->injectZoom(QPointF(150, 150), 1.5, 2.0);
    QCOMPARE(zooms, (QList<QPair<double, double>>{{1.5, 2.0}}));
    QCOMPARE(targets.constFirst(), picture);
    // A factor of 0 or NaN on one axis is enough to drop the zoom, even though the other axis
    // holds a usable 1.
    f.stage()->injectZoom(QPointF(150, 150), 0, 1);
    f.stage()->injectZoom(QPointF(150, 150), qQNaN(), 1);
    QCOMPARE(zooms.size(), 1);
    // Outside the picture the GPU layer's object takes it.
    f.stage()->injectZoom(QPointF(20, 20), 1.1, 1.1);
    // A count of exactly 1 also shows that the earlier zooms over the picture did not reach the
    // GPU layer beneath it.
    QCOMPARE(gpuZooms, 1);

    QGraphicsView *view = f.stage()->view();
    view->show();
    // An angle delta of 120 is one notch of a common wheel. With Ctrl held, one notch upwards must
    // arrive as a zoom by 1.1.
    QWheelEvent wheel(QPointF(150, 150), view->viewport()->mapToGlobal(QPointF(150, 150)), {}, {0, 120},
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    // sendEvent() delivers at once, so the result can be read on the next line without an event
    // loop.
    QCoreApplication::sendEvent(view->viewport(), &wheel);
    QCOMPARE(zooms.size(), 2);
    QVERIFY(qFuzzyCompare(zooms.last().first, 1.1));

    QStringList log;
    picture->setName("picture");
    record(picture, &log);
    // Gesture mode is still on here, yet the tap yields its usual began and ended pair.
    f.tap(QPointF(150, 150));
    QCOMPARE(log, (QStringList{"picture:began", "picture:ended"}));
}

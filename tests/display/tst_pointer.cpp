/*
 * Moves the fixture's pointer over small trees of named quads and compares what the listeners
 * wrote down. Several tests share one layout, Panel, and one logger, record(), whose strings keep
 * the order of the events as well as their kind. Others check positions during a drag, the
 * cursor's shape, arrival on and departure from the stage, and overlapping bounds. The last test
 * sends Qt's own events through the view instead of using the fixture's pointer calls.
 */
#include "tst_pointer.h"

#include "engine/display/MouseEvent.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "support/FakeCursor.h"
#include "support/StageFixture.h"

#include <QGraphicsView>
#include <QTest>
#include <QWheelEvent>

using namespace engine::display;

namespace {

const QStringList kMouseTypes{MouseEvent::MouseDown, MouseEvent::MouseUp,  MouseEvent::Click,
                              MouseEvent::MouseMove, MouseEvent::RollOver, MouseEvent::RollOut,
                              MouseEvent::MouseWheel};

// Records "name:type" of the mouse events an object hears (only those it is the target of, unless
// `bubbled`).
void record(DisplayObject *o, QStringList *log, const QStringList &types = kMouseTypes, bool bubbled = false)
{
    for (const QString &type : types)
        o->addEventListener(type, [o, log, type, bubbled](Event &e) {
            // Events bubble, so without this check a parent would also log what its children hear.
            // The logged name is the listener's, not the target's.
            if (bubbled || e.target() == o)
                log->append(o->name() + ":" + type);
        });
}

Quad *quad(Sprite *parent, const QString &name, QRectF r)
{
    auto *q = new Quad(r.width(), r.height(), Qt::blue);
    q->setName(name);
    q->setPosition(r.x(), r.y());
    parent->addChild(q);
    return q;
}

// panel (0, 0, 300, 200) holding a (10, 10, 100, 100) and b (150, 10, 100, 100).
struct Panel
{
    explicit Panel(Sprite *root)
    {
        panel = new Sprite;
        panel->setName("panel");
        root->addChild(panel);
        // Added first, the face lies under a and b. It gives the panel a surface in the gap
        // between them, x 110..150.
        quad(panel, "face", {0, 0, 300, 200});
        a = quad(panel, "a", {10, 10, 100, 100});
        b = quad(panel, "b", {150, 10, 100, 100});
    }
    Sprite *panel;
    Quad *a, *b;
};

} // namespace

void TestPointer::pressReleaseAndClick_data()
{
    QTest::addColumn<QPointF>("releaseAt");
    QTest::addColumn<QStringList>("heard");
    QTest::newRow("on the same object")
        << QPointF(60, 60) << QStringList{"a:mouseDown", "a:mouseUp", "a:click"};
    // The press does not hold the pointer: the move and the release go to what lies under it, and
    // a click needs both ends on the same object.
    QTest::newRow("on another object: no click")
        << QPointF(200, 60) << QStringList{"a:mouseDown", "b:mouseMove", "b:mouseUp"};
    QTest::newRow("off everything: the stage hears the release")
        << QPointF(500, 400) << QStringList{"a:mouseDown", "overlayRoot:mouseMove", "overlayRoot:mouseUp"};
}

void TestPointer::pressReleaseAndClick()
{
    QFETCH(QPointF, releaseAt);
    QFETCH(QStringList, heard);
    qxtest::StageFixture f({640, 480});
    Panel p(f.overlay());
    QStringList log, bubbled;
    const QStringList types{MouseEvent::MouseDown, MouseEvent::MouseUp, MouseEvent::Click,
                            MouseEvent::MouseMove};
    for (DisplayObject *o : {static_cast<DisplayObject *>(p.a), static_cast<DisplayObject *>(p.b),
                             static_cast<DisplayObject *>(f.overlay())})
        record(o, &log, types);
    record(f.overlay(), &bubbled, {MouseEvent::MouseUp}, true);
    f.press(QPointF(60, 60));
    // No move is sent when the release is where the press was, so the first row expects no
    // mouseMove.
    if (releaseAt != QPointF(60, 60))
        f.move(releaseAt);
    f.release(releaseAt);
    QCOMPARE(log, heard);
    // every release bubbles to the stage, whatever lies under the pointer
    QCOMPARE(bubbled, QStringList{"overlayRoot:mouseUp"});
}

void TestPointer::rollOverAndOutWithTheSubtree()
{
    qxtest::StageFixture f({640, 480});
    Panel p(f.overlay());
    QStringList log;
    for (DisplayObject *o : {static_cast<DisplayObject *>(p.panel), static_cast<DisplayObject *>(p.a),
                             static_cast<DisplayObject *>(p.b)})
        record(o, &log, {MouseEvent::RollOver, MouseEvent::RollOut});
    f.hover(QPointF(60, 60));
    // Going in, the parent comes before the child; going out, the child comes before the parent.
    QCOMPARE(log, (QStringList{"panel:rollOver", "a:rollOver"}));
    log.clear();
    // (130, 60) is on the face: a is left here, while the panel, which still holds the pointer,
    // reports nothing. The log is read after both hovers.
    f.hover(QPointF(130, 60)); // still on the panel, between the two
    f.hover(QPointF(200, 60));
    QCOMPARE(log, (QStringList{"a:rollOut", "b:rollOver"}));
    log.clear();
    f.hover(QPointF(500, 400));
    QCOMPARE(log, (QStringList{"b:rollOut", "panel:rollOut"}));
    log.clear();
    // roll events stay with their object: a parent hears none of its children's
    f.hover(QPointF(60, 60));
    f.leave();
    QCOMPARE(log, (QStringList{"panel:rollOver", "a:rollOver", "a:rollOut", "panel:rollOut"}));
}

void TestPointer::movesReachTheStageWhateverIsUnder()
{
    qxtest::StageFixture f({640, 480});
    Panel p(f.overlay());
    QList<QPointF> stageMoves;
    QList<bool> pressed;
    f.overlay()->addEventListener(MouseEvent::MouseMove, [&](Event &e) {
        auto &m = static_cast<MouseEvent &>(e);
        stageMoves.append(m.stagePos());
        pressed.append(m.buttonDown());
    });
    QPointF local;
    p.b->addEventListener(MouseEvent::MouseMove,
                          [&](Event &e) { local = static_cast<MouseEvent &>(e).location(p.b); });
    f.hover(QPointF(160, 30));
    f.hover(QPointF(600, 30));
    // A press or release at the pointer's present place makes no move of its own, so the five
    // calls give three moves, and the button is down in the last one.
    f.press(QPointF(600, 30));
    f.move(QPointF(610, 40));
    f.release(QPointF(610, 40));
    QCOMPARE(stageMoves, (QList<QPointF>{{160, 30}, {600, 30}, {610, 40}}));
    QCOMPARE(pressed, (QList<bool>{false, false, true}));
    // b stands at (150, 10) on the stage, so (160, 30) is (10, 20) within it. The later moves miss
    // b and leave the value alone.
    QCOMPARE(local, QPointF(10, 20));
    QCOMPARE(f.stage()->pointerPosition(), QPointF(610, 40));
}

void TestPointer::touchEntersAndLeavesWithItsPress()
{
    qxtest::StageFixture f({640, 480});
    Panel p(f.overlay());
    QStringList log;
    record(p.a, &log, {MouseEvent::RollOver, MouseEvent::RollOut, MouseEvent::Click});
    // This tap, with 3 as its second argument, rolls out after its click, so the next tap has to
    // roll over again.
    f.tap(QPointF(60, 60), 3);
    QCOMPARE(log, (QStringList{"a:rollOver", "a:click", "a:rollOut"}));
    log.clear();
    // the mouse stays over what it released on
    f.tap(QPointF(60, 60));
    QCOMPARE(log, (QStringList{"a:rollOver", "a:click"}));
}

void TestPointer::wheelBubbles()
{
    qxtest::StageFixture f({640, 480});
    Panel p(f.overlay());
    double delta = 0;
    DisplayObject *target = nullptr;
    p.panel->addEventListener(MouseEvent::MouseWheel, [&](Event &e) {
        delta = static_cast<MouseEvent &>(e).delta();
        target = e.target();
    });
    // The pointer is over b, but the listener sits on the panel: the event climbs there with b
    // still as its target.
    f.wheel(QPointF(200, 60), -3);
    QCOMPARE(delta, -3.0);
    QCOMPARE(target, p.b);
}

void TestPointer::dragKeepsInsideBounds_data()
{
    QTest::addColumn<QRectF>("bounds");
    QTest::addColumn<bool>("lockCenter");
    QTest::addColumn<QPointF>("moveTo");
    // Expected place in the parent's units. In the free case the pointer's (250, 180) is (200,
    // 180) in the parent, and less the grip of (10, 10) that gives (190, 170).
    QTest::addColumn<QPointF>("position");
    // the object (at 100, 100 in a parent at 50, 0) is pressed at its point (10, 10)
    QTest::newRow("free inside") << QRectF(0, 0, 400, 400) << false << QPointF(250, 180) << QPointF(190, 170);
    // The bounds limit the object's own position, not its far edge: x would be 540 and stops at
    // 200, though the object is 20 wide.
    QTest::newRow("past the right edge")
        << QRectF(0, 0, 200, 400) << false << QPointF(600, 180) << QPointF(200, 170);
    QTest::newRow("a horizontal line")
        << QRectF(0, 100, 500, 0) << false << QPointF(250, 300) << QPointF(190, 100);
    QTest::newRow("a vertical line") << QRectF(80, 0, 0, 300) << false << QPointF(400, 500)
                                     << QPointF(80, 300);
    // From 300 back by 200 the range is 100..300; x would be -40 and stops at 100.
    QTest::newRow("negative width") << QRectF(300, 0, -200, 400) << false << QPointF(20, 180)
                                    << QPointF(100, 170);
    // The grip is dropped, so x is simply the pointer's place in the parent: 250 - 50 = 200.
    QTest::newRow("origin on the pointer")
        << QRectF(0, 0, 400, 400) << true << QPointF(250, 180) << QPointF(200, 180);
}

void TestPointer::dragKeepsInsideBounds()
{
    QFETCH(QRectF, bounds);
    QFETCH(bool, lockCenter);
    QFETCH(QPointF, moveTo);
    QFETCH(QPointF, position);
    qxtest::StageFixture f({640, 480});
    auto *parent = new Sprite;
    parent->setX(50);
    f.overlay()->addChild(parent);
    Quad *knob = quad(parent, "knob", {100, 100, 20, 20});
    // The drag starts inside the press, so the grip comes from where the press hit the knob.
    knob->addEventListener(MouseEvent::MouseDown, [&](Event &) { knob->startDrag(bounds, lockCenter); });
    f.press(QPointF(160, 110));
    QCOMPARE(f.stage()->dragTarget(), knob);
    f.move(moveTo);
    QCOMPARE(QPointF(knob->x(), knob->y()), position);
}

void TestPointer::dragEndsWithStopOrLeavingTheStage()
{
    qxtest::StageFixture f({640, 480});
    Quad *knob = quad(f.overlay(), "knob", {0, 0, 20, 20});
    Quad *other = quad(f.overlay(), "other", {300, 300, 20, 20});
    // No pointer event has come yet and the knob stands at (0, 0), so it is held by its origin and
    // lands on the pointer itself.
    knob->startDrag();
    f.hover(QPointF(100, 50)); // a hovering mouse drags too
    QCOMPARE(QPointF(knob->x(), knob->y()), QPointF(100, 50));
    other->stopDrag(); // only the dragged object ends its drag
    f.hover(QPointF(120, 50));
    QCOMPARE(knob->x(), 120.0);
    knob->stopDrag();
    f.hover(QPointF(200, 50));
    QCOMPARE(knob->x(), 120.0);
    QVERIFY(!f.stage()->dragTarget());

    // The knob stood at x 120 and the pointer at 200, and no pointer event comes before the
    // removal: the 200 checked below shows that locking puts the origin on the pointer at once.
    knob->startDrag(true);
    f.overlay()->removeChild(knob);
    f.hover(QPointF(250, 50));
    QCOMPARE(knob->x(), 200.0);
    QVERIFY(!f.stage()->dragTarget());
    delete knob;
}

void TestPointer::cursorFollowsHandAndHiddenPointer()
{
    qxtest::StageFixture f({640, 480});
    qxtest::FakeCursor cursor;
    f.stage()->setCursorSurface(&cursor);
    Panel p(f.overlay());
    p.panel->setHandCursor(true);
    p.b->setMouseEnabled(false);
    f.hover(QPointF(60, 60));
    QCOMPARE(cursor.shape(), CursorShape::Hand);
    f.hover(QPointF(500, 400));
    QCOMPARE(cursor.shape(), CursorShape::Arrow);
    f.stage()->setSystemPointerVisible(false);
    QCOMPARE(cursor.shape(), CursorShape::Hidden);
    // Moving onto the hand area while hidden shows nothing, but it counts: making the pointer
    // visible again gives Hand without a further move.
    f.hover(QPointF(60, 60));
    QCOMPARE(cursor.shape(), CursorShape::Hidden);
    f.stage()->setSystemPointerVisible(true);
    QCOMPARE(cursor.shape(), CursorShape::Hand);
    p.panel->setHandCursor(false);
    QCOMPARE(cursor.shape(), CursorShape::Arrow);
    // The history holds changes, not calls: hovering while hidden added no second Hidden.
    QCOMPARE(cursor.history(),
             (QList<CursorShape>{CursorShape::Arrow, CursorShape::Hand, CursorShape::Arrow,
                                 CursorShape::Hidden, CursorShape::Hand, CursorShape::Arrow}));
    // The cursor was declared after the fixture and dies before it, so the stage has to let go of
    // it here.
    f.stage()->setCursorSurface(nullptr);
}

void TestPointer::stageEventsReachTheSubtree()
{
    qxtest::StageFixture f({640, 480});
    QStringList log;
    auto *box = new Sprite;
    box->setName("box");
    auto *inner = new Sprite;
    inner->setName("inner");
    box->addChild(inner);
    for (DisplayObject *o : {static_cast<DisplayObject *>(box), static_cast<DisplayObject *>(inner)}) {
        o->addEventListener(DisplayObject::AddedToStage, [o, &log](Event &) {
            // The log also tells whether stage() is set while the listener runs. At removal it
            // still is, so a listener can use the stage it is about to leave.
            log << o->name() + ":added:" + (o->stage() ? "on" : "off");
        });
        o->addEventListener(DisplayObject::RemovedFromStage, [o, &log](Event &) {
            log << o->name() + ":removed:" + (o->stage() ? "on" : "off");
        });
    }
    auto *offStage = new Sprite;
    offStage->addChild(box); // not on a stage: nothing
    QVERIFY(log.isEmpty());
    f.overlay()->addChild(offStage);
    QCOMPARE(log, (QStringList{"box:added:on", "inner:added:on"}));
    log.clear();
    // The box changes parents without a removeChild: the whole subtree leaves first and then
    // arrives, parent before child both times.
    f.gpu()->addChild(box); // from one place on a stage to another
    QCOMPARE(log, (QStringList{"box:removed:on", "inner:removed:on", "box:added:on", "inner:added:on"}));
    log.clear();
    f.gpu()->removeChild(box);
    QCOMPARE(log, (QStringList{"box:removed:on", "inner:removed:on"}));
    delete box;
}

void TestPointer::boundsOverlap_data()
{
    QTest::addColumn<QRectF>("other");
    QTest::addColumn<bool>("overlaps");
    // against (100, 100, 50, 50)
    QTest::newRow("inside") << QRectF(110, 110, 10, 10) << true;
    QTest::newRow("crossing") << QRectF(140, 60, 40, 60) << true;
    // Edges that meet at x 150 count as overlap; one unit further, at 151, they do not.
    QTest::newRow("touching edges") << QRectF(150, 100, 20, 20) << true;
    QTest::newRow("apart") << QRectF(151, 100, 20, 20) << false;
    QTest::newRow("a line through it") << QRectF(120, 0, 0, 300) << true;
}

void TestPointer::boundsOverlap()
{
    QFETCH(QRectF, other);
    QFETCH(bool, overlaps);
    qxtest::StageFixture f({640, 480});
    auto *parent = new Sprite;
    parent->setPosition(40, 40);
    f.overlay()->addChild(parent);
    // (60, 60) in a parent at (40, 40) is (100, 100) on the stage, while b hangs in the overlay
    // itself, so the two have to be compared in one common space.
    Quad *a = quad(parent, "a", {60, 60, 50, 50});
    auto *b = new Quad(std::max(other.width(), 1e-9), std::max(other.height(), 1e-9));
    b->setSize(other.width(), other.height());
    b->setPosition(other.x(), other.y());
    f.overlay()->addChild(b);
    QCOMPARE(a->hitTestObject(b), overlaps);
    QCOMPARE(b->hitTestObject(a), overlaps);
}

// The view's own mouse: hovering without a press and the wheel reach the overlay.
void TestPointer::viewHoverAndWheel()
{
    qxtest::StageFixture f({400, 300});
    QGraphicsView *view = f.stage()->view();
    view->show();
    Panel p(f.overlay());
    QStringList log;
    record(p.a, &log, {MouseEvent::RollOver, MouseEvent::MouseMove, MouseEvent::MouseWheel});
    // Both points lie on a, which covers 10..110 each way: the first move gives rollOver and
    // mouseMove, the second just mouseMove.
    QTest::mouseMove(view->viewport(), QPoint(50, 50));
    QTest::mouseMove(view->viewport(), QPoint(60, 50));
    // An angle delta of 120 is one notch of an ordinary wheel. Sending it to the viewport takes it
    // through the view's own event handling.
    QWheelEvent wheel(QPointF(60, 50), view->viewport()->mapToGlobal(QPointF(60, 50)), {}, QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->viewport(), &wheel);
    QCOMPARE(log, (QStringList{"a:rollOver", "a:mouseMove", "a:mouseMove", "a:mouseWheel"}));
}

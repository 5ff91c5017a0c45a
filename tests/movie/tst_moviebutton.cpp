/*
 * Drives a small button movie with simulated pointer events and checks its state, clicks, cursor
 * and event targets. Each test writes the movie to bytes, loads it through MovieLoader, puts the
 * content on the fixture's overlay and finds the button by its instance name. The pointer steps
 * build on one another, since the button's state depends on what was pressed or hovered before.
 */
#include "MovieFixtures.h"
#include "TestRegistry.h"

#include "engine/display/MouseEvent.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/movie/MovieButton.h"
#include "engine/movie/MovieLoader.h"
#include "engine/movie/Timeline.h"
#include "support/FakeCursor.h"
#include "support/StageFixture.h"

#include <QTest>

using namespace engine;
using namespace engine::movie;
using namespace fixtures;

namespace {

// A root with a background and a 40 x 40 button at (100, 100) whose three states differ.
MovieDocument buttonMovie()
{
    Builder b;
    const int up = b.shape(QStringLiteral("up"), {0, 0, 40, 40}, 0xff3366cc);
    const int over = b.shape(QStringLiteral("over"), {0, 0, 40, 40}, 0xff66cc33);
    const int down = b.shape(QStringLiteral("down"), {0, 0, 40, 40}, 0xffcc3366);
    const int bg = b.shape(QStringLiteral("bg"), {0, 0, 300, 300}, 0xffeeeeee);
    // The up shape also serves as the fourth entry, the hit area, so the button reacts on the same
    // 40 x 40 square in every state.
    b.doc.symbols.append(Symbol{QStringLiteral("btn"), {}, {}, ButtonSymbol{up, over, down, up}});
    const int btn = int(b.doc.symbols.size() - 1);
    // The background is listed first and so lies beneath the button. The button covers 100..140
    // both ways, which puts (120, 120) on it and (250, 250) on the background alone.
    b.setRoot(b.timeline(QStringLiteral("root"), 1,
                         {{bg, QStringLiteral("bg")}, {btn, QStringLiteral("btn"), 1, 0, 100, 100}}));
    return b.doc;
}

} // namespace

class TestMovieButton : public QObject
{
    Q_OBJECT
private slots:
    void statesFollowThePointer()
    {
        qxtest::StageFixture f({400, 400});
        MovieLoader loader({f.juggler(), {}, nullptr});
        QVERIFY(loader.loadBytes(bytesOf(buttonMovie())));
        f.overlay()->addChild(loader.content());
        auto *button = loader.content()->child<MovieButton>(QStringLiteral("btn"));
        QVERIFY(button);
        const auto state = [&] { return button->state(); };
        QCOMPARE(state(), MovieButton::State::Up);
        f.hover(QPointF(120, 120));
        QCOMPARE(state(), MovieButton::State::Over);
        f.press(QPointF(120, 120));
        QCOMPARE(state(), MovieButton::State::Down);
        f.move(QPointF(250, 250)); // held, off the button
        QCOMPARE(state(), MovieButton::State::Up);
        f.move(QPointF(125, 125)); // back on it, still held
        QCOMPARE(state(), MovieButton::State::Down);
        // Counting starts while the pointer is already held, so the release below has to complete
        // a click whose press came earlier and whose pointer left the button in between.
        int clicks = 0;
        button->addEventListener(display::MouseEvent::Click, [&](display::Event &) { ++clicks; });
        f.release(QPointF(125, 125));
        QCOMPARE(state(), MovieButton::State::Over);
        QCOMPARE(clicks, 1);
        f.hover(QPointF(250, 250));
        QCOMPARE(state(), MovieButton::State::Up);
        // exactly one state shows at a time
        int visible = 0;
        // Each visible child adds 1, so a sum of 1 means the other states are hidden.
        for (display::DisplayObject *c : button->children())
            visible += c->visible();
        QCOMPARE(visible, 1);
    }

    void disabledTakesNoInput()
    {
        qxtest::StageFixture f({400, 400});
        qxtest::FakeCursor cursor;
        f.stage()->setCursorSurface(&cursor);
        MovieLoader loader({f.juggler(), {}, nullptr});
        QVERIFY(loader.loadBytes(bytesOf(buttonMovie())));
        f.overlay()->addChild(loader.content());
        auto *button = loader.content()->child<MovieButton>(QStringLiteral("btn"));
        int clicks = 0;
        display::DisplayObject *target = nullptr;
        button->addEventListener(display::MouseEvent::Click, [&](display::Event &) { ++clicks; });
        // The listener sits on the movie's content, above both button and background, and records
        // which of its descendants the press really reached.
        loader.content()->addEventListener(display::MouseEvent::MouseDown,
                                           [&](display::Event &e) { target = e.target(); });
        f.hover(QPointF(120, 120));
        QCOMPARE(cursor.shape(), display::CursorShape::Hand);
        // The pointer is still over the button here, so disabling has to bring it back from Over
        // to Up without a further pointer event.
        button->setEnabled(false);
        QCOMPARE(button->state(), MovieButton::State::Up);
        // A hover at a slightly different point gives the stage a new event from which to choose
        // the cursor.
        f.hover(QPointF(121, 121));
        QCOMPARE(cursor.shape(), display::CursorShape::Arrow);
        f.tap(QPointF(121, 121));
        QCOMPARE(clicks, 0);
        QCOMPARE(button->state(), MovieButton::State::Up);
        QCOMPARE(target, loader.content()->getChildByName(QStringLiteral("bg"))); // what lies beneath
        button->setEnabled(true);
        f.tap(QPointF(121, 121));
        QCOMPARE(clicks, 1);
        // The cursor is declared after the fixture and so is destroyed before it; the stage must
        // let go of it first.
        f.stage()->setCursorSurface(nullptr);
    }
};

MOVIE_TEST(TestMovieButton)
#include "tst_moviebutton.moc"

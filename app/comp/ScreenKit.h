#pragma once

#include <QPointF>
#include <QPointer>
#include <QString>

#include <functional>

#include <optional>

class QObject;
struct HeldAnswer;
struct QuestionRecord;

namespace topic {
class Component;
}

namespace engine::display {
class Button;
class DisplayObject;
class ScrollContainer;
class Sprite;
class TextField;
class TouchEvent;
} // namespace engine::display

// What the learning screens share in building and wiring their skins.
namespace ScreenKit {

// `fn` as a request's or a notice's handler that runs only while `screen` lives and is not
// destroyed (an answer may come in, or a notice be closed, after the screen has gone).
template <typename S, typename F> auto guard(S *screen, F fn)
{
    return [self = QPointer<S>(screen), fn](auto &&...args) {
        if (self && !self->isDestroyed())
            fn(std::forward<decltype(args)>(args)...);
    };
}

// Runs `fn` once, at the first frame at which `object` is on a stage (the screens start there).
void whenOnStage(engine::display::DisplayObject *object, std::function<void()> fn);

// A named button of a skin (a dotted path walks down), or null.
engine::display::Button *button(const engine::display::Sprite *skin, const QString &path);
// Runs `fn` on every "triggered" of the named button, for as long as `context` lives.
engine::display::Button *onTriggered(const engine::display::Sprite *skin, const QString &path,
                                     QObject *context, std::function<void()> fn);
// A named text field, set in the app's font.
engine::display::TextField *text(const engine::display::Sprite *skin, const QString &path);

// Centred on the stage at its own scale (a popup), then moved `down`.
void centreOnStage(engine::display::DisplayObject *popup, double down = 0);
// Drops in from `from` above its place with an elastic ease-out.
void dropIn(engine::display::DisplayObject *object, double from, double seconds,
            std::function<void()> onComplete = {});

// Where a question's component stands in its panel, by the question's type: fill-in at y 4 and
// scale 1, choice and true/false at y 8 and scale 1.2, matching at y 4 and scale 1.2.
void placeComponent(engine::display::DisplayObject *component, const QString &questionType, double x = 0);

// Makes the component of a question's type, placed as placeComponent() says at index 0 of `panel`,
// its key set (before it goes into the panel, or after with `keyAfterAdding`), and a held answer
// shown again and locked. On its "update" (a blank has grown) the panel measures it again. Null for
// a type no component answers.
topic::Component *showComponent(const QuestionRecord &record, engine::display::ScrollContainer *panel,
                                double x, const std::optional<HeldAnswer> &held, bool keyAfterAdding,
                                QObject *context);
// Stops listening to the component, destroys it and takes it off its panel.
void takeDown(QPointer<topic::Component> &component);
// Adds `score` to the pupil's points as they stand on the screen and in the user record, at once.
QString creditPoints(int &total, int score);

// The tap rule of the scrolled lists: the touch ends at exactly the stage x where it began and not
// higher on the screen.
bool isListTap(QPointF began, QPointF ended);

} // namespace ScreenKit

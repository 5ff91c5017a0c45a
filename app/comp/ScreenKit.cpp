/*
 * Looks up and wires the parts of a skin, times and places popups, and carries a question's
 * component through its stay in a panel. The lookups answer null for a missing skin or a part of
 * another type, and onTriggered() passes that null on. showComponent() leaves an update listener
 * on the component, which takeDown() removes before the component goes. No state is kept here
 * between calls; creditPoints() writes to the shared user record.
 */
#include "comp/ScreenKit.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "comm/HeldAnswers.h"
#include "comm/QuestionRecord.h"
#include "display/topic/Component.h"
#include "display/topic/ComponentFactory.h"
#include "tool/AdaptiveImg.h"

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/display/Button.h"
#include "engine/display/Event.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

#include <memory>

using namespace engine::display;

namespace ScreenKit {

void whenOnStage(DisplayObject *object, std::function<void()> fn)
{
    engine::anim::Juggler *juggler = engine::anim::Juggler::main();
    if (!object || !juggler)
        return;
    // The frame handler must cancel itself, but its id is known only once onFrame() has returned.
    // The shared cell lets the handler read the id that is filled in afterwards.
    auto id = std::make_shared<engine::anim::CallId>(0);
    *id = juggler->onFrame(object, [object, id, fn = std::move(fn), juggler](double) {
        if (!object->stage() || object->isDisposed())
            return;
        // Cancelled before `fn` runs, so a later frame does not start the screen a second time.
        juggler->cancel(*id);
        fn();
    });
}

Button *button(const Sprite *skin, const QString &path)
{
    return skin ? qobject_cast<Button *>(skin->getChildByName(path)) : nullptr;
}

Button *onTriggered(const Sprite *skin, const QString &path, QObject *context, std::function<void()> fn)
{
    Button *b = button(skin, path);
    if (b)
        b->addEventListener(Button::Triggered, context, [fn = std::move(fn)](Event &) { fn(); });
    return b;
}

TextField *text(const Sprite *skin, const QString &path)
{
    auto *field = skin ? qobject_cast<TextField *>(skin->getChildByName(path)) : nullptr;
    if (field)
        field->setFontName(Global::fontName);
    return field;
}

void centreOnStage(DisplayObject *popup, double down)
{
    if (!popup)
        return;
    AdaptiveImg::FULL_IMG(popup, true, false);
    popup->setY(popup->y() + down);
}

void dropIn(DisplayObject *object, double from, double seconds, std::function<void()> onComplete)
{
    if (!object)
        return;
    engine::anim::TweenOptions options;
    options.ease = engine::anim::Ease::ElasticOut;
    options.onComplete = std::move(onComplete);
    // The object's present y is where the drop ends, so place it before calling this. A `from` of
    // 200 is passed as "-200".
    engine::anim::Tweener::from(object, seconds, {{"y", QStringLiteral("-%1").arg(from)}}, options);
}

topic::Component *showComponent(const QuestionRecord &record, ScrollContainer *panel, double x,
                                const std::optional<HeldAnswer> &held, bool keyAfterAdding, QObject *context)
{
    topic::Component *component = topic::ComponentFactory::create(record.type, record.count);
    if (!component || !panel)
        return component;
    placeComponent(component, record.type, x);
    if (!keyAfterAdding)
        component->setKey(record.key);
    panel->addChildAt(component, 0);
    if (keyAfterAdding)
        component->setKey(record.key);
    // Stands after both places that set the key, so the answer meets a component that has its key
    // in either order.
    if (held) {
        component->setValue(held->value);
        component->setDisabled(true);
    }
    QPointer<ScrollContainer> owner = panel;
    component->addEventListener(Mode::UPDATE, context, [owner, component](Event &) {
        // An update may come when the panel has gone or the component has been taken off; it must
        // not be put back then.
        if (!owner || component->parentSprite() != owner)
            return;
        owner->removeChild(component);
        owner->addChildAt(component, 0);
    });
    return component;
}

void takeDown(QPointer<topic::Component> &component)
{
    if (!component)
        return;
    // The caller's pointer is emptied first, so code that runs during the teardown finds null and
    // a second call does nothing.
    topic::Component *c = component;
    component.clear();
    c->removeEventListeners(Mode::UPDATE);
    c->destroy();
    c->removeFromParent(true);
}

QString creditPoints(int &total, int score)
{
    // A total of 120 and a score of 5 leave 125 in `total` and "125" in the record; without a
    // record just the total changes.
    total += score;
    const QString text = QString::number(total);
    if (Global::userinfo)
        Global::userinfo->insert(QStringLiteral("integral"), text);
    return text;
}

bool isListTap(QPointF began, QPointF ended)
{
    // A touch begun at (100, 300) counts when it ends at (100, 310), but not at (101, 300) or
    // (100, 299).
    return ended.x() == began.x() && ended.y() >= began.y();
}

void placeComponent(DisplayObject *component, const QString &questionType, double x)
{
    if (!component)
        return;
    const bool fill = questionType == topic::ComponentFactory::FILL;
    const bool ligature = questionType == topic::ComponentFactory::LIGATURE;
    component->setPosition(x, fill || ligature ? 4 : 8);
    component->setScale(fill ? 1.0 : 1.2);
}

} // namespace ScreenKit

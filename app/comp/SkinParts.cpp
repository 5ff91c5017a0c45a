#include "comp/SkinParts.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSkin, "qx.skin")

using namespace engine::display;

namespace {

// The sprite that should hold the last part of `path`: the deepest existing sprite on the way.
Sprite *holderOf(Sprite *skin, const QString &path)
{
    Sprite *holder = skin;
    const QStringList parts = path.split(QLatin1Char('.'));
    // The last part is left out because it names the missing child itself. For
    // "spr_loginPanel.loginBtn" only "spr_loginPanel" is looked up: if it is a sprite it becomes
    // the holder, otherwise the skin stays the holder.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        auto *next = qobject_cast<Sprite *>(holder->getChildByName(parts.at(i)));
        if (!next)
            break;
        holder = next;
    }
    return holder;
}

// Never returns null. Without a skin the new part has no parent and no warning is logged. A child
// of another kind fails the cast and counts as missing.
template <typename T> T *find(Sprite *skin, const QString &path, T *(*make)())
{
    if (!skin)
        return make();
    if (auto *found = qobject_cast<T *>(skin->getChildByName(path)))
        return found;
    qCWarning(lcSkin).noquote() << "the skin" << skin->name() << "has no" << path << "of the kind asked for";
    T *standIn = make();
    standIn->setName(path.section(QLatin1Char('.'), -1));
    holderOf(skin, path)->addChild(standIn);
    return standIn;
}

Sprite *makeSprite()
{
    return new Sprite;
}

TextField *makeText()
{
    return new TextField(0, 0);
}

engine::display::Button *makeButton()
{
    return new engine::display::Button(nullptr);
}

MovieClip *makeClip()
{
    return new MovieClip;
}

} // namespace

namespace SkinParts {

Sprite *sprite(Sprite *skin, const QString &path)
{
    return find<Sprite>(skin, path, &makeSprite);
}

TextField *text(Sprite *skin, const QString &path)
{
    return find<TextField>(skin, path, &makeText);
}

engine::display::Button *button(Sprite *skin, const QString &path)
{
    return find<engine::display::Button>(skin, path, &makeButton);
}

MovieClip *clip(Sprite *skin, const QString &path)
{
    return find<MovieClip>(skin, path, &makeClip);
}

DisplayObject *object(Sprite *skin, const QString &path)
{
    // No cast is made here, so a child of whatever kind is accepted; only a missing one goes on to
    // sprite().
    if (skin)
        if (DisplayObject *found = skin->getChildByName(path))
            return found;
    return sprite(skin, path);
}

void onTouchEnd(DisplayObject *part, QObject *context, std::function<void()> fn)
{
    if (!part)
        return;
    part->addEventListener(TouchEvent::Touch, context, [fn = std::move(fn)](Event &event) {
        const auto *touch = dynamic_cast<TouchEvent *>(&event);
        if (touch && touch->phase() == TouchPhase::Ended)
            fn();
    });
}

void onTriggered(engine::display::Button *button, QObject *context, std::function<void()> fn)
{
    if (!button)
        return;
    button->addEventListener(engine::display::Button::Triggered, context,
                             [fn = std::move(fn)](Event &) { fn(); });
}

} // namespace SkinParts

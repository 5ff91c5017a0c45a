/*
 * Gives the question kinds neutral defaults for what they do not override, along with a shared
 * teardown and tint. The teardown hangs on the Removed event, and itemsRemoved() lets each kind
 * drop its own pointers on the way.
 */
#include "overlay/topic/Component.h"

#include "display/topic/AnswerKey.h"

#include "engine/anim/Juggler.h"
#include "engine/anim/TweenRunner.h"

namespace overlay::topic {

using engine::display::ColorMatrix;
using engine::display::ColorMatrixFilter;
using engine::display::Event;

Component::Component(QObject *parent) : Sprite(parent)
{
    addEventListener(Removed, this, [this](Event &) { onRemoved(); });
}

Component::~Component() = default;

void Component::onRemoved()
{
    // The listener goes first, so the teardown does not run again on a later removal.
    removeEventListeners(Removed);
    m_emptied = true;
    if (engine::anim::Juggler *juggler = engine::anim::Juggler::main()) {
        juggler->cancelAll(this);
        juggler->tweens().killTweensOf(this);
    }
    // Disposing the children ends their listeners, delayed steps and tweens with them.
    _items.clear();
    // Subclass lists are cleared before the children are disposed, so they are not left pointing
    // at disposed items.
    itemsRemoved();
    removeChildren(true);
}

void Component::setKey(const QString &) {}

QString Component::key() const
{
    return ::topic::AnswerKey::readable(_keys);
}

bool Component::isRight() const
{
    return false;
}

QString Component::value() const
{
    return QString();
}

void Component::setValue(const QString &) {}

void Component::setDisabled(bool) {}

bool Component::disabled() const
{
    return _disabled;
}

void Component::destroy() {}

ColorMatrixFilter *Component::makeTint(const QColor &color, QObject *parent)
{
    // Each row of five ends in a constant offset. The colour rows hold nothing else, so the source
    // colour drops out, while the 1 at index 18 passes alpha through.
    ColorMatrix m{};
    m[4] = float(color.red());
    m[9] = float(color.green());
    m[14] = float(color.blue());
    m[18] = 1;
    return new ColorMatrixFilter(m, parent);
}

void Component::paint(const QColor &color)
{
    if (!color.isValid()) {
        setFilter(nullptr);
        delete _colorInfo.data();
        return;
    }
    delete _colorInfo.data();
    _colorInfo = makeTint(color, this);
    setFilter(_colorInfo);
}

} // namespace overlay::topic

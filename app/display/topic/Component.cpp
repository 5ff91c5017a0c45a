#include "display/topic/Component.h"

#include "display/topic/AnswerKey.h"

#include "engine/display/ColorMatrixFilter.h"

namespace topic {

namespace {

// Filters parented to the object they are on go with their removal: the component keeps its one
// filter on a holder of its own instead.
engine::display::ColorMatrixFilter *makeGrey(QObject *owner)
{
    auto *holder = new QObject(owner);
    auto *filter = new engine::display::ColorMatrixFilter(holder);
    filter->setSaturation(-1);
    return filter;
}

} // namespace

Component::Component(QObject *parent) : Sprite(parent), grayscaleFilter(makeGrey(this)) {}

Component::~Component() = default;

void Component::setKey(const QString &) {}

QString Component::key() const
{
    return AnswerKey::readable(keyArr);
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

bool Component::isAnswer() const
{
    return false;
}

void Component::destroy() {}

void Component::applyLock(bool disabled)
{
    _disabled = disabled;
    setFilter(disabled ? grayscaleFilter : nullptr);
}

} // namespace topic

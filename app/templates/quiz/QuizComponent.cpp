#include "templates/quiz/QuizComponent.h"

engine::display::DisplayObject *QuizComponent::create(const QString &)
{
    return nullptr;
}

void QuizComponent::setType(engine::display::DisplayObject *, const QString &) {}

void QuizComponent::setKey(engine::display::DisplayObject *, const QString &) {}

QStringList QuizComponent::answer(const engine::display::DisplayObject *)
{
    return {};
}

void QuizComponent::restore(engine::display::DisplayObject *, const QStringList &) {}

bool QuizComponent::isRight(const engine::display::DisplayObject *)
{
    return false;
}

void QuizComponent::setDisabled(engine::display::DisplayObject *, bool) {}

/*
 * Lets a host handle three kinds of answer component through plain display objects. create picks
 * the class by type name; the other functions cast the object back and, for null or a foreign
 * object, do nothing or return an empty result. answer and restore are a pair, and treat fill-in
 * components apart so that commas in a blank survive.
 */
#include "templates/quiz/QuizComponent.h"

#include "overlay/topic/Components.h"

using overlay::topic::Component;

namespace {

Component *component(engine::display::DisplayObject *c)
{
    return qobject_cast<Component *>(c);
}

const Component *component(const engine::display::DisplayObject *c)
{
    return qobject_cast<const Component *>(c);
}

} // namespace

engine::display::DisplayObject *QuizComponent::create(const QString &type)
{
    if (type == QLatin1String("fill"))
        return new overlay::topic::Completion;
    if (type == QLatin1String("choose"))
        return new overlay::topic::Choice;
    if (type == QLatin1String("tfng"))
        return new overlay::topic::TFNG;
    return nullptr;
}

void QuizComponent::setType(engine::display::DisplayObject *c, const QString &type)
{
    if (Component *k = component(c))
        k->type = type;
}

void QuizComponent::setKey(engine::display::DisplayObject *c, const QString &key)
{
    if (Component *k = component(c))
        k->setKey(key);
}

QStringList QuizComponent::answer(const engine::display::DisplayObject *c)
{
    // the blanks one by one: a comma typed into a blank is part of its text
    if (auto *fill = qobject_cast<const overlay::topic::Completion *>(c)) {
        QStringList texts;
        for (const overlay::topic::CompletionItem *blank : fill->blanks())
            texts << blank->text();
        return texts;
    }
    const Component *k = component(c);
    // "A,,B" gives three rows with an empty one in the middle. An empty value still gives one
    // empty row, while an object that is no component gives no rows.
    return k ? k->value().split(QLatin1Char(',')) : QStringList();
}

void QuizComponent::restore(engine::display::DisplayObject *c, const QStringList &answer)
{
    if (auto *fill = qobject_cast<overlay::topic::Completion *>(c)) {
        const QList<overlay::topic::CompletionItem *> &blanks = fill->blanks();
        // Blanks beyond the kept texts are emptied, since value(i) gives an empty string past the
        // end; surplus texts are ignored.
        for (int i = 0; i < blanks.size(); ++i)
            blanks[i]->setText(answer.value(i));
        return;
    }
    if (Component *k = component(c))
        k->setValue(answer.join(QLatin1Char(',')));
}

bool QuizComponent::isRight(const engine::display::DisplayObject *c)
{
    const Component *k = component(c);
    // An object that is no component counts as not right.
    return k && k->isRight();
}

void QuizComponent::setDisabled(engine::display::DisplayObject *c, bool disabled)
{
    if (Component *k = component(c))
        k->setDisabled(disabled);
}

void QuizComponent::release(engine::display::DisplayObject *c)
{
    if (!c)
        return;
    // taken off, it empties itself; the object is the host's to delete
    c->removeFromParent();
    // Deletion waits for the event loop, so a handler of the component that is still running can
    // finish.
    c->deleteLater();
}

/*
 * Turns a question's type string into a new component by comparing it with the type names one
 * after another. The three-argument create goes through the two-argument one, so a choice has its
 * type before its key arrives.
 */
#include "display/topic/ComponentFactory.h"

#include "display/topic/Choice.h"
#include "display/topic/Completion.h"
#include "display/topic/Ligature.h"
#include "display/topic/TFNG.h"

namespace topic {

bool ComponentFactory::isKnownType(const QString &questionType)
{
    return questionType == FILL || questionType == CHOOSE || questionType == FHCHOOSE ||
           questionType == PDCHOOSE || questionType == TFNG || questionType == LIGATURE;
}

Component *ComponentFactory::create(const QString &questionType, const QString &count)
{
    if (questionType == FILL)
        return new Completion;
    // The qualifier is needed: inside this struct plain TFNG is the type string, not the class.
    if (questionType == TFNG)
        return new topic::TFNG;
    if (questionType == LIGATURE)
        return new Ligature;
    if (questionType != CHOOSE && questionType != FHCHOOSE && questionType != PDCHOOSE)
        return nullptr;
    auto *choice = new Choice;
    // With count "4" a "choose" question gets the type "4"; the other two types ignore count.
    choice->type = questionType == FHCHOOSE ? Choice::SS : questionType == PDCHOOSE ? Choice::FH : count;
    return choice;
}

Component *ComponentFactory::create(const QString &questionType, const QString &count, const QString &key)
{
    Component *component = create(questionType, count);
    if (component)
        component->setKey(key);
    return component;
}

} // namespace topic

/*
 * Stacks one blank per key part and judges each blank against the part at the same index. The
 * blanks hold the answer text, which value() joins and setValue() deals out again. When a blank
 * reports the end of an edit, the stack is laid out anew and the host is told afterwards.
 */
#include "display/topic/Completion.h"

#include "MEvent/Mode.h"
#include "display/topic/AnswerKey.h"
#include "display/topic/CompletionItem.h"

#include "engine/anim/Juggler.h"
#include "engine/display/Event.h"

namespace topic {

using namespace engine::display;

Completion::Completion(QObject *parent) : Component(parent) {}

Completion::~Completion() = default;

void Completion::setKey(const QString &key)
{
    keyArr = AnswerKey::parts(key);
    for (int i = 0; i < keyArr.size(); ++i) {
        auto *item = new CompletionItem;
        item->setScale(1.2);
        item->setMark(i);
        item->setY(i * item->height());
        addChild(item);
        item->addEventListener(CompletionItem::UPDATE, this, [this](Event &) { restack(); });
        m_itemArr << item;
    }
}

// Blanks can differ in height once an answer wraps, so each one is placed below the actual end of
// the one before: heights of 50, 90 and 50 give tops at 0, 50 and 140.
void Completion::restack()
{
    CompletionItem *prevItem = nullptr;
    for (CompletionItem *item : std::as_const(m_itemArr)) {
        item->setY(prevItem ? prevItem->y() + prevItem->height() : 0);
        prevItem = item;
    }
    // The host measures the component after the focus handling that led here has finished.
    if (engine::anim::Juggler *juggler = engine::anim::Juggler::main())
        juggler->delayedCall(this, 0, [this] { dispatchEventWith(Mode::UPDATE); });
}

QString Completion::value() const
{
    QStringList entries;
    for (const CompletionItem *item : m_itemArr)
        entries << item->text();
    return entries.join(AnswerKey::ENTRY_SEPARATOR);
}

void Completion::setValue(const QString &value)
{
    const QStringList entries = value.split(AnswerKey::ENTRY_SEPARATOR);
    // Runs over the blanks, not the entries: value(i) past the end is an empty string, so "3,5" on
    // three blanks leaves the third empty.
    for (int i = 0; i < m_itemArr.size(); ++i)
        m_itemArr.at(i)->setText(entries.value(i));
}

bool Completion::isAnswer() const
{
    // Without any blanks value() is "", which splits into one empty entry, so the result is false
    // then too.
    for (const QString &entry : value().split(AnswerKey::ENTRY_SEPARATOR))
        if (entry.isEmpty())
            return false;
    return true;
}

bool Completion::isRight() const
{
    // Before a key is set there are no blanks to fail the loop below, and the result would be
    // true.
    if (keyArr.isEmpty())
        return false;
    for (int i = 0; i < m_itemArr.size(); ++i)
        if (!AnswerKey::blankMatches(keyArr.value(i), m_itemArr.at(i)->text()))
            return false;
    return true;
}

void Completion::setDisabled(bool disabled)
{
    applyLock(disabled);
    for (CompletionItem *item : std::as_const(m_itemArr))
        item->setDisabled(disabled);
}

void Completion::destroy()
{
    // Each blank leaves the list and loses its UPDATE listener before it is released, so restack()
    // cannot run for a blank that is being taken down.
    while (!m_itemArr.isEmpty()) {
        CompletionItem *item = m_itemArr.takeLast();
        item->removeEventListeners(CompletionItem::UPDATE);
        item->destroy();
    }
}

} // namespace topic

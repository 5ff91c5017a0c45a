/*
 * Builds one blank per key part and judges the typed texts against the parts by index, so _keys
 * and m_blanks must stay in the same order. setValue() and setDisabled() reach just the blanks
 * that exist, so setKey() has to come first.
 */
#include "overlay/topic/Completion.h"

#include "display/topic/AnswerKey.h"
#include "overlay/topic/CompletionItem.h"

namespace overlay::topic {

using ::topic::AnswerKey;

Completion::Completion(QObject *parent) : Component(parent) {}

Completion::~Completion() = default;

void Completion::setKey(const QString &key)
{
    _keys = AnswerKey::parts(key);
    // At least 1, because the row number is found by dividing by it.
    const unsigned perRow = std::max(1u, item_row);
    for (int i = 0; i < _keys.size(); ++i) {
        auto *item = new CompletionItem;
        item->mark(i);
        const double w = item->width(), h = item->height();
        // With item_row 2, index 3 lands in the second column of the second row, at x = w +
        // item_x_interval and y = h.
        item->setPosition((w + item_x_interval) * (i % 2), (unsigned(i) / perRow) * h);
        item->setMax_width(w + item_x_interval - 50);
        addChild(item);
        _items << item;
        m_blanks << item;
    }
}

QString Completion::value() const
{
    QStringList entries;
    for (const CompletionItem *item : m_blanks)
        entries << item->text();
    return entries.join(AnswerKey::ENTRY_SEPARATOR);
}

void Completion::setValue(const QString &value)
{
    const QStringList entries = value.split(AnswerKey::ENTRY_SEPARATOR);
    // Missing entries read as empty text, so a short answer clears the remaining blanks.
    for (int i = 0; i < m_blanks.size(); ++i)
        m_blanks.at(i)->setText(entries.value(i));
}

bool Completion::isRight() const
{
    if (_keys.isEmpty() || m_blanks.isEmpty())
        return false;
    QStringList texts;
    for (const CompletionItem *item : m_blanks)
        texts << item->text();
    // A pair result is final even when it is false; without one, the blanks are judged one by one.
    if (const std::optional<bool> pair = AnswerKey::orderedPair(_keys, texts))
        return *pair;
    for (int i = 0; i < m_blanks.size(); ++i)
        if (!AnswerKey::blankMatches(_keys.value(i), texts.at(i), AnswerKey::Signs::Exact))
            return false;
    return true;
}

void Completion::setDisabled(bool disabled)
{
    _disabled = disabled;
    for (CompletionItem *item : std::as_const(m_blanks))
        item->setDisabled(disabled);
}

void Completion::itemsRemoved()
{
    m_blanks.clear();
}

} // namespace overlay::topic

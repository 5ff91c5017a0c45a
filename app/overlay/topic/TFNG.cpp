/*
 * Makes one toggle per key part and translates between toggle states, answer texts and key codes
 * with the help of AnswerKey. Toggles and parts match by position, so m_toggles must stay in key
 * order, and setKey() must run before an answer is restored or locked.
 */
#include "overlay/topic/TFNG.h"

#include "display/topic/AnswerKey.h"
#include "overlay/topic/TFNGItem.h"

namespace overlay::topic {

using ::topic::AnswerKey;

TFNG::TFNG(QObject *parent) : Component(parent) {}

TFNG::~TFNG() = default;

TFNGItem *TFNG::addToggle(int i, const QString &id)
{
    auto *item = new TFNGItem;
    item->setId(id);
    const unsigned perRow = std::max(1u, item_row);
    // With item_row 2 and item_y_interval 20, index 2 starts the second row at y = height + 30.
    item->setPosition((item->width() + item_x_interval) * (i % 2),
                      (unsigned(i) / perRow) * (item->height() + 10) + item_y_interval);
    addChild(item);
    _items << item;
    m_toggles << item;
    return item;
}

void TFNG::setKey(const QString &key)
{
    _keys = AnswerKey::parts(key);
    for (int i = 0; i < _keys.size(); ++i)
        addToggle(i, QString::number(i + 1));
}

QString TFNG::key() const
{
    return AnswerKey::trueFalseReadable(_keys);
}

QString TFNG::value() const
{
    QStringList entries;
    for (const TFNGItem *item : m_toggles)
        entries << item->value();
    return entries.join(AnswerKey::ENTRY_SEPARATOR);
}

bool TFNG::isRight() const
{
    QList<std::optional<bool>> answers;
    // An unanswered statement is passed on as no value, which keeps it apart from one answered
    // false.
    for (const TFNGItem *item : m_toggles)
        answers << (item->isAnswered() ? std::optional<bool>(item->TOF()) : std::nullopt);
    return AnswerKey::trueFalseCodes(answers) == _keys.join(AnswerKey::ENTRY_SEPARATOR);
}

void TFNG::setValue(const QString &value)
{
    const QList<std::optional<bool>> entries = AnswerKey::trueFalseEntries(value);
    for (int i = 0; i < m_toggles.size() && i < entries.size(); ++i)
        if (entries.at(i))
            m_toggles.at(i)->setTOF(*entries.at(i));
}

void TFNG::setDisabled(bool disabled)
{
    _disabled = disabled;
    for (TFNGItem *item : std::as_const(m_toggles))
        item->setDisabled(disabled);
    // On unlocking, the invalid colour makes paint() take the tint off.
    paint(disabled ? LOCKED_COLOR : QColor());
}

void TFNG::itemsRemoved()
{
    // This just forgets the pointers; Component disposes the toggles afterwards as its children.
    m_toggles.clear();
}

} // namespace overlay::topic

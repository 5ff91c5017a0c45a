/*
 * Shows one toggle for each key part and keeps the answers in the toggles themselves. They are
 * read in two forms: value joins the readable texts, and codeText gives the digits that isRight
 * compares with the key. setKey has to run first, as the other answer methods work on the toggles
 * it made.
 */
#include "display/topic/TFNG.h"

#include "display/topic/AnswerKey.h"
#include "display/topic/TFNGItem.h"

namespace topic {

TFNG::TFNG(QObject *parent) : Component(parent) {}

TFNG::~TFNG() = default;

void TFNG::setKey(const QString &key)
{
    keyArr = AnswerKey::parts(key);
    // An item_row of 0 would divide by zero below, so at least 1 is used.
    const unsigned perRow = std::max(1u, item_row);
    for (int i = 0; i < keyArr.size(); ++i) {
        auto *item = new TFNGItem;
        item->setScale(0.8);
        item->setId(QString::number(i + 1) + QStringLiteral("、"));
        item->setPosition((item->width() + item_x_interval) * (i % 2),
                          (unsigned(i) / perRow) * (item->height() + 10));
        addChild(item);
        m_itemArr << item;
    }
}

QString TFNG::key() const
{
    return AnswerKey::trueFalseReadable(keyArr);
}

QString TFNG::value() const
{
    QStringList entries;
    for (const TFNGItem *item : m_itemArr)
        entries << item->value();
    return entries.join(AnswerKey::ENTRY_SEPARATOR);
}

QString TFNG::codeText() const
{
    QList<std::optional<bool>> answers;
    // TOF() is false before the first answer too, so isAnswered has to tell an open statement from
    // a false one. True, open, false gives "1,2,0".
    for (const TFNGItem *item : m_itemArr)
        answers << (item->isAnswered() ? std::optional<bool>(item->TOF()) : std::nullopt);
    return AnswerKey::trueFalseCodes(answers);
}

bool TFNG::isRight() const
{
    // An open statement gives 2, which matches neither 0 nor 1 in the key, so a gap is judged
    // wrong.
    return codeText() == keyArr.join(AnswerKey::ENTRY_SEPARATOR);
}

bool TFNG::isAnswer() const
{
    return !value().contains(TFNGItem::UNANSWERED);
}

void TFNG::setValue(const QString &value)
{
    const QList<std::optional<bool>> entries = AnswerKey::trueFalseEntries(value);
    // Toggles beyond the last entry keep their state, and surplus entries are ignored.
    for (int i = 0; i < m_itemArr.size() && i < entries.size(); ++i)
        if (entries.at(i))
            m_itemArr.at(i)->setTOF(*entries.at(i));
}

void TFNG::setDisabled(bool disabled)
{
    applyLock(disabled);
    for (TFNGItem *item : std::as_const(m_itemArr))
        item->setDisabled(disabled);
}

void TFNG::destroy()
{
    while (!m_itemArr.isEmpty())
        m_itemArr.takeLast()->destroy();
}

} // namespace topic

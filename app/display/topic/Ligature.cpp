/*
 * Builds one lettered row for each partner in the key and judges the question by comparing joined
 * strings. setKey fills both keyArr and the row list, so row i belongs to entry i of keyArr. The
 * other methods walk the rows in that same order.
 */
#include "display/topic/Ligature.h"

#include "display/topic/AnswerKey.h"
#include "display/topic/LigatureItem.h"

namespace topic {

Ligature::Ligature(QObject *parent) : Component(parent)
{
    item_x_interval = 150;
    item_y_interval = 5;
}

Ligature::~Ligature() = default;

void Ligature::setKey(const QString &key)
{
    keyArr = AnswerKey::partners(AnswerKey::parts(key));
    for (int i = 0; i < keyArr.size(); ++i) {
        auto *item = new LigatureItem;
        item->setScale(0.8);
        // 65 is the letter A: row 0 gets A, row 25 gets Z, and later rows stay at Z.
        item->setText(QString(QChar(65 + std::min(i, 25))));
        item->setY(i * (item->height() + 5));
        addChild(item);
        m_itemArr << item;
    }
}

QString Ligature::value() const
{
    QStringList entries;
    for (const LigatureItem *item : m_itemArr)
        entries << item->answer();
    return entries.join(AnswerKey::ENTRY_SEPARATOR);
}

void Ligature::setValue(const QString &value)
{
    const QStringList entries = value.split(AnswerKey::ENTRY_SEPARATOR);
    // Past the end value(i) gives an empty string, so rows without an entry are cleared; surplus
    // entries are dropped.
    for (int i = 0; i < m_itemArr.size(); ++i)
        m_itemArr.at(i)->setAnswer(entries.value(i));
}

bool Ligature::isRight() const
{
    // Order counts and there is no partial credit: with the partners 3 and 1, the answers 1 and 3
    // are wrong.
    return value() == keyArr.join(AnswerKey::ENTRY_SEPARATOR);
}

bool Ligature::isAnswer() const
{
    // Every row needs its partner, digits or not: one row alone is not an answer, and a partner
    // without digits is one.
    for (const LigatureItem *item : m_itemArr)
        if (item->answer().isEmpty())
            return false;
    return true;
}

void Ligature::setDisabled(bool disabled)
{
    applyLock(disabled);
    for (LigatureItem *item : std::as_const(m_itemArr))
        item->setDisabled(disabled);
}

bool Ligature::disabled() const
{
    return _disabled;
}

void Ligature::destroy()
{
    for (int i = int(m_itemArr.size()) - 1; i >= 0; --i)
        m_itemArr.at(i)->destroy();
    m_itemArr.clear();
}

} // namespace topic

/*
 * Builds lettered options as a single row and reads the answer back from the picked option's
 * label, whose first character is compared with `answer`. Click handling is left to Choice through
 * listenTo().
 */
#include "overlay/topic/EChoice.h"

#include "display/topic/AnswerKey.h"
#include "overlay/topic/ChoiceItem.h"

namespace overlay::topic {

EChoice::EChoice(QObject *parent) : Choice(parent)
{
    tm.color = LABEL_COLOR;
}

EChoice::~EChoice() = default;

void EChoice::setKey(const QString &key)
{
    _keys = ::topic::AnswerKey::parts(key);
    m_radioArr.clear();
    QList<ChoiceItem *> row;
    bool ok = false;
    // A `type` that is no number leaves ok false and makes no options. Options beyond the key's
    // parts get a letter with no text.
    const int count = std::clamp(type.toInt(&ok), 0, ::topic::AnswerKey::MAX_OPTIONS);
    for (int i = 0; ok && i < count; ++i) {
        auto *item = new ChoiceItem;
        item->id = QStringLiteral("btn0-%1").arg(i);
        listenTo(item);
        QString text = _keys.value(i);
        // One leading space is dropped: " red" at index 1 becomes "B、red".
        if (text.startsWith(QLatin1Char(' ')))
            text.remove(0, 1);
        // The format precedes the label, because setLabel() measures the text to decide on
        // wrapping.
        item->setTextFormat(tm);
        item->setLabel(QString(QChar(65 + i)) + QStringLiteral("、") + text);
        addChild(item);
        _items << item;
        row << item;
    }
    // Two to a line; a line is as tall as the taller of options A and B.
    const double lineHeight =
        std::max(row.value(0) ? row.at(0)->height() : 0.0, row.value(1) ? row.at(1)->height() : 0.0) + 5;
    // Index 3 lands at x = 352 - 5 = 347, one lineHeight down.
    for (int i = 0; i < row.size(); ++i)
        row.at(i)->move(COLUMN_STEP * (i % 2) - 5, (i / 2) * lineHeight);
    m_radioArr << row;
}

QString EChoice::value() const
{
    for (ChoiceItem *item : m_radioArr.value(0))
        if (item->selected())
            return item->label();
    return QString();
}

bool EChoice::isRight() const
{
    const QString picked = value();
    return !picked.isEmpty() && picked.left(1) == answer;
}

void EChoice::destroy()
{
    removeFromParent(false);
    dispose();
}

} // namespace overlay::topic

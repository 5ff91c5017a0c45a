/*
 * Builds rows of options from an answer key, one row per part of the key, and compares the picks
 * with that key. type and tm have to be set before setKey, which reads them while it builds.
 * m_radioArr holds the rows, and value, setValue, updateItem and setDisabled work on it. An
 * option's update event leads to updateItem, which keeps a row to one pick.
 */
#include "overlay/topic/Choice.h"

#include "MEvent/Mode.h"
#include "display/topic/AnswerKey.h"
#include "display/topic/Choice.h"
#include "overlay/topic/ChoiceItem.h"

#include "engine/display/TextField.h"

namespace overlay::topic {

using namespace engine::display;
using ::topic::AnswerKey;

namespace {

ColorMatrix luminance()
{
    // Red, green and blue all become 0.3r + 0.59g + 0.11b, and alpha is kept. Pure red (255, 0, 0)
    // turns into a grey of about 77; white stays white, as the weights add up to 1.
    return {0.3f, 0.59f, 0.11f, 0, 0, 0.3f, 0.59f, 0.11f, 0, 0, 0.3f, 0.59f, 0.11f, 0, 0, 0, 0, 0, 1, 0};
}

} // namespace

Choice::Choice(QObject *parent) : Component(parent), matrix(luminance())
{
    tm.size = 24;
}

Choice::~Choice() = default;

QStringList Choice::replace(const QString &text)
{
    return AnswerKey::choiceParts(text);
}

int Choice::optionCount(int row) const
{
    if (type == FH || type == SS)
        return int(::topic::Choice::itemValue(type).size());
    return AnswerKey::optionCount(type, row, AnswerKey::CountFallback::MissingZeroOrNotNumber);
}

void Choice::listenTo(ChoiceItem *item)
{
    item->addEventListener(Mode::UPDATE, this, [this, item](Event &) { updateItem(item); });
}

void Choice::setKey(const QString &key)
{
    _keys = replace(key);
    m_radioArr.clear();
    const QStringList signs = ::topic::Choice::itemValue(type);
    for (int j = 0; j < _keys.size(); ++j) {
        auto *rowLabel = new TextField(10, 30);
        if (!tm.font.isEmpty())
            rowLabel->setFontName(tm.font);
        rowLabel->setFontSize(tm.size);
        rowLabel->setColor(tm.color.isValid() ? tm.color : QColor(0x4A, 0x32, 0x22)); // the app's ink
        rowLabel->setMultiline(false);
        rowLabel->setHAlign(Qt::AlignLeft);
        rowLabel->setAutoSize(TextAutoSize::Horizontal);
        rowLabel->setTouchable(false);
        rowLabel->setText(QString::number(j + 1) + QStringLiteral(".\t "));
        rowLabel->setY(ROW_STEP * j);
        addChild(rowLabel);
        m_rowLabels << rowLabel;

        QList<ChoiceItem *> row;
        const int count = optionCount(j);
        // Measured on a fresh option, before its label is set, so that the options lie evenly.
        double w = 0, h = 0;
        for (int i = 0; i < count; ++i) {
            auto *item = new ChoiceItem;
            if (i == 0) {
                w = item->width();
                h = item->height();
            }
            item->id = QStringLiteral("btn%1-%2").arg(j).arg(i);
            listenTo(item);
            item->move(i * w + OPTIONS_X, j * (h + 4) - 2);
            // Options beyond the list of signs get letters counted from 65, "A", so index 2 gives
            // "C".
            item->setLabel(i < signs.size() ? signs.at(i) : QString(QChar(65 + i)));
            addChild(item);
            _items << item;
            row << item;
        }
        m_radioArr << row;
    }
}

void Choice::updateItem(ChoiceItem *item)
{
    // An option that has just been cleared stops here. Otherwise an update of its own would clear
    // the option picked in its place.
    if (!item->selected())
        return;
    for (const QList<ChoiceItem *> &row : std::as_const(m_radioArr)) {
        if (!row.contains(item))
            continue;
        for (ChoiceItem *other : row)
            if (other != item)
                other->setSelected(false);
    }
}

QString Choice::value() const
{
    QStringList entries;
    for (const QList<ChoiceItem *> &row : m_radioArr) {
        // A row without a pick still gives an entry, so entry i belongs to row i and isRight
        // compares like with like.
        QString picked = UNPICKED;
        for (ChoiceItem *item : row) {
            if (item->selected()) {
                picked = item->label();
                break;
            }
        }
        entries << picked;
    }
    return entries.join(AnswerKey::ENTRY_SEPARATOR);
}

bool Choice::isRight() const
{
    return _keys.join(AnswerKey::ENTRY_SEPARATOR) == value();
}

void Choice::setValue(const QString &value)
{
    // The value is split in the same way as the key. Extra parts are ignored, and this loop
    // changes nothing in rows beyond the parts or without a matching label.
    const QStringList parts = replace(value);
    for (int i = 0; i < m_radioArr.size() && i < parts.size(); ++i)
        for (ChoiceItem *item : std::as_const(m_radioArr[i]))
            if (item->label() == parts.at(i))
                item->setSelected(true);
}

void Choice::setDisabled(bool disabled)
{
    _disabled = disabled;
    for (const QList<ChoiceItem *> &row : std::as_const(m_radioArr)) {
        for (ChoiceItem *item : row) {
            item->setDisabled(disabled);
            item->setFilter(disabled ? new ColorMatrixFilter(matrix, item) : nullptr);
        }
    }
}

void Choice::itemsRemoved()
{
    // Emptied so that value and setDisabled do not reach through pointers to options that have
    // been removed.
    m_radioArr.clear();
    m_rowLabels.clear();
}

} // namespace overlay::topic

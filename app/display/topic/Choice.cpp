/*
 * Builds a grid of options from the answer key, one row per key part, and judges the picks as
 * text. `type` has to be set before the key, because option counts and sign labels are read from
 * it while the rows are built. The options themselves hold the answer: value() reads their pick
 * marks, isRight() compares that text with the joined key, and setValue() finds options again by
 * label. A touch toggles an option first, and its update event then clears the rest of the row.
 */
#include "display/topic/Choice.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "display/topic/AnswerKey.h"
#include "display/topic/ChoiceItem.h"

#include "engine/display/TextField.h"

#include <QRegularExpression>

namespace topic {

using namespace engine::display;

// The labels are full-width because replace() turns the key's ASCII signs full-width too, so a
// label and a key part can be compared as plain text. The empty list for any other type makes
// setKey() fall back to letters.
QStringList Choice::itemValue(const QString &type)
{
    if (type == FH)
        return {QStringLiteral("＞"), QStringLiteral("＜"), QStringLiteral("＝")};
    if (type == SS)
        return {QStringLiteral("＋"), QStringLiteral("－"), QStringLiteral("×"), QStringLiteral("÷")};
    return {};
}

Choice::Choice(QObject *parent) : Component(parent) {}

Choice::~Choice() = default;

QStringList Choice::replace(const QString &text)
{
    return AnswerKey::choiceParts(text);
}

// A sign set gives every row the same count, 3 for "符号" and 4 for "算式". Otherwise the row's own
// entry counts: with "4,3", row 0 has 4 options and row 1 has 3.
int Choice::optionCount(int row) const
{
    if (type == FH || type == SS)
        return int(itemValue(type).size());
    return AnswerKey::optionCount(type, row, AnswerKey::CountFallback::MissingOrEmpty);
}

bool Choice::rowAndColumn(const QString &id, int *row, int *column)
{
    // Anchored at both ends, so the whole id must fit: "btn2-0" gives row 2, column 0. On a
    // mismatch the outputs stay unwritten.
    static const QRegularExpression form(QStringLiteral("^btn(\\d+)-(\\d+)$"));
    const QRegularExpressionMatch m = form.match(id);
    if (!m.hasMatch())
        return false;
    *row = m.captured(1).toInt();
    *column = m.captured(2).toInt();
    return true;
}

void Choice::setKey(const QString &key)
{
    keyArr = replace(key);
    m_radioArr.clear();
    const QStringList signs = itemValue(type);
    for (int j = 0; j < keyArr.size(); ++j) {
        auto *rowLabel = new TextField(10, 30.8);
        rowLabel->setFontName(Global::fontName);
        rowLabel->setFontSize(28);
        rowLabel->setMultiline(false);
        rowLabel->setHAlign(Qt::AlignLeft);
        rowLabel->setAutoSize(TextAutoSize::Horizontal);
        rowLabel->setText(QString::number(j + 1) + QStringLiteral("、"));
        rowLabel->setY(42.0 * j);
        addChild(rowLabel);
        m_rowLabels << rowLabel;

        QList<ChoiceItem *> row;
        const int count = optionCount(j);
        // Measured on a fresh option, before its label is set, so that the options lie evenly.
        double w = 0, h = 0;
        for (int i = 0; i < count; ++i) {
            auto *item = new ChoiceItem;
            item->setScale(0.7);
            if (i == 0) {
                w = item->width();
                h = item->height();
            }
            // updateItem() finds the option's row through this id, so its form must stay in step
            // with rowAndColumn().
            item->id = QStringLiteral("btn%1-%2").arg(j).arg(i);
            item->addEventListener(Mode::UPDATE, this, [this, item](Event &) { updateItem(item); });
            item->move(i * w + rowLabel->width(), j * (h + 4) - 2);
            // Column 0 is "A" and column 2 is "C"; the cap of 26 options ends the letters at "Z"
            // (65 + 25).
            item->setLabel(i < signs.size() ? signs.at(i) : QString(QChar(65 + i)));
            addChild(item);
            row << item;
        }
        m_radioArr << row;
    }
}

// Runs after the option has toggled itself. An option that was just switched off returns early, so
// a row can go back to having no pick. Clearing the others raises no event, so this does not call
// itself again.
void Choice::updateItem(ChoiceItem *item)
{
    int row = 0, column = 0;
    if (!rowAndColumn(item->id, &row, &column) || row >= m_radioArr.size() || !item->selected())
        return;
    for (ChoiceItem *other : std::as_const(m_radioArr[row]))
        if (other != item)
            other->setSelected(false);
}

QString Choice::value() const
{
    QStringList entries;
    for (const QList<ChoiceItem *> &row : m_radioArr) {
        QString picked;
        for (ChoiceItem *item : row) {
            if (item->selected()) {
                picked = item->label();
                break;
            }
        }
        // A row without a pick still adds an empty entry, which keeps later entries in their
        // places: picks A, none, C give "A,,C".
        entries << picked;
    }
    return entries.join(AnswerKey::ENTRY_SEPARATOR);
}

bool Choice::isRight() const
{
    return keyArr.join(AnswerKey::ENTRY_SEPARATOR) == value();
}

bool Choice::isAnswer() const
{
    // A pick per row, whatever the labels' length: a key part of two letters can still be submitted
    // (and is judged wrong) instead of stopping the run.
    for (const QList<ChoiceItem *> &row : m_radioArr) {
        // A row without options can never get a pick; counting it would make the question
        // impossible to submit.
        if (row.isEmpty())
            continue;
        bool picked = false;
        for (ChoiceItem *item : row)
            picked = picked || item->selected();
        if (!picked)
            return false;
    }
    return true;
}

// Only adds picks: setSelected() raises no event, so updateItem() does not clear the rest of the
// row. An empty entry matches no label and leaves its row as it is, and entries beyond the last
// row are ignored.
void Choice::setValue(const QString &value)
{
    const QStringList parts = replace(value);
    for (int i = 0; i < m_radioArr.size() && i < parts.size(); ++i)
        for (ChoiceItem *item : std::as_const(m_radioArr[i]))
            if (item->label() == parts.at(i))
                item->setSelected(true);
}

void Choice::setDisabled(bool disabled)
{
    applyLock(disabled);
    for (const QList<ChoiceItem *> &row : std::as_const(m_radioArr))
        for (ChoiceItem *item : row)
            item->setDisabled(disabled);
}

void Choice::destroy()
{
    for (const QList<ChoiceItem *> &row : std::as_const(m_radioArr))
        for (ChoiceItem *item : row)
            item->destory();
    // The options have been released, so the list must not keep pointers to them.
    m_radioArr.clear();
}

} // namespace topic

/*
 * Keeps the books of one run: question ids, held answers and the counts behind the summary. Ids
 * and answers share positions, so a removal has to touch both.
 */
#include "comp/QuizRun.h"

#include "tool/ZString.h"

#include <QRegularExpression>

#include <algorithm>

#include <cmath>

void QuizRun::begin(const QStringList &ids, qint64 startMs)
{
    // Comes first because it zeroes startMs too.
    clear();
    m_ids = ids;
    this->startMs = startMs;
}

void QuizRun::clear()
{
    m_ids.clear();
    m_held.clear();
    position = answered = right = earned = 0;
    startMs = 0;
}

// Adds to the counts on every call, so the caller must submit a question only once.
void QuizRun::submit(int position, bool isRight, const QString &value, int score)
{
    ++answered;
    if (isRight) {
        ++right;
        earned += score;
    }
    m_held.hold(position, isRight, value);
}

void QuizRun::drop(int position)
{
    if (!isValidPosition(position))
        return;
    m_ids.removeAt(position);
    m_held.removeAt(position);
}

// With question 2 of five shown, dropping 3 fetches the new 3; dropping 1 shifts the shown one to
// 1 and fetches 0. Past either end it stays.
QuizRun::StepPast QuizRun::leaveOut(int target, bool anyShown)
{
    const bool forward = !anyShown || target >= position;
    int shown = position;
    drop(target);
    if (anyShown && target < shown)
        --shown;
    position = std::max(0, shown);
    if (isEmpty())
        return {StepPast::Empty, 0};
    if (!anyShown)
        return {StepPast::Fetch, std::min(target, size() - 1)};
    const int next = forward ? target : target - 1;
    if (isValidPosition(next) && next != position)
        return {StepPast::Fetch, next};
    return {StepPast::Stay, position};
}

int QuizRun::wholeNumber(const QString &text)
{
    // Nine digits at most always fit an int.
    static const QRegularExpression leading(QStringLiteral("^\\s*([-+]?\\d{1,9})"));
    const QRegularExpressionMatch m = leading.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString QuizRun::rateText(int right, int answered)
{
    // Avoids dividing by zero; 2 of 3 gives "66.7".
    if (answered <= 0)
        return QStringLiteral("0");
    return QString::number(double(right) / double(answered) * 100.0, 'f', 1);
}

QString QuizRun::summary(qint64 nowMs) const
{
    // Whole seconds, never negative: 125900 ms counts as 125.
    const double seconds = std::floor(double(std::max<qint64>(0, nowMs - startMs)) / 1000.0);
    return QStringLiteral("练习结果\n获得积分：") + QString::number(earned) + QStringLiteral("\n答题总数：") +
           QString::number(answered) + QStringLiteral("\n答对题数：") + QString::number(right) +
           QStringLiteral("\n正确率：") + rateText(right, answered) + QStringLiteral("%") +
           QStringLiteral("\n答题用时：") + ZString::switchDate(seconds);
}

/*
 * Keeps a run's answers sorted by question position and writes them out as one text for the
 * server. record() passes the held answers to AnswerRecordString, which pairs them with the ids by
 * position.
 */
#include "comm/HeldAnswers.h"

#include "display/topic/AnswerKey.h"

// A negative position is ignored, and a second answer at a position replaces the first.
void HeldAnswers::hold(int position, bool isRight, const QString &value)
{
    if (position >= 0)
        m_answers.insert(position, HeldAnswer{isRight, value});
}

std::optional<HeldAnswer> HeldAnswers::at(int position) const
{
    const auto it = m_answers.constFind(position);
    if (it == m_answers.constEnd())
        return std::nullopt;
    return *it;
}

void HeldAnswers::removeAt(int position)
{
    QMap<int, HeldAnswer> moved;
    // Gaps move too: with answers at 0 and 3, removing 1 leaves them at 0 and 2.
    for (auto it = m_answers.constBegin(); it != m_answers.constEnd(); ++it) {
        if (it.key() < position)
            moved.insert(it.key(), it.value());
        else if (it.key() > position)
            moved.insert(it.key() - 1, it.value());
    }
    m_answers = moved;
}

int HeldAnswers::rightCount() const
{
    int n = 0;
    for (const HeldAnswer &a : m_answers)
        n += a.isRight ? 1 : 0;
    return n;
}

QString HeldAnswers::record(const QStringList &ids) const
{
    return AnswerRecordString::build(*this, ids);
}

QString AnswerRecordString::entry(const HeldAnswer &answer, const QString &questionId)
{
    QString value = answer.value;
    value.replace(topic::AnswerKey::ENTRY_SEPARATOR, topic::AnswerKey::PART_SEPARATOR);
    // A right answer "a,b" to question 7 gives true(qxanswer)a|qxanswer|b(qxanswer)7.
    return answer.flag() + FIELD + value + FIELD + questionId;
}

QString AnswerRecordString::build(const HeldAnswers &answers, const QStringList &ids)
{
    QStringList entries;
    for (auto it = answers.m_answers.constBegin(); it != answers.m_answers.constEnd(); ++it)
        if (it.key() < ids.size())
            entries << entry(it.value(), ids.at(it.key()));
    return entries.join(ENTRY);
}

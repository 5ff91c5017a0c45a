#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// A submitted answer, kept until the run is saved: the judgement and the component's value as a
// pair, so that a value holding any separator is shown again and sent whole.
struct HeldAnswer
{
    bool isRight = false;
    QString value;

    QString flag() const { return isRight ? QStringLiteral("true") : QStringLiteral("false"); }
    bool operator==(const HeldAnswer &other) const = default;
};

// The held answers of a run, by the question's position in the run's id list.
class HeldAnswers
{
public:
    void hold(int position, bool isRight, const QString &value);
    bool has(int position) const { return m_answers.contains(position); }
    std::optional<HeldAnswer> at(int position) const;
    int count() const { return int(m_answers.size()); }
    bool isEmpty() const { return m_answers.isEmpty(); }
    // How many are judged right.
    int rightCount() const;
    void clear() { m_answers.clear(); }
    // Forgets the answer at `position`; the answers after it move up one place.
    void removeAt(int position);

    // The AnswerRecordString of the run (see AnswerRecordString::build).
    QString record(const QStringList &ids) const;

private:
    friend struct AnswerRecordString;
    QMap<int, HeldAnswer> m_answers;
};

// The `questions` text of "AddQuestionsResult": per held answer in position order, the flag
// "true" or "false", "(qxanswer)", the value with every "," made "|qxanswer|" (a comma typed into a
// blank becomes a separator too: that is the format the server reads), "(qxanswer)" and the question
// id at that position; the entries joined by "($^*)". A position without a held answer, or without
// an id, is left out; with nothing held the text is empty, and an empty text is not sent.
struct AnswerRecordString
{
    static inline const QString FIELD = QStringLiteral("(qxanswer)");
    static inline const QString ENTRY = QStringLiteral("($^*)");

    static QString entry(const HeldAnswer &answer, const QString &questionId);
    static QString build(const HeldAnswers &answers, const QStringList &ids);
};

#pragma once

#include "comm/HeldAnswers.h"

#include <QString>
#include <QStringList>

// A run of a quiz screen (intelligent tutoring, free practice): the question ids in the order they
// are asked, the position shown, the answers held until the run is saved, and the counters of the
// run's summary.
class QuizRun
{
public:
    // A new run over `ids` (already in the order of asking), at position 0, started at `startMs`.
    void begin(const QStringList &ids, qint64 startMs);
    // No run.
    void clear();

    const QStringList &ids() const { return m_ids; }
    int size() const { return int(m_ids.size()); }
    bool isEmpty() const { return m_ids.isEmpty(); }
    QString idAt(int position) const { return m_ids.value(position); }
    bool isLast(int position) const { return position == size() - 1; }
    bool isValidPosition(int position) const { return position >= 0 && position < size(); }

    // A submitted answer: held at its position and counted.
    void submit(int position, bool isRight, const QString &value, int score);
    bool isHeld(int position) const { return m_held.has(position); }
    std::optional<HeldAnswer> heldAt(int position) const { return m_held.at(position); }
    const HeldAnswers &held() const { return m_held; }
    // Whether every question of the run has an answer held.
    bool allAnswered() const { return !isEmpty() && m_held.count() == size(); }
    // A question the server no longer has: its id and held answer go, the later ones move up (the
    // position shown is the screen's to set).
    void drop(int position);

    // Where a run goes on when the question at `target` (asked for from the one shown, or as the
    // first) is left out: the next one in the direction of travel takes its place.
    struct StepPast
    {
        enum Kind
        {
            Empty, // no question is left
            Fetch, // ask for the question at `position`
            Stay   // the question shown stays (it is at `position` now)
        } kind;
        int position;
    };
    StepPast leaveOut(int target, bool anyShown);

    // The AnswerRecordString of the held answers (empty when nothing is held).
    QString record() const { return m_held.record(m_ids); }
    // The summary notice: points, answers, right answers, the rate with one decimal and the time
    // since the start as hh:mm:ss.
    QString summary(qint64 nowMs) const;
    // The whole number a points text begins with ("120", "12.5" give 120 and 12); 0 without one.
    static int wholeNumber(const QString &text);
    // right / answered × 100 with one decimal; "0" when nothing was answered.
    static QString rateText(int right, int answered);

    int position = 0; // the question shown
    int answered = 0; // answers submitted
    int right = 0;    // of them right
    int earned = 0;   // the points of the right ones
    qint64 startMs = 0;

private:
    QStringList m_ids;
    HeldAnswers m_held;
};

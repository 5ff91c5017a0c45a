#pragma once

#include "Answer.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace devserver {

class AccountStore;
class AnswerHistory;
class QuestionBank;

// The exercise operations of the learning screens, over the demo bank and the pupils' answer
// history: the weak sections of the coach popup ("Coach"), a section's questions ("Qxq"), the
// question types and chapter tree of free practice ("GetQuestionChapter"), the questions of chosen
// sections and types ("GetQuestionId"), a report of a faulty question ("Error"), the wrong-question
// book ("GetQuestionExam") and the weak spots ("Weak").
//
// An operation that names a pupil (`pk_student`) answers only for a pupil who is signed in
// ({SID:"201"} for any other). The quoted lists of "GetQuestionId" are read as lists of values and
// matched as plain texts; a list that is not of that form is refused.
class StudyRoutes
{
public:
    StudyRoutes(const QuestionBank &bank, const AccountStore &accounts, const AnswerHistory &history);

    static bool serves(const QString &type);
    Answer handle(const QString &type, const QJsonObject &record) const;

    // "'a','b'" as the list a, b; nothing for any other text (an empty text too).
    static std::optional<QStringList> quotedList(const QString &text);

    enum Sid
    {
        NotSignedIn = 201,
        NoSuchQuestion = 405,
        NoWrongQuestion = 607,
        NothingToCoach = 608,
        Reported = 701,
        NotReported = 702,
    };

private:
    Answer coach(const QJsonObject &record) const;
    Answer qxq(const QJsonObject &record) const;
    Answer questionChapter(const QJsonObject &record) const;
    Answer questionId(const QJsonObject &record) const;
    Answer error(const QJsonObject &record) const;
    Answer questionExam(const QJsonObject &record) const;
    Answer weak(const QJsonObject &record) const;

    const QuestionBank &m_bank;
    const AccountStore &m_accounts;
    const AnswerHistory &m_history;
};

} // namespace devserver

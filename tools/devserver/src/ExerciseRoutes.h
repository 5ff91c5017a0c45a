#pragma once

#include "Answer.h"
#include "Request.h"

namespace devserver {

class AccountStore;
class AnswerHistory;
class QuestionBank;

// The exercise endpoint of the main API server (POST GetExercises.aspx, the operation in `type`)
// and the question pictures it names by path (GET QuestionImg/...).
//
// Every operation's keys are checked, subjects in the form the operation carries them (a subject
// key in "Coach"'s `subjectName` and in `subjectID`, a subject name in the other `subjectName`s): a
// request that breaks that is refused with HTTP 400 and changes nothing. "GetQuestions", "SelQ" and
// "AddQuestionsResult" are served over the demo bank and the pupils' answer history.
class ExerciseRoutes
{
public:
    ExerciseRoutes(const QuestionBank &bank, AccountStore &accounts, AnswerHistory &history);

    // Whether the request is one of these routes' pages.
    static bool serves(const Request &request);
    Answer handle(const Request &request);

    // Status codes in SID, as the app reads them.
    enum Sid
    {
        Saved = 606,
        NotSaved = 404,
        NoSuchQuestion = 405,
        NothingToCoach = 608,
    };

private:
    Answer operation(const QJsonObject &record);
    Answer getQuestions(const QJsonObject &record);
    Answer selQ(const QJsonObject &record);
    Answer addQuestionsResult(const QJsonObject &record);
    Answer coach(const QJsonObject &record);
    Answer picture(const Request &request);

    const QuestionBank &m_bank;
    AccountStore &m_accounts;
    AnswerHistory &m_history;
};

} // namespace devserver

#pragma once

#include "comm/RequestCallbacks.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The operations of the exercise endpoint: one request record per operation, sent with the request
// type "priticeAccess" (a form post of the record to GetExercises.aspx). The builders fill in the
// signed-in pupil's keys from the hub: `pk_student`, the grade, and the edition id and name of the
// subject. A subject may be given in either form; each key carries the form the server reads: the
// subject key ("math") in "Coach"'s `subjectName` and in every `subjectID`, the subject name ("数学")
// in every other `subjectName`.
struct Exercise
{
    static inline const QString COACH = QStringLiteral("Coach");
    static inline const QString QXQ = QStringLiteral("Qxq");
    static inline const QString GET_QUESTIONS = QStringLiteral("GetQuestions");
    static inline const QString ADD_QUESTIONS_RESULT = QStringLiteral("AddQuestionsResult");
    static inline const QString GET_QUESTION_CHAPTER = QStringLiteral("GetQuestionChapter");
    static inline const QString GET_QUESTION_ID = QStringLiteral("GetQuestionId");
    static inline const QString ERROR = QStringLiteral("Error");
    static inline const QString GET_QUESTION_EXAM = QStringLiteral("GetQuestionExam");
    static inline const QString WEAK = QStringLiteral("Weak");
    static inline const QString SELQ = QStringLiteral("SelQ");

    static inline const QString NO_DIFFICULTY = QStringLiteral("00000000-0000-0000-0000-000000000000");
    static inline const QString SELQ_COUNT = QStringLiteral("20");

    // The weak chapters of a subject (main menu).
    static QJsonObject coach(const QString &subject);
    // The question ids of a chapter's section (intelligent tutoring).
    static QJsonObject qxq(const QString &subject, const QString &chapterUid, const QString &quarterUid,
                           const QString &chapterName);
    // One question record.
    static QJsonObject getQuestions(const QString &questionId, const QString &subject);
    // A run's answers (`questions`: the AnswerRecordString) and the points it earned.
    static QJsonObject addQuestionsResult(const QString &subject, const QString &questions, int integral);
    // The question types and the chapter tree of a subject (free practice).
    static QJsonObject getQuestionChapter(const QString &subject);
    // The ids of questions of the chosen chapters and types, each list quoted as the server reads it.
    static QJsonObject getQuestionId(const QStringList &chapterTags, const QStringList &typeIds,
                                     const QString &subject);
    // A report of a faulty question.
    static QJsonObject error(const QString &questionId);
    // The wrong-question book and the weak spots (study analysis).
    static QJsonObject getQuestionExam(const QString &subject);
    static QJsonObject weak(const QString &subject);
    // A batch of question ids of a subject and the pupil's grade (the farm's question gate).
    static QJsonObject selQ(const QString &subject, const QString &count = SELQ_COUNT);

    // Sends an operation through the one request channel with the caller's callbacks.
    static void send(const QJsonObject &record, const RequestCallbacks &callbacks, bool isShowLoading = true);

    // "chinese" / "math" / "english", and "语文" / "数学" / "英语", from either form.
    static QString subjectKey(const QString &subject);
    static QString subjectName(const QString &subject);
    // Each entry in single quotes, joined by ",".
    static QString quotedList(const QStringList &entries);
};

/*
 * Builds the request records of the exercise endpoint and hands them to the shared request
 * channel. A builder sends nothing itself: the caller passes its record to send(), which makes it
 * the channel's current request in place of a pending one. Pupil and edition values are read from
 * Global while the record is built, so a record kept for later does not follow a change there.
 */
#include "comm/Exercise.h"

#include "Global.h"
#include "comm/COMM_URL.h"
#include "comm/Comm.h"
#include "tool/JsonText.h"

namespace {

// Empty text while nobody's record is loaded; the builders write the key all the same, with an
// empty value.
QString userKey(const char *key)
{
    return Global::userinfo ? JsonText::of(Global::userinfo->value(QLatin1String(key))) : QString();
}

// The subject's edition as the signed-in pupil's record gives it.
QJsonObject withEdition(QJsonObject record, const QString &subject, bool withName)
{
    // The lookup takes the subject as the caller gave it. An edition that is not found goes out as
    // empty text, so the key is still present.
    record.insert(QStringLiteral("versionID"), Global::getVersionID(subject).value_or(QString()));
    if (withName)
        record.insert(QStringLiteral("versionName"), Global::getVersionName(subject).value_or(QString()));
    return record;
}

// The subject comes in twice: `subjectName` is the form to send, already converted by the caller,
// and `subject` is the one the edition is looked up by.
QJsonObject pupilRecord(const QString &type, const QString &subjectName, const QString &subject)
{
    QJsonObject record{{QStringLiteral("type"), type},
                       {QStringLiteral("subjectName"), subjectName},
                       {QStringLiteral("pk_student"), userKey("pk_student")}};
    return withEdition(record, subject, true);
}

} // namespace

// A listed key passes straight through. Other text goes through Global's mapping and comes back
// unchanged when the mapping has no entry for it.
QString Exercise::subjectKey(const QString &subject)
{
    static const QStringList keys{QStringLiteral("chinese"), QStringLiteral("math"),
                                  QStringLiteral("english")};
    if (keys.contains(subject))
        return subject;
    return Global::getSubjectName(subject).value_or(subject);
}

// When subjectKey() returns its input, the input was a key or unmapped text, and its name is
// looked up. A changed result means the input already was a name. So "math" equals its key and is
// looked up, while "数学", mapped to "math", differs and is returned as it is.
QString Exercise::subjectName(const QString &subject)
{
    const QString key = subjectKey(subject);
    return key == subject ? Global::getSubjectName(key).value_or(subject) : subject;
}

// The entries a and b give 'a','b'; an empty list gives empty text without quotes.
QString Exercise::quotedList(const QStringList &entries)
{
    QStringList quoted;
    for (const QString &entry : entries)
        quoted << QLatin1Char('\'') + entry + QLatin1Char('\'');
    return quoted.join(QLatin1Char(','));
}

QJsonObject Exercise::coach(const QString &subject)
{
    return pupilRecord(COACH, subjectKey(subject), subject);
}

QJsonObject Exercise::qxq(const QString &subject, const QString &chapterUid, const QString &quarterUid,
                          const QString &chapterName)
{
    QJsonObject record = pupilRecord(QXQ, subjectName(subject), subject);
    record.insert(QStringLiteral("chapterUid"), chapterUid);
    record.insert(QStringLiteral("quarterUid"), quarterUid);
    record.insert(QStringLiteral("chapterName"), chapterName);
    return record;
}

QJsonObject Exercise::getQuestions(const QString &questionId, const QString &subject)
{
    return withEdition({{QStringLiteral("type"), GET_QUESTIONS},
                        {QStringLiteral("questionsID"), questionId},
                        {QStringLiteral("subjectID"), subjectKey(subject)}},
                       subject, false);
}

QJsonObject Exercise::addQuestionsResult(const QString &subject, const QString &questions, int integral)
{
    return withEdition({{QStringLiteral("type"), ADD_QUESTIONS_RESULT},
                        {QStringLiteral("CardNO"), Global::cardNo},
                        {QStringLiteral("subjectID"), subjectKey(subject)},
                        {QStringLiteral("gradeID"), userKey("Grade")},
                        {QStringLiteral("questions"), questions},
                        {QStringLiteral("integral"), QString::number(integral)}},
                       subject, false);
}

QJsonObject Exercise::getQuestionChapter(const QString &subject)
{
    return withEdition({{QStringLiteral("type"), GET_QUESTION_CHAPTER},
                        {QStringLiteral("subjectID"), subjectKey(subject)},
                        {QStringLiteral("gradeID"), userKey("Grade")}},
                       subject, false);
}

QJsonObject Exercise::getQuestionId(const QStringList &chapterTags, const QStringList &typeIds,
                                    const QString &subject)
{
    return withEdition({{QStringLiteral("type"), GET_QUESTION_ID},
                        {QStringLiteral("chapterID"), quotedList(chapterTags)},
                        {QStringLiteral("typeID"), quotedList(typeIds)},
                        {QStringLiteral("subjectID"), subjectKey(subject)},
                        {QStringLiteral("difficultID"), NO_DIFFICULTY}},
                       subject, false);
}

QJsonObject Exercise::error(const QString &questionId)
{
    return {{QStringLiteral("type"), ERROR}, {QStringLiteral("questionsID"), questionId}};
}

QJsonObject Exercise::getQuestionExam(const QString &subject)
{
    return pupilRecord(GET_QUESTION_EXAM, subjectName(subject), subject);
}

QJsonObject Exercise::weak(const QString &subject)
{
    return pupilRecord(WEAK, subjectName(subject), subject);
}

QJsonObject Exercise::selQ(const QString &subject, const QString &count)
{
    // Built without withEdition(), because this record carries `versionName` but no `versionID`.
    return {{QStringLiteral("type"), SELQ},
            {QStringLiteral("subjectName"), subjectName(subject)},
            {QStringLiteral("versionName"), Global::getVersionName(subject).value_or(QString())},
            {QStringLiteral("Count"), count},
            {QStringLiteral("gradeID"), userKey("Grade")}};
}

void Exercise::send(const QJsonObject &record, const RequestCallbacks &callbacks, bool isShowLoading)
{
    // The inner braces make the one-element argument list that server_comm() takes.
    Comm::server_comm(COMM_URL::PRACTICE_ACCESS, callbacks, {record}, isShowLoading);
}

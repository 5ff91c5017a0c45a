/*
 * Answers the exercise page and the question pictures of the main API server. handle() checks
 * method and form field, operation() checks the record against a table of required keys, and only
 * then does a handler run, so handlers can read their keys without testing them again. Questions
 * come from the bank; addQuestionsResult() writes the pupil's history and points, and coach()
 * later works out weak sections from that same history. Refusals for malformed requests are HTTP
 * errors, while refusals on the content are answer codes.
 */
#include "ExerciseRoutes.h"

#include "AccountStore.h"
#include "AnswerHistory.h"
#include "QuestionBank.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>

namespace devserver {

namespace {

const QString kPage = QStringLiteral("GetExercises.aspx");

// The operations do not agree on how a subject is written: Coach sends the key "math" under
// subjectName, SelQ sends the name "数学" under the same key. Both are plain texts, so the form has
// to be stated for each operation.
enum class Form
{
    Text,        // any text
    SubjectKey,  // "chinese", "math", "english"
    SubjectName, // "语文", "数学", "英语"
};

// One required key of an operation. The pointer refers to a string literal, so it stays valid for
// the whole run.
struct KeySpec
{
    const char *key;
    Form form;
};

// An unknown name gives an empty string, which checkKeys() uses as its test for a valid subject
// name.
QString subjectKeyOf(const QString &name)
{
    static const QHash<QString, QString> keys = {
        {QStringLiteral("语文"), QStringLiteral("chinese")},
        {QStringLiteral("数学"), QStringLiteral("math")},
        {QStringLiteral("英语"), QStringLiteral("english")},
    };
    return keys.value(name);
}

bool isSubjectKey(const QString &text)
{
    return text == QLatin1String("chinese") || text == QLatin1String("math") ||
           text == QLatin1String("english");
}

// The keys every operation sends, as the app builds its records.
const QHash<QString, QList<KeySpec>> &operations()
{
    // This table also decides which types are known. A type listed here without a branch in
    // operation() still has its keys checked before it is answered as not yet served.
    static const QHash<QString, QList<KeySpec>> ops = {
        {"Coach",
         {{"subjectName", Form::SubjectKey},
          {"versionName", Form::Text},
          {"versionID", Form::Text},
          {"pk_student", Form::Text}}},
        {"Qxq",
         {{"subjectName", Form::SubjectName},
          {"versionName", Form::Text},
          {"versionID", Form::Text},
          {"pk_student", Form::Text},
          {"chapterUid", Form::Text},
          {"quarterUid", Form::Text},
          {"chapterName", Form::Text}}},
        {"GetQuestions",
         {{"questionsID", Form::Text}, {"subjectID", Form::SubjectKey}, {"versionID", Form::Text}}},
        {"AddQuestionsResult",
         {{"CardNO", Form::Text},
          {"subjectID", Form::SubjectKey},
          {"gradeID", Form::Text},
          {"versionID", Form::Text},
          {"questions", Form::Text},
          {"integral", Form::Text}}},
        {"GetQuestionChapter",
         {{"subjectID", Form::SubjectKey}, {"gradeID", Form::Text}, {"versionID", Form::Text}}},
        {"GetQuestionId",
         {{"chapterID", Form::Text},
          {"typeID", Form::Text},
          {"subjectID", Form::SubjectKey},
          {"difficultID", Form::Text},
          {"versionID", Form::Text}}},
        {"Error", {{"questionsID", Form::Text}}},
        {"GetQuestionExam",
         {{"subjectName", Form::SubjectName},
          {"versionName", Form::Text},
          {"versionID", Form::Text},
          {"pk_student", Form::Text}}},
        {"Weak",
         {{"subjectName", Form::SubjectName},
          {"versionName", Form::Text},
          {"versionID", Form::Text},
          {"pk_student", Form::Text}}},
        {"SelQ",
         {{"subjectName", Form::SubjectName},
          {"versionName", Form::Text},
          {"Count", Form::Text},
          {"gradeID", Form::Text}}},
    };
    return ops;
}

// Returns the first problem in table order, or nothing when all keys fit. Keys that are not in the
// table are ignored.
std::optional<Answer> checkKeys(const QJsonObject &record, const QList<KeySpec> &keys)
{
    for (const KeySpec &spec : keys) {
        const QJsonValue v = record.value(QLatin1String(spec.key));
        // A key that is present with null is not undefined; it passes here and is refused below as
        // not a text.
        if (v.isUndefined())
            return Answer::badRequest(QStringLiteral("missing key \"%1\"").arg(QLatin1String(spec.key)));
        if (!v.isString())
            return Answer::badRequest(
                QStringLiteral("key \"%1\" must be a text").arg(QLatin1String(spec.key)));
        const QString text = v.toString();
        if (spec.form == Form::SubjectKey && !isSubjectKey(text))
            return Answer::badRequest(
                QStringLiteral("key \"%1\" must be a subject key (chinese, math, english)")
                    .arg(QLatin1String(spec.key)));
        if (spec.form == Form::SubjectName && subjectKeyOf(text).isEmpty())
            return Answer::badRequest(QStringLiteral("key \"%1\" must be a subject name (语文, 数学, 英语)")
                                          .arg(QLatin1String(spec.key)));
    }
    return std::nullopt;
}

} // namespace

ExerciseRoutes::ExerciseRoutes(const QuestionBank &bank, AccountStore &accounts, AnswerHistory &history)
    : m_bank(bank), m_accounts(accounts), m_history(history)
{}

// The dispatcher asks this before it calls handle(), which takes any page that is not a picture
// for the exercise page.
bool ExerciseRoutes::serves(const Request &request)
{
    return request.server == Server::Api && (request.page.compare(kPage, Qt::CaseInsensitive) == 0 ||
                                             QuestionBank::isPicturePage(request.page));
}

Answer ExerciseRoutes::handle(const Request &request)
{
    // Pictures are handled first because they are read by path alone and carry no form field
    // "value".
    if (QuestionBank::isPicturePage(request.page))
        return request.method == QLatin1String("GET")
                   ? picture(request)
                   : Answer::error(405, QStringLiteral("pictures are read with GET"));
    if (request.method != QLatin1String("POST"))
        return Answer::error(405, QStringLiteral("%1 is sent with POST").arg(kPage));
    // The checks run from the outside in, so the message names the first stage that failed. The
    // last one must precede the dereference of request.record below.
    if (!request.hasValue)
        return Answer::badRequest(QStringLiteral("missing the form field \"value\""));
    if (!request.valueIsUtf8)
        return Answer::badRequest(QStringLiteral("the field \"value\" is not UTF-8 text"));
    if (!request.record)
        return Answer::badRequest(QStringLiteral("the field \"value\" is not a JSON object"));
    return operation(*request.record);
}

Answer ExerciseRoutes::operation(const QJsonObject &record)
{
    const QJsonValue typeValue = record.value("type");
    if (!typeValue.isString())
        return Answer::badRequest(QStringLiteral("missing the operation \"type\""));
    const QString type = typeValue.toString();
    // operations() returns the same static table on every call, so this iterator may be compared
    // with the end from another call.
    const auto it = operations().constFind(type);
    if (it == operations().constEnd())
        return Answer::badRequest(QStringLiteral("unknown type \"%1\"").arg(type));
    if (const auto problem = checkKeys(record, *it))
        return *problem;
    if (type == QLatin1String("GetQuestions"))
        return getQuestions(record);
    if (type == QLatin1String("SelQ"))
        return selQ(record);
    if (type == QLatin1String("AddQuestionsResult"))
        return addQuestionsResult(record);
    if (type == QLatin1String("Coach"))
        return coach(record);
    // Reached by types that are in the table but have no handler above, such as "Weak" or "Qxq".
    return Answer::notYetServed();
}

Answer ExerciseRoutes::getQuestions(const QJsonObject &record)
{
    const BankQuestion *q = m_bank.find(record.value("questionsID").toString());
    // A withdrawn question is still found in the bank but is answered like an unknown one.
    if (!q || q->withdrawn)
        return Answer::code(NoSuchQuestion);
    return Answer::json(q->record);
}

Answer ExerciseRoutes::selQ(const QJsonObject &record)
{
    // Four digits at most keep toInt() far from overflow. "0" fits the pattern and is refused by
    // the second test, so the range is 1 to 9999.
    static const QRegularExpression whole(QStringLiteral("^\\d{1,4}$"));
    const QString count = record.value("Count").toString();
    if (!whole.match(count).hasMatch() || count.toInt() < 1)
        return Answer::badRequest(QStringLiteral("key \"Count\" must be a whole number from 1"));
    const QString subject = subjectKeyOf(record.value("subjectName").toString());
    // mid() stops at the end of the list: with Count "10" and three questions in the bank, the
    // answer holds three ids, as in "a|b|c".
    const QStringList ids = m_bank.ids(subject, record.value("gradeID").toString()).mid(0, count.toInt());
    if (ids.isEmpty())
        return Answer::code(NoSuchQuestion);
    return Answer::json(QJsonObject{{"QueId", ids.join(QLatin1Char('|'))}});
}

// The record is read as the app builds it: entries "flag(qxanswer)answer(qxanswer)id" joined by
// "($^*)". Anything else, a pupil not signed in, or more points than the right answers are worth
// saves nothing.
Answer ExerciseRoutes::addQuestionsResult(const QJsonObject &record)
{
    const QString cardNo = record.value("CardNO").toString();
    const Account *account = m_accounts.find(cardNo);
    if (!account || !m_accounts.isSignedIn(cardNo))
        return Answer::code(NotSaved);
    const QString subject = record.value("subjectID").toString();
    // Entries are only collected in the loop and stored after every check has passed, so one bad
    // entry rejects the whole submission.
    QList<AnswerHistory::Entry> entries;
    qint64 worth = 0;
    const QString savedAt = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    // An empty text splits into one empty entry, which has a single field and is refused, so the
    // list of entries is not empty after the loop.
    for (const QString &entry : record.value("questions").toString().split(QStringLiteral("($^*)"))) {
        const QStringList fields = entry.split(QStringLiteral("(qxanswer)"));
        if (fields.size() != 3 ||
            (fields.at(0) != QLatin1String("true") && fields.at(0) != QLatin1String("false")))
            return Answer::code(NotSaved);
        const BankQuestion *q = m_bank.find(fields.at(2));
        if (!q || q->withdrawn)
            return Answer::code(NotSaved);
        const bool right = fields.at(0) == QLatin1String("true");
        // Only entries marked right add to the limit. With two right answers scored 5 each and one
        // wrong one, worth is 10: an integral of "10" or "7" is accepted, "11" is not.
        worth += right ? q->score : 0;
        entries << AnswerHistory::Entry{q->id, right, fields.at(1), subject, savedAt};
    }
    // Digits only, so an empty text or "-5" is refused; nine of them fit easily into the 64-bit
    // number.
    static const QRegularExpression whole(QStringLiteral("^\\d{1,9}$"));
    const QString integral = record.value("integral").toString();
    if (!whole.match(integral).hasMatch() || integral.toLongLong() > worth)
        return Answer::code(NotSaved);

    QString error;
    if (!m_history.append(account->pkStudent, entries, &error))
        return Answer::code(NotSaved);
    // History and points must change together. The history is written first, and when the points
    // cannot be added, as many entries as were just appended are taken back.
    if (!m_accounts.addIntegral(cardNo, integral.toLongLong())) {
        m_history.takeBack(account->pkStudent, int(entries.size()), &error);
        return Answer::code(NotSaved);
    }
    return Answer::code(Saved);
}

// The weak sections of a subject in the pupil's edition: every section of the bank with a wrong
// answer in the pupil's history, the share of wrong answers in `Percentage`, the weakest first.
// Only a signed-in pupil's history is read.
Answer ExerciseRoutes::coach(const QJsonObject &record)
{
    // The record names the pupil by pk_student, while sign-in is kept by card number, so the
    // account is needed to get from one to the other.
    const Account *account = m_accounts.findByStudent(record.value("pk_student").toString());
    if (!account || !m_accounts.isSignedIn(account->cardNo))
        return Answer::code(NothingToCoach);
    const QString subject = record.value("subjectName").toString();
    const QString version = record.value("versionID").toString();
    // Counts for one section. The question kept in `section` merely stands for it: any question of
    // the section carries the chapter and section names needed for the answer.
    struct Tally
    {
        const BankQuestion *section = nullptr;
        int answers = 0, wrong = 0;
    };
    QHash<QString, Tally> bySection;
    // A QHash has no dependable order, so this list keeps the sections in the order in which the
    // history first mentions them.
    QStringList order;
    for (const AnswerHistory::Entry &e : m_history.entriesOf(account->pkStudent)) {
        const BankQuestion *q = m_bank.find(e.questionId);
        // Answers to questions the bank does not have are skipped, as are other subjects and
        // editions, so an old history does not break the tally.
        if (!q || q->subject != subject || q->version != version)
            continue;
        if (!bySection.contains(q->sectionId))
            order << q->sectionId;
        // The first access creates a tally of zeros and the count goes up right after, so every
        // stored tally has at least one answer and the divisions below are never by zero.
        Tally &t = bySection[q->sectionId];
        t.section = q;
        ++t.answers;
        t.wrong += e.isRight ? 0 : 1;
    }
    QList<Tally> weak;
    for (const QString &id : std::as_const(order))
        if (bySection.value(id).wrong > 0)
            weak << bySection.value(id);
    if (weak.isEmpty())
        return Answer::code(NothingToCoach);
    // Sorted by share, not by number: 1 wrong of 2 (0.5) comes before 2 wrong of 5 (0.4). The
    // stable sort leaves equal shares in the order of the history.
    std::stable_sort(weak.begin(), weak.end(), [](const Tally &a, const Tally &b) {
        return double(a.wrong) / a.answers > double(b.wrong) / b.answers;
    });
    QJsonArray list;
    for (const Tally &t : std::as_const(weak)) {
        const BankQuestion *q = t.section;
        // knowledgeName packs four parts into one text, the two names before the two ids.
        // Percentage is a fraction despite its name: 1 wrong of 4 gives 0.25.
        list.append(
            QJsonObject{{"knowledgeName",
                         QStringList{q->chapterName, q->sectionName, q->chapterId, q->sectionId}.join('|')},
                        {"Percentage", double(t.wrong) / t.answers}});
    }
    return Answer::json(QJsonObject{{"List", list}});
}

Answer ExerciseRoutes::picture(const Request &request)
{
    // The bank is asked for a picture by its path with "~/" in front, so the page "a/b.png" is
    // looked up as "~/a/b.png".
    const auto bytes = m_bank.file(QStringLiteral("~/") + request.page);
    if (!bytes)
        return Answer::error(404, QStringLiteral("no such picture"));
    return Answer{200, *bytes, "image/png"};
}

} // namespace devserver

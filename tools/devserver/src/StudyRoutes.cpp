/*
 * Answers exercise requests by joining the question bank with a pupil's answer history, both held
 * by reference and read without being changed. handle picks a private method by the request type;
 * that method checks the pupil where the request names one, selects questions by subject key and
 * version, and returns JSON, or a numeric code when nothing is found. The history operations look
 * up the question of an entry in the bank and skip the entry if it is gone. The chapter tree and
 * questionId both take point tags from pointsOf, so a tag read from the tree finds the same
 * questions.
 */
#include "StudyRoutes.h"

#include "AccountStore.h"
#include "AnswerHistory.h"
#include "QuestionBank.h"

#include <QHash>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace devserver {

namespace {

// Maps a subject's Chinese name or its key to the key, so "数学" and "math" both give "math". The
// match is exact, case included; an unknown subject gives an empty string, which then matches no
// question that has a subject.
QString subjectKeyOf(const QString &subject)
{
    static const QHash<QString, QString> keys = {
        {QStringLiteral("语文"), QStringLiteral("chinese")},
        {QStringLiteral("数学"), QStringLiteral("math")},
        {QStringLiteral("英语"), QStringLiteral("english")},
        {QStringLiteral("chinese"), QStringLiteral("chinese")},
        {QStringLiteral("math"), QStringLiteral("math")},
        {QStringLiteral("english"), QStringLiteral("english")},
    };
    return keys.value(subject);
}

// The bank's subject of that key and edition (an empty object for none).
QJsonObject subjectOf(const QuestionBank &bank, const QString &key, const QString &version)
{
    for (const QJsonValue &v : bank.subjects()) {
        const QJsonObject s = v.toObject();
        // Both parts must match, since one subject key can occur once per edition.
        if (s.value("subject").toString() == key && s.value("version").toString() == version)
            return s;
    }
    return {};
}

// The knowledge points of a section in the order they first appear, each with the tag of its row in
// the chapter tree: the section's tag, "-" and its number from 1.
QList<std::pair<QString, QString>> pointsOf(const QuestionBank &bank, const QString &sectionId)
{
    // Tags are filled in after the loop, because the section's tag is known only from its
    // questions. With the tag "3-2" and questions on A, B, A the result is A "3-2-1", B "3-2-2".
    QList<std::pair<QString, QString>> points;
    QString sectionTag;
    for (const BankQuestion &q : bank.questions()) {
        // Withdrawn questions do not count, so withdrawing the one question of an early point
        // moves the later points of that section down by one number.
        if (q.sectionId != sectionId || q.withdrawn || q.point.isEmpty())
            continue;
        sectionTag = q.tag;
        // A linear search keeps the order of first appearance, which the numbering depends on; a
        // set or hash would lose it.
        const bool known =
            std::any_of(points.cbegin(), points.cend(), [&](const auto &p) { return p.first == q.point; });
        if (!known)
            points.append({q.point, QString()});
    }
    for (int i = 0; i < points.size(); ++i)
        points[i].second = sectionTag + QLatin1Char('-') + QString::number(i + 1);
    return points;
}

// The tags a question is found by: its chapter's id, its section's tag and its point's tag.
QStringList tagsOf(const QuestionBank &bank, const BankQuestion &q)
{
    // A question without a point gets just the first two tags, because pointsOf leaves empty
    // points out.
    QStringList tags{q.chapterId, q.tag};
    for (const auto &[point, tag] : pointsOf(bank, q.sectionId))
        if (point == q.point)
            tags << tag;
    return tags;
}

// Right and wrong answers of one section. The zero defaults matter: coach creates a tally through
// the hash's operator[] and counts up from there.
struct Tally
{
    int right = 0;
    int wrong = 0;
};

} // namespace

// Keeps references to its three arguments, so they must outlive this object.
StudyRoutes::StudyRoutes(const QuestionBank &bank, const AccountStore &accounts, const AnswerHistory &history)
    : m_bank(bank), m_accounts(accounts), m_history(history)
{}

// Tells whether handle knows the type. A name added here needs its own branch in handle, or the
// request ends as a bad request; the comparison is case-sensitive in both.
bool StudyRoutes::serves(const QString &type)
{
    static const QSet<QString> types = {
        "Coach", "Qxq", "GetQuestionChapter", "GetQuestionId", "Error", "GetQuestionExam", "Weak"};
    return types.contains(type);
}

Answer StudyRoutes::handle(const QString &type, const QJsonObject &record) const
{
    if (type == QLatin1String("Coach"))
        return coach(record);
    if (type == QLatin1String("Qxq"))
        return qxq(record);
    if (type == QLatin1String("GetQuestionChapter"))
        return questionChapter(record);
    if (type == QLatin1String("GetQuestionId"))
        return questionId(record);
    if (type == QLatin1String("Error"))
        return error(record);
    if (type == QLatin1String("GetQuestionExam"))
        return questionExam(record);
    if (type == QLatin1String("Weak"))
        return weak(record);
    return Answer::badRequest(QStringLiteral("unknown type \"%1\"").arg(type));
}

// The pattern forbids commas and quotes inside a value, which is why a plain split on "," is
// enough afterwards. "'a','b'" splits into 'a' and 'b', and mid drops the first and last character
// of each. "''" is accepted and gives one empty value.
std::optional<QStringList> StudyRoutes::quotedList(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^'[^',]*'(,'[^',]*')*$"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    QStringList values;
    for (const QString &quoted : text.split(QLatin1Char(',')))
        values << quoted.mid(1, quoted.size() - 2);
    return values;
}

// The sections of the subject that the pupil answered wrong at least once, the weakest first,
// each with the share of its answers that were wrong.
Answer StudyRoutes::coach(const QJsonObject &record) const
{
    const Account *pupil = m_accounts.signedInPupil(record.value("pk_student").toString());
    if (!pupil)
        return Answer::code(NotSignedIn);
    const QString subject = subjectKeyOf(record.value("subjectName").toString());
    const QString version = record.value("versionID").toString();
    // The hash has no useful order, so the order list remembers when a section first turned up in
    // the history; it later settles ties between equal shares.
    QHash<QString, Tally> bySection;
    QStringList order;
    for (const AnswerHistory::Entry &e : m_history.entriesOf(pupil->pkStudent)) {
        // The history may name a question the bank does not find; such an entry is skipped before
        // the pointer is used. Withdrawn questions still count here, unlike in questionId.
        const BankQuestion *q = m_bank.find(e.questionId);
        if (!q || q->subject != subject || q->version != version)
            continue;
        if (!bySection.contains(q->sectionId))
            order << q->sectionId;
        Tally &t = bySection[q->sectionId];
        (e.isRight ? t.right : t.wrong) += 1;
    }
    QList<std::pair<double, QJsonObject>> weak;
    for (const QString &sectionId : std::as_const(order)) {
        const Tally t = bySection.value(sectionId);
        if (t.wrong == 0)
            continue;
        // Any question of the section will do, as the names are read from it. The section id was
        // taken from a question of the bank, and the use of q below relies on questions() listing
        // it.
        const BankQuestion *q = nullptr;
        for (const BankQuestion &b : m_bank.questions())
            if (b.sectionId == sectionId) {
                q = &b;
                break;
            }
        // wrong is at least 1 here, so the divisor is not zero. One wrong and two right give
        // 0.3333..., sent as 0.333; the sort below uses the unrounded share.
        const double share = double(t.wrong) / double(t.right + t.wrong);
        const QString name =
            QStringList{q->chapterName, q->sectionName, q->chapterId, q->sectionId}.join('|');
        weak.append(
            {share, QJsonObject{{"knowledgeName", name}, {"Percentage", std::round(share * 1000) / 1000}}});
    }
    if (weak.isEmpty())
        return Answer::code(NothingToCoach);
    // A stable sort is needed to keep sections with equal shares in the order of their first
    // answer.
    std::stable_sort(weak.begin(), weak.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    QJsonArray list;
    for (const auto &[share, entry] : std::as_const(weak))
        list.append(entry);
    return Answer::json(QJsonObject{{"List", list}});
}

// The questions of one section of a chapter, in bank order (a withdrawn one too: it is listed).
Answer StudyRoutes::qxq(const QJsonObject &record) const
{
    // The account is used just as a gate here; the list does not depend on who asks.
    if (!m_accounts.signedInPupil(record.value("pk_student").toString()))
        return Answer::code(NotSignedIn);
    const QString subject = subjectKeyOf(record.value("subjectName").toString());
    const QString version = record.value("versionID").toString();
    const QString chapter = record.value("chapterUid").toString();
    const QString section = record.value("quarterUid").toString();
    QStringList ids;
    for (const BankQuestion &q : m_bank.questions())
        if (q.subject == subject && q.version == version && q.chapterId == chapter && q.sectionId == section)
            ids << q.id;
    // An unknown chapter, section, subject or edition ends here too, so the caller gets the same
    // code for all of these.
    if (ids.isEmpty())
        return Answer::code(NoSuchQuestion);
    return Answer::json(QJsonObject{{"QID", ids.join(QLatin1Char('|'))}});
}

// Every question type of the bank, and the subject's chapters, sections and knowledge points as
// the tree's XML, written the way the server writes it: every double quote as "&quot".
Answer StudyRoutes::questionChapter(const QJsonObject &record) const
{
    QJsonArray types;
    for (const QJsonValue &v : m_bank.types()) {
        const QJsonObject t = v.toObject();
        types.append(QJsonObject{{"id", t.value("id")}, {"label", t.value("label")}});
    }
    // An unknown subject gives an empty object, whose missing "chapters" reads as an empty array;
    // the answer then still holds the types and a catalog without units.
    const QJsonObject subject =
        subjectOf(m_bank, record.value("subjectID").toString(), record.value("versionID").toString());
    QString xml;
    QXmlStreamWriter w(&xml);
    w.writeStartElement(QStringLiteral("catalog"));
    // The grade is not part of the lookup but is checked afterwards. On a mismatch the catalog
    // element is still written, so the client receives well-formed nesting without content.
    const bool sameGrade = subject.value("grade").toString() == record.value("gradeID").toString();
    if (sameGrade) {
        for (const QJsonValue &cv : subject.value("chapters").toArray()) {
            const QJsonObject chapter = cv.toObject();
            const QString chapterId = chapter.value("id").toString();
            w.writeStartElement(QStringLiteral("unit"));
            w.writeAttribute("label", chapter.value("name").toString());
            w.writeAttribute("id", chapterId);
            w.writeAttribute("isChange", "0");
            // A chapter's tag is its id, which is what tagsOf puts first for its questions.
            w.writeAttribute("tag", chapterId);
            w.writeAttribute("type", "chapter");
            for (const QJsonValue &sv : chapter.value("sections").toArray()) {
                const QJsonObject section = sv.toObject();
                w.writeStartElement(QStringLiteral("section"));
                w.writeAttribute("label", section.value("name").toString());
                w.writeAttribute("id", section.value("id").toString());
                w.writeAttribute("isChange", "0");
                // This tag comes from the subject's tree, while tagsOf uses the question's own;
                // the two must be equal for questionId to find the section's questions.
                w.writeAttribute("tag", section.value("tag").toString());
                w.writeAttribute("type", "section");
                for (const auto &[point, tag] : pointsOf(m_bank, section.value("id").toString())) {
                    w.writeStartElement(QStringLiteral("point"));
                    w.writeAttribute("label", point);
                    w.writeAttribute("id", tag);
                    w.writeAttribute("isChange", "1");
                    w.writeAttribute("tag", tag);
                    w.writeAttribute("type", "point");
                    w.writeEndElement();
                }
                w.writeEndElement();
            }
            w.writeEndElement();
        }
    }
    w.writeEndElement();
    // Runs after the last element is closed, so that it reaches the quotes around every attribute.
    // A quote inside a label was already escaped by the writer and holds no quote character any
    // more.
    xml.replace(QLatin1Char('"'), QStringLiteral("&quot"));
    return Answer::json(QJsonObject{{"type", types}, {"catalog", xml}});
}

// The questions of the chosen rows of the tree (a chapter, a section or a knowledge point) and of
// the chosen types, in bank order. The lists are values, never query text: anything but quoted
// values joined by "," is refused.
Answer StudyRoutes::questionId(const QJsonObject &record) const
{
    // Despite its key, "chapterID" may mix tags of all three levels of the tree. Both lists are
    // parsed first, and a bad "chapterID" is reported before a bad "typeID".
    const auto tags = quotedList(record.value("chapterID").toString());
    const auto typeIds = quotedList(record.value("typeID").toString());
    if (!tags)
        return Answer::badRequest(QStringLiteral("key \"chapterID\" must be quoted values joined by \",\""));
    if (!typeIds)
        return Answer::badRequest(QStringLiteral("key \"typeID\" must be quoted values joined by \",\""));
    const QSet<QString> wanted(tags->cbegin(), tags->cend());
    const QSet<QString> types(typeIds->cbegin(), typeIds->cend());
    // Compared as it comes: subjectKeyOf is not applied here, so the request must carry the key.
    const QString subject = record.value("subjectID").toString();
    const QString version = record.value("versionID").toString();
    QJsonArray ids;
    for (const BankQuestion &q : m_bank.questions()) {
        // The cheap tests come first because tagsOf walks the whole bank again for each question
        // that passes.
        if (q.withdrawn || q.subject != subject || q.version != version || !types.contains(q.typeId))
            continue;
        const QStringList found = tagsOf(m_bank, q);
        // One match is enough, so a question whose chapter and section are both chosen is listed
        // once.
        if (std::any_of(found.cbegin(), found.cend(), [&](const QString &t) { return wanted.contains(t); }))
            ids.append(q.id);
    }
    if (ids.isEmpty())
        return Answer::code(NoSuchQuestion);
    return Answer::json(QJsonObject{{"Questions", ids}});
}

// The answer depends on the bank alone and needs no signed-in pupil: an unknown or withdrawn
// question gives NotReported.
Answer StudyRoutes::error(const QJsonObject &record) const
{
    const BankQuestion *q = m_bank.find(record.value("questionsID").toString());
    return Answer::code(q && !q->withdrawn ? Reported : NotReported);
}

// The questions of the subject whose latest answer was wrong, the latest first, each with that
// answer as it was stored.
Answer StudyRoutes::questionExam(const QJsonObject &record) const
{
    const Account *pupil = m_accounts.signedInPupil(record.value("pk_student").toString());
    if (!pupil)
        return Answer::code(NotSignedIn);
    const QString subject = subjectKeyOf(record.value("subjectName").toString());
    const QString version = record.value("versionID").toString();
    // Kept in a local so that crbegin and crend below belong to the same list.
    const QList<AnswerHistory::Entry> entries = m_history.entriesOf(pupil->pkStudent);
    QSet<QString> seen;
    QJsonArray list;
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        const BankQuestion *q = m_bank.find(it->questionId);
        if (!q || q->subject != subject || q->version != version || seen.contains(q->id))
            continue;
        // Marked as seen whether right or wrong, before the test below. Going backwards, a
        // question answered wrong and later right is met first as right, and its older wrong
        // answer is then skipped.
        seen.insert(q->id);
        if (!it->isRight)
            list.append(
                QJsonObject{{"knowledgeName", q->point}, {"pk_question", q->id}, {"answer", it->answer}});
    }
    if (list.isEmpty())
        return Answer::code(NoWrongQuestion);
    return Answer::json(QJsonObject{{"questionList", list}});
}

// Per knowledge point of the subject, the number of right and of wrong answers, as two entries
// (one with isRight "True", one "False"), each in the order its kind first appears in the history.
Answer StudyRoutes::weak(const QJsonObject &record) const
{
    const Account *pupil = m_accounts.signedInPupil(record.value("pk_student").toString());
    if (!pupil)
        return Answer::code(NotSignedIn);
    const QString subject = subjectKeyOf(record.value("subjectName").toString());
    const QString version = record.value("versionID").toString();
    QList<std::pair<QString, bool>> order;
    QHash<QString, int> counts;
    for (const AnswerHistory::Entry &e : m_history.entriesOf(pupil->pkStudent)) {
        const BankQuestion *q = m_bank.find(e.questionId);
        if (!q || q->subject != subject || q->version != version || q->point.isEmpty())
            continue;
        // The suffix keeps right and wrong counts of one point apart in a single hash. The loop
        // that builds the list must form the same key to read a count back. Right, wrong, right on
        // one point gives a count of 2 for "True" and 1 for "False".
        const QString key = q->point + (e.isRight ? QStringLiteral("\nT") : QStringLiteral("\nF"));
        if (!counts.contains(key))
            order.append({q->point, e.isRight});
        counts[key] += 1;
    }
    // Right answers fill the order as well, so a pupil without a wrong answer still gets a list;
    // the code means that no answer on a named point was found.
    if (order.isEmpty())
        return Answer::code(NoWrongQuestion);
    QJsonArray list;
    for (const auto &[point, right] : std::as_const(order))
        list.append(QJsonObject{
            {"knowledgeName", point},
            {"Count", counts.value(point + (right ? QStringLiteral("\nT") : QStringLiteral("\nF")))},
            {"isRight", right ? QStringLiteral("True") : QStringLiteral("False")}});
    return Answer::json(QJsonObject{{"List", list}});
}

} // namespace devserver

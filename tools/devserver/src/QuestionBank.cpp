/*
 * Reads bank.json into a flat list of questions and answers lookups from memory. load() walks
 * subjects, chapters, sections and questions, copies the names of the outer levels into each
 * question, and notes the position of its id in m_index. find() goes through that index, ids()
 * scans the list, and file() decodes picture bytes from the Base64 text in m_files. load() has to
 * run before the lookups, which find nothing until then.
 */
#include "QuestionBank.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace devserver {

bool QuestionBank::load(const QString &contentFolder, QString *error)
{
    // Emptied before the file is looked for, so that a reload from a folder without bank.json does
    // not keep the previous questions.
    m_questions.clear();
    m_index.clear();
    m_files = {};
    m_types = {};
    m_subjects = {};
    QFile file(QDir(contentFolder).filePath(QStringLiteral("bank.json")));
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(file.fileName());
        return false;
    }
    QJsonParseError parseError;
    const QJsonObject bank = QJsonDocument::fromJson(file.readAll(), &parseError).object();
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("%1 is damaged: %2").arg(file.fileName(), parseError.errorString());
        return false;
    }
    m_types = bank.value("types").toArray();
    m_subjects = bank.value("subjects").toArray();
    m_files = bank.value("files").toObject();
    // as_const keeps the range loop from detaching the member array.
    for (const QJsonValue &s : std::as_const(m_subjects)) {
        const QJsonObject subject = s.toObject();
        for (const QJsonValue &c : subject.value("chapters").toArray()) {
            const QJsonObject chapter = c.toObject();
            for (const QJsonValue &sec : chapter.value("sections").toArray()) {
                const QJsonObject section = sec.toObject();
                for (const QJsonValue &qv : section.value("questions").toArray()) {
                    const QJsonObject q = qv.toObject();
                    BankQuestion b;
                    b.id = q.value("id").toString();
                    b.subject = subject.value("subject").toString();
                    b.grade = subject.value("grade").toString();
                    b.version = subject.value("version").toString();
                    b.chapterId = chapter.value("id").toString();
                    b.chapterName = chapter.value("name").toString();
                    b.sectionId = section.value("id").toString();
                    b.sectionName = section.value("name").toString();
                    b.tag = section.value("tag").toString();
                    b.point = q.value("point").toString();
                    b.typeId = q.value("typeId").toString();
                    b.type = q.value("type").toString();
                    b.key = q.value("key").toString();
                    b.text = q.value("text").toString();
                    b.analysisText = q.value("analysisText").toString();
                    // Read as text: "5" gives 5, while a JSON number gives 0 here. The record
                    // below carries the value unchanged.
                    b.score = q.value("score").toString().toInt();
                    b.withdrawn = q.value("withdrawn").toBool();
                    // A withdrawn question keeps its place in the list and the index, but its
                    // record stays empty.
                    if (!b.withdrawn) {
                        b.record = QJsonObject{{"Question", q.value("Question")},
                                               {"type", b.type},
                                               {"key", b.key},
                                               {"score", q.value("score")}};
                        if (q.contains("count"))
                            b.record.insert("count", q.value("count"));
                        if (q.contains("analysis"))
                            b.record.insert("analysis", q.value("analysis"));
                    }
                    // Tested before the insert, because QHash::insert would replace the position
                    // of the earlier question with the same id. Withdrawn questions count too.
                    if (b.id.isEmpty() || m_index.contains(b.id)) {
                        *error = QStringLiteral("%1: question ids must be present and unique (%2)")
                                     .arg(file.fileName(), b.id);
                        return false;
                    }
                    // The size before the append is the position the question is about to take, 0
                    // for the first, so these two lines have to keep their order.
                    m_index.insert(b.id, m_questions.size());
                    m_questions.append(b);
                }
            }
        }
    }
    return true;
}

const BankQuestion *QuestionBank::find(const QString &id) const
{
    const auto it = m_index.constFind(id);
    // The pointer leads into m_questions and is valid only until the next load().
    return it == m_index.constEnd() ? nullptr : &m_questions.at(*it);
}

QStringList QuestionBank::ids(const QString &subject, const QString &grade) const
{
    QStringList out;
    for (const BankQuestion &q : m_questions)
        if (q.subject == subject && q.grade == grade)
            out << q.id;
    return out;
}

std::optional<QByteArray> QuestionBank::file(const QString &path) const
{
    // An unknown path gives an Undefined value, which is no string, so it ends as nullopt like an
    // entry of another kind.
    const QJsonValue v = m_files.value(path);
    if (!v.isString())
        return std::nullopt;
    return QByteArray::fromBase64(v.toString().toLatin1());
}

} // namespace devserver

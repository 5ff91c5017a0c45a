#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace devserver {

// One question of the demo bank with the places it belongs to.
struct BankQuestion
{
    QString id;
    QString subject; // "chinese", "math", "english"
    QString grade;   // grade id
    QString version; // edition id
    QString chapterId, chapterName, sectionId, sectionName, tag;
    QString point;  // the knowledge point
    QString typeId; // id of the question type (GetQuestionChapter's list)
    QString type;   // "fill", "choose", ...
    QString key;
    QString text;         // what the picture shows
    QString analysisText; // what the explanation picture shows (may be empty)
    int score = 0;
    bool withdrawn = false; // listed, but "GetQuestions" finds no such question
    QJsonObject record;     // the QuestionRecord "GetQuestions" answers
};

// The question bank of the main API stand-in, drawn at build time (bank.json of the content
// folder): subjects, chapters, sections and their questions, with the picture files of questions
// whose pictures are paths on the server.
class QuestionBank
{
public:
    // A content folder without bank.json gives an empty bank.
    bool load(const QString &contentFolder, QString *error);

    const BankQuestion *find(const QString &id) const;
    // Every question in bank order (withdrawn ones too).
    const QList<BankQuestion> &questions() const { return m_questions; }
    // Ids of a subject and grade, in bank order.
    QStringList ids(const QString &subject, const QString &grade) const;
    // A picture file by the path the records name ("~/QuestionImg/q-m1-1-3.png").
    std::optional<QByteArray> file(const QString &path) const;
    const QJsonArray &types() const { return m_types; }
    const QJsonArray &subjects() const { return m_subjects; }

    static inline const QString PICTURE_FOLDER = QStringLiteral("QuestionImg/");
    // Where the lessons' quiz pictures lie ("~/Upload/..."), also read from the bank's files.
    static inline const QString UPLOAD_FOLDER = QStringLiteral("Upload/");
    static bool isPicturePage(const QString &page)
    {
        return page.startsWith(PICTURE_FOLDER) || page.startsWith(UPLOAD_FOLDER);
    }

private:
    QList<BankQuestion> m_questions;
    QHash<QString, qsizetype> m_index;
    QJsonObject m_files;
    QJsonArray m_types;
    QJsonArray m_subjects;
};

} // namespace devserver

#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace devserver {

// The answers each pupil has saved, by `pk_student`, oldest first. Kept in <data>/history.json,
// written atomically: a save either lands whole or leaves the file as it was.
class AnswerHistory
{
public:
    struct Entry
    {
        QString questionId;
        bool isRight = false;
        QString answer;  // as the record carried it (parts joined by "|qxanswer|")
        QString subject; // subject key
        QString savedAt; // ISO date and time
    };

    // A data file that cannot be read is an error: starting over it would lose what it holds.
    // Without a data file the history starts from `demo` (entries by `pk_student`).
    bool load(const QString &dataFolder, const QJsonObject &demo, QString *error);
    QString dataFile() const { return m_dataFile; }

    QList<Entry> entriesOf(const QString &pkStudent) const;
    // Appends and writes; on failure nothing changes.
    bool append(const QString &pkStudent, const QList<Entry> &entries, QString *error);
    // Takes back the last `count` entries of a pupil and writes (when a save cannot complete).
    bool takeBack(const QString &pkStudent, int count, QString *error);

private:
    bool write(const QHash<QString, QJsonArray> &pupils, QString *error) const;

    QHash<QString, QJsonArray> m_pupils;
    QString m_dataFile;
};

} // namespace devserver

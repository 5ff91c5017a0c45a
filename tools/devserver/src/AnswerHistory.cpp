/*
 * Keeps every pupil's answers in memory as JSON arrays and mirrors them to one data file. load()
 * fills the map once and fixes the path that later writes use, so it has to run before append() or
 * takeBack(). Both of those edit a copy of the map, write the copy out, and adopt it only when the
 * write succeeded, so memory never runs ahead of the file.
 */
#include "AnswerHistory.h"

#include "DataFile.h"

namespace devserver {

namespace {

QJsonObject toJson(const AnswerHistory::Entry &e)
{
    return {{"id", e.questionId},
            {"isRight", e.isRight},
            {"answer", e.answer},
            {"subject", e.subject},
            {"savedAt", e.savedAt}};
}

AnswerHistory::Entry fromJson(const QJsonObject &o)
{
    return {o.value("id").toString(), o.value("isRight").toBool(), o.value("answer").toString(),
            o.value("subject").toString(), o.value("savedAt").toString()};
}

} // namespace

bool AnswerHistory::load(const QString &dataFolder, const QJsonObject &demo, QString *error)
{
    m_pupils.clear();
    QJsonValue kept;
    if (!readDataFile(dataFolder, "history.json", "pupils", QJsonValue::Object, &m_dataFile, &kept, error))
        return false;
    // Demo entries count only while nothing was kept. A stored "pupils" object wins even when it
    // is empty, so the demo does not come back after the first write.
    const QJsonObject pupils = kept.isUndefined() ? demo : kept.toObject();
    for (auto it = pupils.begin(); it != pupils.end(); ++it)
        m_pupils.insert(it.key(), it.value().toArray());
    return true;
}

QList<AnswerHistory::Entry> AnswerHistory::entriesOf(const QString &pkStudent) const
{
    QList<Entry> out;
    for (const QJsonValue &v : m_pupils.value(pkStudent))
        out << fromJson(v.toObject());
    return out;
}

bool AnswerHistory::append(const QString &pkStudent, const QList<Entry> &entries, QString *error)
{
    QHash<QString, QJsonArray> next = m_pupils;
    QJsonArray &list = next[pkStudent];
    for (const Entry &e : entries)
        list.append(toJson(e));
    if (!write(next, error))
        return false;
    m_pupils = next;
    return true;
}

bool AnswerHistory::takeBack(const QString &pkStudent, int count, QString *error)
{
    QHash<QString, QJsonArray> next = m_pupils;
    // operator[] creates an empty list for an unknown pupil, so the write then stores that pupil
    // with no entries.
    QJsonArray &list = next[pkStudent];
    // A count beyond the list just empties it: with 2 entries and a count of 5, the loop stops
    // after two removals.
    for (int i = 0; i < count && !list.isEmpty(); ++i)
        list.removeLast();
    if (!write(next, error))
        return false;
    m_pupils = next;
    return true;
}

bool AnswerHistory::write(const QHash<QString, QJsonArray> &pupils, QString *error) const
{
    QJsonObject all; // keeps its keys sorted
    for (auto it = pupils.begin(); it != pupils.end(); ++it)
        all.insert(it.key(), it.value());
    return writeDataFile(m_dataFile, QJsonObject{{"version", 1}, {"pupils", all}}, error);
}

} // namespace devserver

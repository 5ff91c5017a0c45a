#include "AnswerHistory.h"

#include "DataFile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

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

bool AnswerHistory::load(const QString &dataFolder, QString *error)
{
    m_pupils.clear();
    if (!QDir().mkpath(dataFolder)) {
        *error = QStringLiteral("cannot create the data folder %1").arg(dataFolder);
        return false;
    }
    m_dataFile = QDir(dataFolder).filePath(QStringLiteral("history.json"));
    QFile file(m_dataFile);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(m_dataFile);
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.object().value("pupils").isObject()) {
        *error = QStringLiteral("%1 is damaged (%2); move it away to start afresh")
                     .arg(m_dataFile, parseError.errorString());
        return false;
    }
    const QJsonObject pupils = doc.object().value("pupils").toObject();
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
    QJsonArray &list = next[pkStudent];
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

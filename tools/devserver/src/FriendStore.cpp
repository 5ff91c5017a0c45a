#include "FriendStore.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace devserver {

bool FriendStore::load(const QString &dataFolder, const QJsonArray &demoRequests, QString *error)
{
    m_requests.clear();
    m_file = dataFolder.isEmpty() ? QString() : QDir(dataFolder).filePath(QStringLiteral("friends.json"));
    QJsonArray requests = demoRequests;
    QFile file(m_file);
    if (!m_file.isEmpty() && file.exists()) {
        const QJsonDocument doc =
            file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()) : QJsonDocument();
        if (!doc.isObject()) {
            *error = QStringLiteral("%1 is not a JSON object").arg(m_file);
            return false;
        }
        requests = doc.object().value("requests").toArray();
    }
    for (const QJsonValue &v : std::as_const(requests))
        m_requests.append({v.toObject().value("from").toString(), v.toObject().value("to").toString()});
    return true;
}

QStringList FriendStore::askersOf(const QString &asked) const
{
    QStringList askers;
    for (const Ask &a : m_requests)
        if (a.to == asked)
            askers << a.from;
    return askers;
}

bool FriendStore::addRequest(const QString &asker, const QString &asked)
{
    for (const Ask &a : std::as_const(m_requests))
        if (a.from == asker && a.to == asked)
            return false;
    m_requests.append({asker, asked});
    if (!write()) {
        m_requests.removeLast();
        return false;
    }
    return true;
}

bool FriendStore::write() const
{
    if (m_file.isEmpty())
        return true;
    QJsonArray list;
    for (const Ask &a : m_requests)
        list.append(QJsonObject{{"from", a.from}, {"to", a.to}});
    QSaveFile file(m_file);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(QJsonObject{{"version", 1}, {"requests", list}}).toJson());
    return file.commit();
}

} // namespace devserver

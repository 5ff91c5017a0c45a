#include "FriendStore.h"

#include "DataFile.h"

#include <QJsonObject>

namespace devserver {

bool FriendStore::load(const QString &dataFolder, const QJsonArray &demoRequests, QString *error)
{
    m_requests.clear();
    m_file.clear();
    QJsonValue kept;
    if (!readDataFile(dataFolder, "friends.json", "requests", QJsonValue::Array, &m_file, &kept, error))
        return false;
    const QJsonArray requests = kept.isUndefined() ? demoRequests : kept.toArray();
    for (const QJsonValue &v : requests)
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

bool FriendStore::hasRequest(const QString &asker, const QString &asked) const
{
    for (const Ask &a : m_requests)
        if (a.from == asker && a.to == asked)
            return true;
    return false;
}

bool FriendStore::removeRequest(const QString &asker, const QString &asked)
{
    const QList<Ask> before = m_requests;
    m_requests.removeIf([&](const Ask &a) { return a.from == asker && a.to == asked; });
    if (m_requests.size() == before.size())
        return false;
    if (!write()) {
        m_requests = before;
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
    QString error;
    return writeDataFile(m_file, QJsonObject{{"version", 1}, {"requests", list}}, &error);
}

} // namespace devserver

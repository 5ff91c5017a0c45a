#include "FriendStore.h"

#include "DataFile.h"

#include <QJsonObject>

namespace devserver {

bool FriendStore::load(const QString &dataFolder, const QJsonObject &demoChat, QString *error)
{
    m_requests.clear();
    m_friendships.clear();
    m_file.clear();
    QJsonValue kept;
    if (!readDataFile(dataFolder, "friends.json", "requests", QJsonValue::Array, &m_file, &kept, error))
        return false;
    const bool first = kept.isUndefined();
    const QJsonArray requests = first ? demoChat.value("friendRequests").toArray() : kept.toArray();
    for (const QJsonValue &v : requests)
        m_requests.append({v.toObject().value("from").toString(), v.toObject().value("to").toString()});
    QJsonArray friendships = demoChat.value("friendships").toArray();
    if (!first) {
        QJsonValue keptFriends;
        QString file;
        if (!readDataFile(dataFolder, "friends.json", "friendships", QJsonValue::Array, &file, &keptFriends,
                          error))
            return false;
        // A file of an earlier run without friendships starts from the demo's.
        if (!keptFriends.isUndefined())
            friendships = keptFriends.toArray();
    }
    for (const QJsonValue &v : std::as_const(friendships))
        m_friendships.append({v.toObject().value("a").toString(), v.toObject().value("b").toString()});
    return true;
}

bool FriendStore::isAsking(const QString &asker, const QString &asked) const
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
        return true;
    if (!write()) {
        m_requests = before;
        return false;
    }
    return true;
}

QStringList FriendStore::friendsOf(const QString &cardNo) const
{
    QStringList found;
    for (const Ask &f : m_friendships) {
        if (f.from == cardNo)
            found << f.to;
        else if (f.to == cardNo)
            found << f.from;
    }
    return found;
}

bool FriendStore::areFriends(const QString &a, const QString &b) const
{
    return friendsOf(a).contains(b);
}

bool FriendStore::addFriendship(const QString &a, const QString &b)
{
    if (a == b || areFriends(a, b))
        return true;
    m_friendships.append({a, b});
    if (!write()) {
        m_friendships.removeLast();
        return false;
    }
    return true;
}

QStringList FriendStore::cardNumbers() const
{
    QStringList cards;
    for (const QList<Ask> *list : {&m_requests, &m_friendships})
        for (const Ask &a : *list)
            for (const QString &c : {a.from, a.to})
                if (!cards.contains(c))
                    cards << c;
    return cards;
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
    QJsonArray requests;
    for (const Ask &a : m_requests)
        requests.append(QJsonObject{{"from", a.from}, {"to", a.to}});
    QJsonArray friendships;
    for (const Ask &f : m_friendships)
        friendships.append(QJsonObject{{"a", f.from}, {"b", f.to}});
    QString error;
    return writeDataFile(
        m_file, QJsonObject{{"version", 1}, {"requests", requests}, {"friendships", friendships}}, &error);
}

} // namespace devserver

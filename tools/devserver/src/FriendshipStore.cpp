/*
 * Keeps friendships as a list of id pairs and answers each question by walking it, trying both
 * orders of a pair. The list comes from the data file or the demo pairs when loading, and each
 * later addition rewrites the whole file. Loading comes first, because it sets the file to write
 * to; with no file set, additions live in memory only and still succeed.
 */
#include "FriendshipStore.h"

#include "DataFile.h"

#include <QJsonObject>

namespace devserver {

bool FriendshipStore::load(const QString &dataFolder, const QJsonArray &demoPairs, QString *error)
{
    m_pairs.clear();
    m_file.clear();
    QJsonValue kept;
    if (!readDataFile(dataFolder, "friendships.json", "friendships", QJsonValue::Array, &m_file, &kept,
                      error))
        return false;
    // Only a missing list brings in the demo pairs; a kept but empty list stays empty.
    for (const QJsonValue &v : kept.isUndefined() ? demoPairs : kept.toArray()) {
        const QJsonArray pair = v.toArray();
        const QString a = pair.at(0).toString(), b = pair.at(1).toString();
        // An entry that is no array, or has fewer than two strings, reads as an empty id and is
        // skipped.
        if (!a.isEmpty() && !b.isEmpty() && !areFriends(a, b))
            m_pairs.append({a, b});
    }
    return true;
}

bool FriendshipStore::areFriends(const QString &a, const QString &b) const
{
    for (const auto &[x, y] : m_pairs)
        if ((x.compare(a, Qt::CaseInsensitive) == 0 && y.compare(b, Qt::CaseInsensitive) == 0) ||
            (x.compare(b, Qt::CaseInsensitive) == 0 && y.compare(a, Qt::CaseInsensitive) == 0))
            return true;
    return false;
}

QStringList FriendshipStore::friendsOf(const QString &pkStudent) const
{
    QStringList out;
    for (const auto &[x, y] : m_pairs) {
        if (x.compare(pkStudent, Qt::CaseInsensitive) == 0)
            out << y;
        else if (y.compare(pkStudent, Qt::CaseInsensitive) == 0)
            out << x;
    }
    return out;
}

bool FriendshipStore::add(const QString &a, const QString &b)
{
    if (a.compare(b, Qt::CaseInsensitive) == 0 || areFriends(a, b))
        return false;
    m_pairs.append({a, b});
    // The pair is taken out again when writing fails, so memory and file agree.
    if (!write()) {
        m_pairs.removeLast();
        return false;
    }
    return true;
}

bool FriendshipStore::write() const
{
    if (m_file.isEmpty())
        return true;
    QJsonArray list;
    for (const auto &[a, b] : m_pairs)
        list.append(QJsonArray{a, b});
    QString error;
    return writeDataFile(m_file, QJsonObject{{"version", 1}, {"friendships", list}}, &error);
}

} // namespace devserver

#pragma once

#include <QJsonArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace devserver {

// Who is friends with whom, by student id (`pk_student`, compared without case): the demo's pairs
// at the first start, then those accepted at run time, kept in <data>/friendships.json (written
// atomically). A friendship holds both ways.
class FriendshipStore
{
public:
    // `demoPairs`: the content's [[a, b], ...].
    bool load(const QString &dataFolder, const QJsonArray &demoPairs, QString *error);

    bool areFriends(const QString &a, const QString &b) const;
    // The student ids of a pupil's friends, in the order the friendships began.
    QStringList friendsOf(const QString &pkStudent) const;
    // False when they are friends already or it cannot be written (nothing changes then).
    bool add(const QString &a, const QString &b);

private:
    bool write() const;

    QString m_file;
    QList<QPair<QString, QString>> m_pairs;
};

} // namespace devserver

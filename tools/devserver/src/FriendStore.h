#pragma once

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace devserver {

// Friend requests that wait for an answer, kept in <data>/friends.json (written atomically).
class FriendStore
{
public:
    // Reads the data file; at the first start the demo's requests and friendships are put in
    // (content/chat.json: `friendRequests` {from, to}, `friendships` {a, b}).
    bool load(const QString &dataFolder, const QJsonObject &demoChat, QString *error);

    // The card numbers that asked `asked`, oldest first.
    QStringList askersOf(const QString &asked) const;
    bool isAsking(const QString &asker, const QString &asked) const;
    // False when the same request waits already or it cannot be written.
    bool addRequest(const QString &asker, const QString &asked);
    // The request goes; false when it cannot be written.
    bool removeRequest(const QString &asker, const QString &asked);

    // Friendships hold both ways.
    QStringList friendsOf(const QString &cardNo) const;
    bool areFriends(const QString &a, const QString &b) const;
    // False when it cannot be written.
    bool addFriendship(const QString &a, const QString &b);
    // Every card number the store knows of.
    QStringList cardNumbers() const;

private:
    struct Ask
    {
        QString from;
        QString to;
    };
    bool write() const;

    QString m_file;
    QList<Ask> m_requests;
    QList<Ask> m_friendships; // each pair once
};

} // namespace devserver

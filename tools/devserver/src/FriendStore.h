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
    // Reads the data file; at the first start the demo's requests are put in.
    bool load(const QString &dataFolder, const QJsonArray &demoRequests, QString *error);

    // The card numbers that asked `asked`, oldest first.
    QStringList askersOf(const QString &asked) const;
    // False when the same request waits already or it cannot be written.
    bool addRequest(const QString &asker, const QString &asked);
    bool hasRequest(const QString &asker, const QString &asked) const;
    // False when no such request waits or it cannot be written (it then still waits).
    bool removeRequest(const QString &asker, const QString &asked);

private:
    struct Ask
    {
        QString from;
        QString to;
    };
    bool write() const;

    QString m_file;
    QList<Ask> m_requests;
};

} // namespace devserver

#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace devserver {

// The demo content the server starts from: configuration, update answer, grades and
// textbook editions, demo pupils. Read once at start; never written.
class Content
{
public:
    // The content built into the library.
    static QString builtInFolder();

    bool load(const QString &folder, QString *error);

    const QJsonObject &config() const { return m_config; }
    const QJsonObject &update() const { return m_update; }
    const QJsonArray &demoAccounts() const { return m_accounts; }
    // Chat messages waiting for their receivers {from, to, text}, friend requests {from, to}.
    QJsonArray demoWaitingMessages() const { return m_chat.value("waiting").toArray(); }
    QJsonArray demoFriendRequests() const { return m_chat.value("friendRequests").toArray(); }
    // Answers the demo pupils gave before, by `pk_student`, put in at the first start.
    QJsonObject demoHistory() const { return m_history.value("pupils").toObject(); }
    // The farm: seeds and decorations on sale, friendships, the demo farms by `pk_student` and the
    // farm a new pupil starts with (farm.json).
    const QJsonObject &farm() const { return m_farm; }

    const QJsonArray &grades() const { return m_grades; }
    // "chinese", "math" or "english".
    QJsonArray editions(const QString &subject) const;
    QString gradeName(const QString &id) const;
    // The server's form of an edition name; empty for an unknown id.
    QString editionName(const QString &subject, const QString &id) const;
    bool isGrade(const QString &id) const { return !gradeName(id).isEmpty(); }
    bool isEdition(const QString &subject, const QString &id) const
    {
        return !editionName(subject, id).isEmpty();
    }

private:
    QJsonObject m_config;
    QJsonObject m_update;
    QJsonArray m_accounts;
    QJsonObject m_chat;
    QJsonObject m_history;
    QJsonObject m_farm;
    QJsonArray m_grades;
    QJsonObject m_editions;
};

} // namespace devserver

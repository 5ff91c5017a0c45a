#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace devserver {

struct Account
{
    QString cardNo;
    QJsonObject password; // salted digest, see PasswordHash
    QString pkStudent;
    QString pkParent;
    QJsonObject profile; // empty until the pupil saved one
    QJsonObject stats;   // levels, golds, silverCoin, experience, integral
    bool keptInData = false;
};

// The accounts: demo pupils from the content plus those registered at run time. Registered
// and changed accounts live in <data>/accounts.json, written atomically, so a restart keeps
// them. Sign-ins are held in memory only.
class AccountStore
{
public:
    // Reads the demo accounts and then the data file over them. A data file that cannot be
    // read is an error: starting over it would lose the accounts it holds.
    bool load(const QJsonArray &demoAccounts, const QString &dataFolder, QString *error);
    QString dataFile() const { return m_dataFile; }

    const Account *find(const QString &cardNo) const;
    // Adds an account and writes the data file; false when the file cannot be written.
    bool add(const QString &cardNo, const QString &password);
    // Stores a profile and writes the data file; on failure nothing changes.
    bool saveProfile(const QString &cardNo, const QJsonObject &profile);
    // Adds to the pupil's points (`integral` of the stats) and writes; on failure nothing changes.
    bool addIntegral(const QString &cardNo, qint64 points);

    // A new session id when the password is right, nothing otherwise.
    std::optional<QString> signIn(const QString &cardNo, const QString &password);
    // Marks an account as signed in without a password (for tests that start after the login).
    QString openSession(const QString &cardNo);
    bool isSignedIn(const QString &cardNo) const { return m_sessions.contains(cardNo); }
    void signOut(const QString &cardNo) { m_sessions.remove(cardNo); }
    // Every account's card number, in no particular order (the friend search walks them).
    QStringList cardNumbers() const { return m_accounts.keys(); }

private:
    bool write(QString *error) const;

    QHash<QString, Account> m_accounts;
    QHash<QString, QString> m_sessions; // card number -> session id
    QString m_dataFile;
};

} // namespace devserver

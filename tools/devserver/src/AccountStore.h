#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>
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
    QJsonObject farm;    // the pupil's farm once it changed (plots, seeds, fruits, decorations)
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
    const Account *findByStudent(const QString &pkStudent) const;
    // Every account, by card number.
    QList<const Account *> all() const;
    // Adds an account with its password digest (PasswordHash::make) and writes the data file;
    // false when the file cannot be written.
    bool add(const QString &cardNo, const QJsonObject &passwordDigest);
    // Stores a profile and writes the data file; on failure nothing changes.
    bool saveProfile(const QString &cardNo, const QJsonObject &profile);
    // Adds to the pupil's points (`integral` of the stats) and writes; on failure nothing changes.
    bool addIntegral(const QString &cardNo, qint64 points);
    // Changes an account (its stats and farm together) and writes the data file, all in one
    // step: on failure nothing changes.
    bool change(const QString &cardNo, const std::function<void(Account &)> &edit);
    // The same for several accounts at once (a visit changes the host's farm and the visitor's).
    bool change(const QStringList &cardNos, const std::function<void(Account &)> &edit);

    // Marks an account as signed in and returns its new session id (empty for an unknown account).
    // The sign-in page calls it once the password matched the account's digest.
    QString openSession(const QString &cardNo);
    bool isSignedIn(const QString &cardNo) const { return m_sessions.contains(cardNo); }
    void signOut(const QString &cardNo) { m_sessions.remove(cardNo); }

private:
    bool write(QString *error) const;

    QHash<QString, Account> m_accounts;
    QHash<QString, QString> m_sessions; // card number -> session id
    QString m_dataFile;
};

} // namespace devserver

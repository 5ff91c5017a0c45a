#include "AccountStore.h"

#include "DataFile.h"
#include "PasswordHash.h"

#include <QUuid>

#include <algorithm>

namespace devserver {

namespace {

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

std::optional<Account> accountFrom(const QJsonObject &o)
{
    Account a;
    a.cardNo = o.value("cardNo").toString();
    a.password = o.value("password").toObject();
    a.pkStudent = o.value("pk_student").toString();
    a.pkParent = o.value("pk_parent").toString();
    a.profile = o.value("profile").toObject();
    a.stats = o.value("stats").toObject();
    a.farm = o.value("farm").toObject();
    if (a.cardNo.isEmpty() || a.pkStudent.isEmpty() || a.pkParent.isEmpty() ||
        !PasswordHash::isWellFormed(a.password))
        return std::nullopt;
    return a;
}

QJsonObject toJson(const Account &a)
{
    QJsonObject o{{"cardNo", a.cardNo},
                  {"password", a.password},
                  {"pk_student", a.pkStudent},
                  {"pk_parent", a.pkParent},
                  {"stats", a.stats}};
    if (!a.profile.isEmpty())
        o.insert("profile", a.profile);
    if (!a.farm.isEmpty())
        o.insert("farm", a.farm);
    return o;
}

} // namespace

bool AccountStore::load(const QJsonArray &demoAccounts, const QString &dataFolder, QString *error)
{
    m_accounts.clear();
    m_sessions.clear();
    for (const QJsonValue &v : demoAccounts) {
        const auto account = accountFrom(v.toObject());
        if (!account) {
            *error =
                QStringLiteral("a demo account lacks cardNo, pk_student, pk_parent or a password digest");
            return false;
        }
        m_accounts.insert(account->cardNo, *account);
    }

    QJsonValue kept;
    if (!readDataFile(dataFolder, "accounts.json", "accounts", QJsonValue::Array, &m_dataFile, &kept, error))
        return false;
    for (const QJsonValue &v : kept.toArray()) {
        auto account = accountFrom(v.toObject());
        if (!account) {
            *error =
                QStringLiteral("%1 holds a damaged account; move it away to start afresh").arg(m_dataFile);
            return false;
        }
        account->keptInData = true;
        m_accounts.insert(account->cardNo, *account);
    }
    return true;
}

const Account *AccountStore::find(const QString &cardNo) const
{
    const auto it = m_accounts.constFind(cardNo);
    return it == m_accounts.constEnd() ? nullptr : &it.value();
}

bool AccountStore::add(const QString &cardNo, const QJsonObject &passwordDigest)
{
    Account a;
    a.cardNo = cardNo;
    a.password = passwordDigest;
    a.pkStudent = newId();
    a.pkParent = newId();
    a.stats = QJsonObject{{"levels", 0}, {"golds", 0}, {"silverCoin", 0}, {"experience", 0}, {"integral", 0}};
    a.keptInData = true;
    m_accounts.insert(cardNo, a);
    QString error;
    if (!write(&error)) {
        m_accounts.remove(cardNo);
        return false;
    }
    return true;
}

bool AccountStore::saveProfile(const QString &cardNo, const QJsonObject &profile)
{
    return change(cardNo, [&](Account &a) { a.profile = profile; });
}

bool AccountStore::change(const QString &cardNo, const std::function<void(Account &)> &edit)
{
    return change(QStringList{cardNo}, edit);
}

bool AccountStore::change(const QStringList &cardNos, const std::function<void(Account &)> &edit)
{
    QList<Account> before;
    for (const QString &cardNo : cardNos) {
        const auto it = m_accounts.constFind(cardNo);
        if (it == m_accounts.constEnd())
            return false;
        before.append(it.value());
    }
    for (const QString &cardNo : cardNos) {
        Account &a = m_accounts[cardNo];
        edit(a);
        a.cardNo = cardNo; // the key stays
        a.keptInData = true;
    }
    QString error;
    if (!write(&error)) {
        for (const Account &a : std::as_const(before))
            m_accounts[a.cardNo] = a;
        return false;
    }
    return true;
}

QList<const Account *> AccountStore::all() const
{
    QStringList cards = m_accounts.keys();
    cards.sort();
    QList<const Account *> out;
    for (const QString &card : std::as_const(cards))
        out << &m_accounts.constFind(card).value();
    return out;
}

const Account *AccountStore::findByStudent(const QString &pkStudent) const
{
    if (pkStudent.isEmpty())
        return nullptr;
    for (const Account &a : m_accounts)
        if (a.pkStudent.compare(pkStudent, Qt::CaseInsensitive) == 0)
            return &a;
    return nullptr;
}

bool AccountStore::addIntegral(const QString &cardNo, qint64 points)
{
    return change(cardNo, [points](Account &a) {
        a.stats.insert("integral", double(a.stats.value("integral").toInteger() + points));
    });
}

QString AccountStore::openSession(const QString &cardNo)
{
    if (!find(cardNo))
        return QString();
    const QString session = newId();
    m_sessions.insert(cardNo, session);
    return session;
}

bool AccountStore::write(QString *error) const
{
    QList<const Account *> kept;
    for (const Account &a : m_accounts) {
        if (a.keptInData)
            kept.append(&a);
    }
    std::sort(kept.begin(), kept.end(),
              [](const Account *x, const Account *y) { return x->cardNo < y->cardNo; });
    QJsonArray list;
    for (const Account *a : kept)
        list.append(toJson(*a));

    return writeDataFile(m_dataFile, QJsonObject{{"version", 1}, {"accounts", list}}, error);
}

} // namespace devserver

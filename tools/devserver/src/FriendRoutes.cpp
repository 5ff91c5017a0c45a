#include "FriendRoutes.h"

#include "AccountStore.h"
#include "FarmLandRoutes.h"
#include "FriendStore.h"
#include "RecordKeys.h"

#include <QJsonArray>

#include <algorithm>

namespace devserver {

namespace {

constexpr int kNotSignedIn = 201;
constexpr int kNowFriends = 106;
constexpr int kAlreadyFriends = 107;
constexpr int kNotAdded = 205;
// The plain-text answers of "AddTF": stored, or the same request waits already (sic).
const QString kAsked = QStringLiteral("成功");
const QString kAskedBefore = QStringLiteral("以发送");
const QString kRefused = QStringLiteral("失败");

} // namespace

FriendRoutes::FriendRoutes(FriendStore &friends, const AccountStore &accounts)
    : m_friends(friends), m_accounts(accounts)
{}

std::optional<Answer> FriendRoutes::handle(const Request &request)
{
    if (request.page.compare(QLatin1String("Fram/friendInterface.aspx"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    if (request.method != QLatin1String("GET"))
        return Answer::error(405, QStringLiteral("Fram/friendInterface.aspx is sent with GET"));
    if (const auto problem = recordProblem(request, false))
        return *problem;
    const QJsonObject &record = *request.record;
    Keys keys(record);
    const QString fun = keys.text("Fun");
    if (keys.problem())
        return *keys.problem();
    if (fun == QLatin1String("List"))
        return friends(record);
    if (fun == QLatin1String("SelTF"))
        return waitingRequests(record);
    if (fun == QLatin1String("Add"))
        return accept(record);
    if (fun == QLatin1String("DelTF"))
        return removeRequest(record);
    if (fun == QLatin1String("Sel"))
        return search(record);
    if (fun == QLatin1String("AddTF"))
        return ask(record);
    return Answer::badRequest(QStringLiteral("unknown Fun \"%1\"").arg(fun));
}

QString FriendRoutes::nameOf(const QString &cardNo) const
{
    const Account *a = m_accounts.find(cardNo);
    const QString name = a ? a->profile.value("Name").toString() : QString();
    return name.isEmpty() ? cardNo : name;
}

QString FriendRoutes::avatarOf(const QString &cardNo) const
{
    const Account *a = m_accounts.find(cardNo);
    const QString id = a ? a->profile.value("ImgId").toString() : QString();
    return id.isEmpty() ? QStringLiteral("0") : id;
}

// The pupil is named by the student id: the study circle's contacts (Status "0") or the farm's
// friends (Status "1").
Answer FriendRoutes::friends(const QJsonObject &record)
{
    Keys keys(record);
    const QString student = keys.text("ICardUid");
    const QString status = keys.text("Status");
    if (keys.problem())
        return *keys.problem();
    if (status != QLatin1String("0") && status != QLatin1String("1"))
        return Answer::badRequest(QStringLiteral("\"Status\" must be \"0\" or \"1\""));
    QString cardNo;
    for (const QString &card : m_accounts.cardNumbers())
        if (const Account *a = m_accounts.find(card); a->pkStudent.compare(student, Qt::CaseInsensitive) == 0)
            cardNo = card;
    if (cardNo.isEmpty() || !m_accounts.isSignedIn(cardNo))
        return Answer::code(kNotSignedIn);
    QJsonArray list;
    for (const QString &friendCard : m_friends.friendsOf(cardNo)) {
        const Account *a = m_accounts.find(friendCard);
        if (!a)
            continue;
        if (status == QLatin1String("0")) {
            list.append(QJsonObject{
                {"CardNo", friendCard}, {"name", nameOf(friendCard)}, {"avatarid", avatarOf(friendCard)}});
        } else {
            const int gender = a->profile.value("Gender").toInt();
            const bool steal = m_land && m_land->hasPickForVisitors(*a);
            list.append(QJsonObject{{"pk_student", a->pkStudent},
                                    {"name", nameOf(friendCard)},
                                    {"avatarid", avatarOf(friendCard)},
                                    {"Steal", steal ? "1" : "0"},
                                    {"gender", gender}});
        }
    }
    return Answer::json(QJsonObject{{"FriendLists", list}});
}

Answer FriendRoutes::waitingRequests(const QJsonObject &record)
{
    Keys keys(record);
    const QString cardNo = keys.text("YCardUid");
    if (keys.problem())
        return *keys.problem();
    if (!m_accounts.isSignedIn(cardNo))
        return Answer::code(kNotSignedIn);
    QJsonArray list;
    for (const QString &asker : m_friends.askersOf(cardNo))
        list.append(QJsonObject{{"IcardNo", asker}});
    return Answer::json(QJsonObject{{"FriendLists", list}});
}

// The pupil (ICardUid) accepts the asker's (YCardUid) request; the request stays until "DelTF".
Answer FriendRoutes::accept(const QJsonObject &record)
{
    Keys keys(record);
    const QString own = keys.text("ICardUid");
    const QString asker = keys.text("YCardUid");
    if (keys.problem())
        return *keys.problem();
    if (!m_accounts.isSignedIn(own))
        return Answer::code(kNotSignedIn);
    if (m_friends.areFriends(own, asker))
        return Answer::code(kAlreadyFriends);
    if (!m_friends.isAsking(asker, own) || !m_accounts.find(asker) || !m_friends.addFriendship(own, asker))
        return Answer::code(kNotAdded);
    return Answer::code(kNowFriends);
}

// The asker's (ICardUid) request to the pupil (YCardUid) goes (if it still waits).
Answer FriendRoutes::removeRequest(const QJsonObject &record)
{
    Keys keys(record);
    const QString asker = keys.text("ICardUid");
    const QString own = keys.text("YCardUid");
    if (keys.problem())
        return *keys.problem();
    if (!m_accounts.isSignedIn(own))
        return Answer::code(kNotSignedIn);
    if (!m_friends.removeRequest(asker, own))
        return Answer::error(500, QStringLiteral("the requests could not be written"));
    // Those still waiting: the farm sends this on the request channel, which would take a plain
    // "成功" for a request sent.
    QJsonArray left;
    for (const QString &other : m_friends.askersOf(own))
        left.append(QJsonObject{{"IcardNo", other}});
    return Answer::json(QJsonObject{{"FriendLists", left}});
}

// Accounts whose card number is the text, or whose name or card number holds it.
Answer FriendRoutes::search(const QJsonObject &record)
{
    Keys keys(record);
    const QString text = keys.text("ICardUid").trimmed();
    if (keys.problem())
        return *keys.problem();
    QStringList cards = m_accounts.cardNumbers();
    std::sort(cards.begin(), cards.end());
    QJsonArray list;
    if (!text.isEmpty()) {
        for (const QString &card : std::as_const(cards)) {
            const Account *a = m_accounts.find(card);
            const QString name = a->profile.value("Name").toString();
            const QString nickname = a->profile.value("Nickname").toString();
            if (card.contains(text) || (!name.isEmpty() && name.contains(text)) ||
                (!nickname.isEmpty() && nickname.contains(text)))
                list.append(
                    QJsonObject{{"cardNo", card}, {"name", nameOf(card)}, {"avatarid", avatarOf(card)}});
            if (list.size() >= kMostFound)
                break;
        }
    }
    return Answer::json(QJsonObject{{"FriendLists", list}});
}

// The pupil (ICardUid) asks another account (YCardUid): plain text as the app reads it.
Answer FriendRoutes::ask(const QJsonObject &record)
{
    Keys keys(record);
    const QString asked = keys.text("YCardUid");
    const QString own = keys.text("ICardUid");
    if (keys.problem())
        return *keys.problem();
    if (!m_accounts.isSignedIn(own) || !m_accounts.find(asked) || asked == own ||
        m_friends.areFriends(own, asked))
        return Answer::text(kRefused);
    if (m_friends.isAsking(own, asked))
        return Answer::text(kAskedBefore);
    if (!m_friends.addRequest(own, asked))
        return Answer::text(kRefused);
    return Answer::text(kAsked);
}

} // namespace devserver

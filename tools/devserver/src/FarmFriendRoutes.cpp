/*
 * Turns GET requests for the friend interface and the chat history page into JSON lists, numeric
 * codes or short texts. handle() chooses the operation by page and selector, and returns nothing
 * for whatever it does not serve, so another route can take it. Waiting requests are addressed by
 * card number, asker first, while friendships are addressed by student id, so the operations look
 * up the accounts to get from one to the other. A friendship made here takes two steps: ask()
 * files the request, and accept() insists on finding it.
 */
#include "FarmFriendRoutes.h"

#include "AccountStore.h"
#include "FarmLandRoutes.h"
#include "FriendStore.h"
#include "FriendshipStore.h"
#include "MessageStore.h"
#include "RecordKeys.h"

#include <QJsonArray>

namespace devserver {

namespace {

// accept() answers with these numbers, where the other operations answer with texts or lists.
constexpr int kFriendAdded = 106;
constexpr int kAlreadyFriends = 107;
constexpr int kAddFailed = 205;

bool pageIs(const QString &page, const char *name)
{
    return page.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

Answer refused()
{
    return Answer::text(QStringLiteral("失败"));
}

// A profile field may hold a text or a number: "7" and 7 both give "7". Anything else, a missing
// field included, gives an empty text, which the callers take as the sign to use their fallback.
QString profileText(const Account &account, const char *key)
{
    const QJsonValue v = account.profile.value(QLatin1String(key));
    return v.isString() ? v.toString() : v.isDouble() ? QString::number(v.toInt()) : QString();
}

} // namespace

FarmFriendRoutes::FarmFriendRoutes(FriendStore &requests, FriendshipStore &friendships,
                                   const AccountStore &accounts, const MessageStore &messages)
    : m_requests(requests), m_friendships(friendships), m_accounts(accounts), m_messages(messages)
{}

QString FarmFriendRoutes::nameOf(const Account &account)
{
    // An empty nickname counts as none, so the loop goes on to the name before the card number is
    // used.
    for (const char *key : {"Nickname", "Name"})
        if (const QString name = profileText(account, key); !name.isEmpty())
            return name;
    return account.cardNo;
}

QString FarmFriendRoutes::avatarOf(const Account &account)
{
    const QString id = profileText(account, "ImgId");
    return id.isEmpty() ? QStringLiteral("0") : id;
}

std::optional<Answer> FarmFriendRoutes::handle(const Request &request)
{
    const bool friends = pageIs(request.page, "Fram/friendInterface.aspx");
    const bool history = pageIs(request.page, "HistoricalList.aspx");
    if (!friends && !history)
        return std::nullopt;
    // "AddTF" has no branch of its own below: whatever passes this list and matches no branch ends
    // in ask(). A new operation needs an entry here and a branch before that last return, or it
    // would be handled as a friend request.
    static const QStringList served = {"List", "Add", "DelTF", "Sel", "AddTF"};
    if (!request.record || request.method != QLatin1String("GET"))
        return std::nullopt; // the other routes say what is wrong with it
    const QString fun = request.selector();
    if (history)
        return fun == QLatin1String("CardInfo") ? std::optional(recentPartners(*request.record))
                                                : std::nullopt;
    if (!served.contains(fun))
        return std::nullopt;
    const QJsonObject &r = *request.record;
    if (fun == QLatin1String("List"))
        return list(r);
    if (fun == QLatin1String("Add"))
        return accept(r);
    if (fun == QLatin1String("DelTF"))
        return dropRequest(r);
    if (fun == QLatin1String("Sel"))
        return search(r);
    return ask(r);
}

Answer FarmFriendRoutes::list(const QJsonObject &record)
{
    Keys keys(record);
    const QString own = keys.text("ICardUid");
    const QString status = keys.text("Status");
    // Both keys are read before this check, so a problem with either one ends the request before
    // any store is asked.
    if (keys.problem())
        return *keys.problem();
    if (status != QLatin1String("0") && status != QLatin1String("1"))
        return Answer::badRequest(QStringLiteral("\"Status\" is \"0\" or \"1\""));
    // Here ICardUid is a student id, while accept() and ask() take a card number under the same
    // key. The sign-in check goes by card number, so the account has to be found first.
    const Account *pupil = m_accounts.findByStudent(own);
    if (!pupil || !m_accounts.isSignedIn(pupil->cardNo))
        return refused();
    QJsonArray list;
    for (const QString &id : m_friendships.friendsOf(pupil->pkStudent)) {
        const Account *mate = m_accounts.findByStudent(id);
        // The friendships give only ids; a friend whose account is not found is left out of the
        // list.
        if (!mate)
            continue;
        if (status == QLatin1String("0")) {
            list.append(QJsonObject{
                {"CardNo", mate->cardNo}, {"name", nameOf(*mate)}, {"avatarid", avatarOf(*mate)}});
            continue;
        }
        // Until setLand() has been called, no farm is marked as having something to pick.
        const bool steal = m_land && m_land->hasPickForVisitors(*mate);
        list.append(QJsonObject{{"pk_student", mate->pkStudent},
                                {"name", nameOf(*mate)},
                                {"avatarid", avatarOf(*mate)},
                                {"Steal", steal ? "1" : "0"},
                                {"gender", mate->profile.value("Gender").toInt()}});
    }
    return Answer::json(QJsonObject{{"FriendLists", list}});
}

// The pupil (ICardUid) accepts the request of the asker (YCardUid): only a request that waits.
Answer FarmFriendRoutes::accept(const QJsonObject &record)
{
    Keys keys(record);
    const QString own = keys.text("ICardUid");
    const QString asker = keys.text("YCardUid");
    if (keys.problem())
        return *keys.problem();
    const Account *pupil = m_accounts.find(own);
    const Account *other = m_accounts.find(asker);
    if (!pupil || !m_accounts.isSignedIn(own) || !other)
        return Answer::code(kAddFailed);
    if (m_friendships.areFriends(pupil->pkStudent, other->pkStudent))
        return Answer::code(kAlreadyFriends);
    // The order matters: the friendship is added only after the waiting request is confirmed, so
    // nobody can be made a friend without having asked. The request is looked up by card numbers,
    // asker first, and the friendship is stored by student ids.
    if (!m_requests.hasRequest(asker, own) || !m_friendships.add(pupil->pkStudent, other->pkStudent))
        return Answer::code(kAddFailed);
    return Answer::code(kFriendAdded);
}

// The asker's (ICardUid) request to the pupil (YCardUid) goes.
Answer FarmFriendRoutes::dropRequest(const QJsonObject &record)
{
    Keys keys(record);
    const QString asker = keys.text("ICardUid");
    const QString own = keys.text("YCardUid");
    if (keys.problem())
        return *keys.problem();
    // The signed-in pupil is YCardUid here, the reverse of accept(). A request that was not there
    // to remove is refused as well.
    if (!m_accounts.isSignedIn(own) || !m_requests.removeRequest(asker, own))
        return refused();
    QJsonArray left;
    // Read after the removal, so the answer shows only the askers who still wait.
    for (const QString &other : m_requests.askersOf(own))
        left.append(QJsonObject{{"IcardNo", other}});
    return Answer::json(QJsonObject{{"FriendLists", left}});
}

Answer FarmFriendRoutes::search(const QJsonObject &record)
{
    Keys keys(record);
    const QString text = keys.text("ICardUid").trimmed();
    if (keys.problem())
        return *keys.problem();
    QJsonArray found;
    // Every text contains the empty one, so without this test a blank search would return the
    // first accounts of the store instead of an empty list.
    if (!text.isEmpty()) {
        for (const Account *a : m_accounts.all()) {
            if (!a->cardNo.contains(text, Qt::CaseInsensitive) &&
                !nameOf(*a).contains(text, Qt::CaseInsensitive))
                continue;
            found.append(
                QJsonObject{{"cardNo", a->cardNo}, {"name", nameOf(*a)}, {"avatarid", avatarOf(*a)}});
            if (found.size() == kMostFound)
                break;
        }
    }
    return Answer::json(QJsonObject{{"FriendLists", found}});
}

// The pupil (ICardUid) asks another account (YCardUid).
Answer FarmFriendRoutes::ask(const QJsonObject &record)
{
    Keys keys(record);
    const QString asked = keys.text("YCardUid");
    const QString own = keys.text("ICardUid");
    if (keys.problem())
        return *keys.problem();
    const Account *pupil = m_accounts.find(own);
    const Account *other = m_accounts.find(asked);
    // Comparing the accounts themselves stops a pupil from asking itself. The null tests must stay
    // ahead of areFriends(), which reads through both pointers.
    if (!pupil || !m_accounts.isSignedIn(own) || !other || other == pupil ||
        m_friendships.areFriends(pupil->pkStudent, other->pkStudent))
        return refused();
    // Asking again adds nothing and gets a text of its own, so a repeat can be told from a
    // refusal.
    if (m_requests.hasRequest(own, asked))
        return Answer::text(QStringLiteral("以发送"));
    return m_requests.addRequest(own, asked) ? Answer::text(QStringLiteral("成功")) : refused();
}

// Whom the pupil chatted with lately, newest first.
Answer FarmFriendRoutes::recentPartners(const QJsonObject &record)
{
    Keys keys(record);
    const QString own = keys.text("ICardNo");
    if (keys.problem())
        return *keys.problem();
    if (!m_accounts.isSignedIn(own))
        return refused();
    QStringList partners;
    const QList<ChatMessage> &messages = m_messages.messages();
    // Walks from the end of the messages and stops at ten partners. With messages A to own, own to
    // B, A to own, the result is A, B: A takes its place from its latest message, and its older
    // one is skipped as a duplicate.
    for (auto it = messages.crbegin(); it != messages.crend() && partners.size() < kMostPartners; ++it) {
        // Messages between two other people leave this empty, and a message the pupil sent to
        // itself gives its own card number; the next test drops both.
        const QString other = it->from == own ? it->to : it->to == own ? it->from : QString();
        if (!other.isEmpty() && other != own && !partners.contains(other))
            partners << other;
    }
    QJsonArray list;
    for (const QString &card : std::as_const(partners)) {
        const Account *a = m_accounts.find(card);
        // A partner whose account is not found stays in the list, under its card number and with
        // avatar "0".
        list.append(QJsonObject{{"YCardNo", card},
                                {"Name", a ? nameOf(*a) : card},
                                {"avatarid", a ? avatarOf(*a) : QStringLiteral("0")}});
    }
    return Answer::json(QJsonObject{{"CardInfo", list}});
}

} // namespace devserver

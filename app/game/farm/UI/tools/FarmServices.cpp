/*
 * Builds the records of the friend and chat-history services and reads their answers. The builders
 * only return JSON objects; sending them is the caller's work. The readers turn a missing or
 * wrongly typed value into an empty result, so callers can loop over a list or compare a code
 * without checking the JSON first.
 */
#include "game/farm/UI/tools/FarmServices.h"

#include "comm/ServerDictonary.h"

namespace {

QJsonArray arrayAt(const QJsonObject &answer, const QString &key)
{
    const QJsonValue v = answer.value(key);
    return v.isArray() ? v.toArray() : QJsonArray();
}

} // namespace

// The only builder here whose `ICardUid` is filled from a student id; the others take card
// numbers, or the search text in `Sel`.
QJsonObject FarmFriendRequests::List(const QString &ownStudentId, const QString &status)
{
    return {{QStringLiteral("Fun"), QStringLiteral("List")},
            {QStringLiteral("ICardUid"), ownStudentId},
            {QStringLiteral("Status"), status}};
}

// The user's own card goes under `YCardUid`, the side that was asked, so this selects by the
// requests made to the user.
QJsonObject FarmFriendRequests::SelTF(const QString &ownCardNo)
{
    return {{QStringLiteral("Fun"), QStringLiteral("SelTF")}, {QStringLiteral("YCardUid"), ownCardNo}};
}

QJsonObject FarmFriendRequests::Add(const QString &ownCardNo, const QString &askerCardNo)
{
    return {{QStringLiteral("Fun"), QStringLiteral("Add")},
            {QStringLiteral("ICardUid"), ownCardNo},
            {QStringLiteral("YCardUid"), askerCardNo}};
}

// The two cards change sides compared with `Add`: here the asker is `ICardUid` and the user
// `YCardUid`. If B answers A's request, `Add` carries I = B and Y = A, while `DelTF` carries I = A
// and Y = B.
QJsonObject FarmFriendRequests::DelTF(const QString &askerCardNo, const QString &ownCardNo)
{
    return {{QStringLiteral("Fun"), QStringLiteral("DelTF")},
            {QStringLiteral("ICardUid"), askerCardNo},
            {QStringLiteral("YCardUid"), ownCardNo}};
}

QJsonObject FarmFriendRequests::Sel(const QString &searchText)
{
    return {{QStringLiteral("Fun"), QStringLiteral("Sel")}, {QStringLiteral("ICardUid"), searchText}};
}

// The user is the asker here, hence `ICardUid`, which matches the sides `DelTF` uses for the same
// request.
QJsonObject FarmFriendRequests::AddTF(const QString &askedCardNo, const QString &ownCardNo)
{
    return {{QStringLiteral("Fun"), QStringLiteral("AddTF")},
            {QStringLiteral("YCardUid"), askedCardNo},
            {QStringLiteral("ICardUid"), ownCardNo}};
}

QJsonArray FarmFriendRequests::friendListsOf(const QJsonObject &answer)
{
    return arrayAt(answer, QStringLiteral("FriendLists"));
}

QString FarmFriendRequests::codeOf(const QJsonObject &answer)
{
    const QJsonValue sid = answer.value(QStringLiteral("SID"));
    // The code may come as a text or a number; any other type, or no `SID` at all, gives an empty
    // text.
    if (!sid.isString() && !sid.isDouble())
        return {};
    return ServerDictonary::codeText(sid.toVariant());
}

QJsonObject FarmChatHistory::CardInfo(const QString &ownCardNo)
{
    return {{QStringLiteral("Fun"), QStringLiteral("CardInfo")}, {QStringLiteral("ICardNo"), ownCardNo}};
}

QJsonArray FarmChatHistory::cardInfoOf(const QJsonObject &answer)
{
    return arrayAt(answer, QStringLiteral("CardInfo"));
}

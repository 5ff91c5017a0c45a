/*
 * Builds the friend page's request records and reads the list and the status code from its
 * answers. Nothing is sent or stored here.
 */
#include "comm/FriendInterface.h"

#include "comm/ServerDictonary.h"

QJsonObject FriendInterface::List(const QString &ownStudentId, const QString &status)
{
    return {{QStringLiteral("Fun"), QStringLiteral("List")},
            {QStringLiteral("ICardUid"), ownStudentId},
            {QStringLiteral("Status"), status}};
}

// The pupil stands under `YCardUid`, as the one who was asked.
QJsonObject FriendInterface::SelTF(const QString &ownCardNo)
{
    return {{QStringLiteral("Fun"), QStringLiteral("SelTF")}, {QStringLiteral("YCardUid"), ownCardNo}};
}

QJsonObject FriendInterface::Add(const QString &ownCardNo, const QString &askerCardNo)
{
    return {{QStringLiteral("Fun"), QStringLiteral("Add")},
            {QStringLiteral("ICardUid"), ownCardNo},
            {QStringLiteral("YCardUid"), askerCardNo}};
}

// The keys repeat those of the request itself. If A asks B, AddTF() sends `ICardUid` A and
// `YCardUid` B, and B's DelTF() sends the same pair, while B's Add() sends them swapped.
QJsonObject FriendInterface::DelTF(const QString &askerCardNo, const QString &ownCardNo)
{
    return {{QStringLiteral("Fun"), QStringLiteral("DelTF")},
            {QStringLiteral("ICardUid"), askerCardNo},
            {QStringLiteral("YCardUid"), ownCardNo}};
}

QJsonObject FriendInterface::Sel(const QString &searchText)
{
    return {{QStringLiteral("Fun"), QStringLiteral("Sel")}, {QStringLiteral("ICardUid"), searchText}};
}

QJsonObject FriendInterface::AddTF(const QString &askedCardNo, const QString &ownCardNo)
{
    return {{QStringLiteral("Fun"), QStringLiteral("AddTF")},
            {QStringLiteral("YCardUid"), askedCardNo},
            {QStringLiteral("ICardUid"), ownCardNo}};
}

QJsonArray FriendInterface::friendListsOf(const QJsonObject &answer)
{
    const QJsonValue v = answer.value(QStringLiteral("FriendLists"));
    return v.isArray() ? v.toArray() : QJsonArray();
}

QString FriendInterface::codeOf(const QJsonObject &answer)
{
    const QJsonValue sid = answer.value(QStringLiteral("SID"));
    // A missing, null, boolean or nested `SID` counts as no code; codeText() sees just a string or
    // a number.
    if (!sid.isString() && !sid.isDouble())
        return {};
    return ServerDictonary::codeText(sid.toVariant());
}

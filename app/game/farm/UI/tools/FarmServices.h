#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The friend service (Fram/friendInterface.aspx) and the chat-history service (HistoricalList.aspx)
// as the farm's friend list calls them: one record builder per operation, named as the operations
// are, and the readers of their answers. The study circle keeps the same services for all their
// users; these two stand in with its very names and signatures until it is there, and the aliases
// at the end are what the friend list uses.
struct FarmFriendRequests
{
    // `ICardUid` names the side that acts, `YCardUid` the other; only "List" takes the student id.
    static QJsonObject List(const QString &ownStudentId, const QString &status);
    static QJsonObject SelTF(const QString &ownCardNo);
    static QJsonObject Add(const QString &ownCardNo, const QString &askerCardNo);
    static QJsonObject DelTF(const QString &askerCardNo, const QString &ownCardNo);
    static QJsonObject Sel(const QString &searchText);
    static QJsonObject AddTF(const QString &askedCardNo, const QString &ownCardNo);

    // `FriendLists` of a "List", "SelTF" or "Sel" answer; empty when missing.
    static QJsonArray friendListsOf(const QJsonObject &answer);
    // The status code of an "Add" answer as text (a number or its text), empty without one.
    static QString codeOf(const QJsonObject &answer);

    static inline const QString FARM_FRIENDS = QStringLiteral("1");
};

struct FarmChatHistory
{
    // The pupil's recent chat partners.
    static QJsonObject CardInfo(const QString &ownCardNo);
    // `CardInfo` of its answer: {YCardNo, Name, avatarid} each; empty when missing.
    static QJsonArray cardInfoOf(const QJsonObject &answer);
};

using FarmFriendService = FarmFriendRequests;
using FarmHistoryService = FarmChatHistory;

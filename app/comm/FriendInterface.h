#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The farm server's friend page, Fram/friendInterface.aspx: the records of its operations (one
// builder per `Fun`) and what the app reads of the answers. `ICardUid` names the side that acts,
// `YCardUid` the other: between "Add" and "DelTF" the asker and the asked swap keys. Only "List"
// names the pupil by the student id; every other operation by card numbers.
//
// Callers send either through the request channel (request type "farmFriends": "List", "Sel",
// "AddTF") or on a loader of their own ("SelTF", "Add", "DelTF").
struct FriendInterface
{
    static inline const QString PAGE = QStringLiteral("Fram/friendInterface.aspx");
    // `Status` of "List": the study circle's contacts, or the farm's friends.
    static inline const QString CONTACTS = QStringLiteral("0");
    static inline const QString FARM_FRIENDS = QStringLiteral("1");

    // The pupil's friends, by the student id (`pk_student`).
    static QJsonObject List(const QString &ownStudentId, const QString &status);
    // The friend requests that wait for the pupil.
    static QJsonObject SelTF(const QString &ownCardNo);
    // The pupil accepts the asker's request.
    static QJsonObject Add(const QString &ownCardNo, const QString &askerCardNo);
    // The asker's request to the pupil goes.
    static QJsonObject DelTF(const QString &askerCardNo, const QString &ownCardNo);
    // The accounts that match a search text, sent as it stands.
    static QJsonObject Sel(const QString &searchText);
    // The pupil asks another account to be friends.
    static QJsonObject AddTF(const QString &askedCardNo, const QString &ownCardNo);

    // `FriendLists` of a "List", "SelTF" or "Sel" answer.
    static QJsonArray friendListsOf(const QJsonObject &answer);
    // The status code of an "Add" answer as text (a number or its text), empty without one.
    static QString codeOf(const QJsonObject &answer);
};

#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The farm server's chat history, HistoricalList.aspx: the records of its operations (one builder
// per `Fun`) and what the app reads of the answers. A list missing from an answer, or not a list,
// is empty. Callers send either through the request channel (request type "studyCircleAccess":
// "List", "Teacher", "CardInfo") or on a loader of their own ("Offlien", "Offliendelete").
struct HistoricalList
{
    static inline const QString PAGE = QStringLiteral("HistoricalList.aspx");

    // The conversation of the two pupils in both directions, newest first.
    static QJsonObject List(const QString &ownCardNo, const QString &partnerCardNo);
    // "Offlien" (sic): the messages that wait for the pupil.
    static QJsonObject Offlien(const QString &ownCardNo);
    // Afterwards "Offlien" no longer lists the partner's messages to the pupil.
    static QJsonObject Offliendelete(const QString &ownCardNo, const QString &partnerCardNo);
    // The teacher accounts.
    static QJsonObject Teacher();
    // The pupil's recent chat partners.
    static QJsonObject CardInfo(const QString &ownCardNo);

    // `List` of a "List" or "Offlien" answer: ChatMsgRecords.
    static QJsonArray listOf(const QJsonObject &answer);
    // `TeacherList`: {CardNo, Name, avatarid} each.
    static QJsonArray teachersOf(const QJsonObject &answer);
    // `CardInfo`: {YCardNo, Name, avatarid} each.
    static QJsonArray cardInfoOf(const QJsonObject &answer);
};

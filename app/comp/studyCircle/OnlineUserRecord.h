#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// A contact of the study circle, as the chat server's online list and the contact lists carry it:
// {cardNo, name, avatarid, grade, dk}, all texts. `dk` "null" marks the contact as offline. Tabs and
// rows are named with the record's JSON text and read it back where they need a field.
struct OnlineUserRecord
{
    static inline const QString OFFLINE = QStringLiteral("null");
    static inline const QString UNKNOWN_NAME = QStringLiteral("未知用户");
    static inline const QString LEAVE_A_MESSAGE = QStringLiteral("离线请留言");

    // The record of a JSON text; an empty record for anything else.
    static QJsonObject parse(const QString &jsonText);
    static QString text(const QJsonObject &record);

    // A contact known only from a server list: offline, no status text.
    static QJsonObject contact(const QString &cardNo, const QJsonValue &name, const QJsonValue &avatarid);
    // A sender in neither list.
    static QJsonObject unknownSender(const QString &cardNo);

    // A field as text: a number is written as its decimal text, anything else is empty.
    static QString field(const QJsonObject &record, const QString &key);
    static QString cardNoOf(const QJsonObject &record) { return field(record, QStringLiteral("cardNo")); }
    // Offline: `dk` "null", and for the chat tabs also an absent, empty or "undefined" `dk`.
    static bool isOffline(const QJsonObject &record);

    // The avatar clip's frame for an `avatarid`: its whole number, 0 to 3 (a larger one is 3; a text
    // that is no number, or a number below 0, is 0).
    static int avatarFrame(const QJsonValue &avatarid);
};

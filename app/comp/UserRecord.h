#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// Reading the signed-in pupil's record (`userinfo` of Global), whose numbers arrive as numbers or
// as their texts.
struct UserRecord
{
    // The whole part of a number or of a text that reads as one; anything else counts as 0.
    static qint64 whole(const QJsonValue &value);
    // The text of a text or a number, as received; anything else gives the empty text.
    static QString text(const QJsonValue &value);
    // The avatar frame of `ImgId`: 0 to 3, anything above 3 shows 3, anything below 0 or unreadable 0.
    static int avatarFrame(const QJsonValue &imgId);
    // The experience needed at a level: 100 x (level + 1), a level below 0 counting as 0, so the
    // threshold is never 0.
    static qint64 threshold(qint64 level);
};

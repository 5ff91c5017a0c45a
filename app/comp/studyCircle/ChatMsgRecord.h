#pragma once

#include <QJsonObject>
#include <QString>

// One chat message: sender, receiver, content (a ChatMsgContent) and the time text shown with it.
// History lists, waiting-message lists and Global::msgArr hold them as JSON records.
struct ChatMsgRecord
{
    QString ICardNo; // sender
    QString YCardNo; // receiver; none for the chat screen's own echo
    QString Msg;
    QString DateTime;

    // Missing or non-text values read as empty texts.
    static ChatMsgRecord fromJson(const QJsonObject &record);
    // A live frame names its sender in `YCardNo`; as a record, the sender is `ICardNo` and the
    // receiver this app's pupil.
    static ChatMsgRecord fromLiveFrame(const QJsonObject &frame, const QString &ownCardNo);
    // `YCardNo` is left out when empty.
    QJsonObject toJson() const;

    bool operator==(const ChatMsgRecord &) const = default;
};

#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

class QObject;

// What the contact list and the bubbles ask of the chat screen (StudyCircle), so that each can be
// driven on its own.
class ChatScreen
{
public:
    virtual ~ChatScreen() = default;

    // The screen as an object, to know whether it is still there.
    virtual QObject *screenObject() = 0;

    // Opens or marks the chat with the contact whose record is `name` (its JSON text).
    virtual void openChat(const QString &name, bool isClick = false) = 0;
    // A live message frame of the open chat.
    virtual void acceptMsg(const QJsonObject &frame) = 0;
    // Brings the tabs' online state up to date from the contact list's online list.
    virtual void updateHeadBtn() = 0;
    // The open tabs' names (each its contact's record as JSON text), in strip order.
    virtual QStringList headNames() const = 0;
    // Shows the unread mark of tab `index`.
    virtual void showHeadTip(int index) = 0;
    // The card number of the open chat; empty when none is open.
    virtual QString currCardNo() const = 0;

    // A bubble's picture came in: the bubbles are stacked again.
    virtual void updateMsgPos() = 0;
    // The open chat's `avatarid`.
    virtual QString currIcon() const = 0;
    // The screen takes no touches while a picture viewer is open.
    virtual void setScreenTouchable(bool touchable) = 0;
};

#pragma once

#include "engine/display/Sprite.h"

#include <QJsonObject>
#include <QPointer>

// One friend in the farm's friend drawer ("spr_friendItem"): the avatar, the name, the pick mark
// when the friend's farm has a crop to pick, and the boy or girl sign.
class FriendLabelUI : public engine::display::Sprite
{
    Q_OBJECT
public:
    explicit FriendLabelUI(QObject *parent = nullptr);

    // From one entry of the friend list ("List" with `Status` "1").
    void setInfo(const QJsonObject &info);
    void destroy();

    engine::display::Sprite *skin() const { return m_skin; }

    // An avatar frame from a server value: its number, within the clip's 0..3 (a text that is no
    // number, or a negative one, gives 0).
    static int avatarFrame(const QJsonValue &avatarid);

    QString userId;
    QString userName;
    int headIco = 0;
    uint status = 0;
    uint sex = 0;

private:
    QPointer<engine::display::Sprite> m_skin;
};

#pragma once

#include "engine/display/MovieClip.h"
#include "engine/display/Scale9Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

#include <QJsonObject>
#include <QPointer>

class ObjEvent;

// The player panel: nickname, level, experience as a number and a bar, gold and avatar. Loads
// the pupil's record on the farm's start and on every UPDATE_USERINFO, says what was gained
// since the last record, keeps FarmGlobal's values and then shows the own farm.
class UserInfoUI : public QObject
{
    Q_OBJECT
public:
    explicit UserInfoUI(engine::display::Sprite *parent);

    void getUserInfo();
    void setUserInfo(const QJsonObject &record);
    // (spelled so)
    void destory();

    engine::display::Sprite *skin() const { return m_skin; }

    // The notice of what a record gained over the one before; empty when there is none.
    static QString gainsText(const QJsonObject &before, const QJsonObject &after);
    // The whole part of a number or of a text that holds one; 0 for anything else.
    static qint64 integer(const QJsonValue &v);

private:
    QPointer<engine::display::Sprite> m_parent;
    QPointer<engine::display::Sprite> m_skin;
    QPointer<engine::display::MovieClip> m_avatar;
    QPointer<engine::display::TextField> m_nickName, m_level, m_exp, m_coin;
    QPointer<engine::display::Scale9Image> m_expBar;
    bool m_destroyed = false;
};

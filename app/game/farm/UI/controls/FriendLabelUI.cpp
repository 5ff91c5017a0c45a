/*
 * Fills one row of a friend list from a JSON entry. The constructor loads the skin and stops its
 * two clips; setInfo() copies the entry into the public fields and then draws from those fields,
 * so a row can be given another friend by calling it again. A named part that the skin lacks is
 * skipped.
 */
#include "game/farm/UI/controls/FriendLabelUI.h"

#include "game/farm/UI/tools/FarmPopup.h"
#include "game/farm/UI/vo/UserLandVO.h"

#include "engine/display/MovieClip.h"
#include "engine/display/TextField.h"

#include <algorithm>

using engine::display::MovieClip;

FriendLabelUI::FriendLabelUI(QObject *parent) : Sprite(parent)
{
    setName(QStringLiteral("friendLabel"));
    m_skin = FarmPopup::skin(QStringLiteral("spr_friendItem"));
    m_skin->setName(QStringLiteral("skin"));
    addChild(m_skin);
    for (const char *name : {"ico_mc", "sex"})
        if (auto *clip = m_skin->child<MovieClip>(QLatin1String(name)))
            clip->gotoAndStop(0);
}

int FriendLabelUI::avatarFrame(const QJsonValue &avatarid)
{
    // The clamp keeps the clip within its four frames: 7 gives 3 and -2 gives 0.
    return std::clamp(FarmValue::int32(avatarid), 0, 3);
}

void FriendLabelUI::setInfo(const QJsonObject &info)
{
    userId = FarmValue::text(info.value(QStringLiteral("pk_student")));
    headIco = avatarFrame(info.value(QStringLiteral("avatarid")));
    userName = FarmValue::text(info.value(QStringLiteral("name")));
    // Only the exact text "1" sets the status; with any other text it is 0 and the "canPick" mark
    // below is hidden.
    status = FarmValue::text(info.value(QStringLiteral("Steal"))) == QLatin1String("1") ? 1 : 0;
    sex = FarmValue::uint32(info.value(QStringLiteral("gender")));
    if (auto *clip = m_skin->child<MovieClip>(QStringLiteral("ico_mc")))
        FarmPopup::showFrame(clip, headIco);
    if (auto *name = FarmPopup::text(m_skin, QStringLiteral("nickName")))
        name->setText(userName);
    if (auto *mark = m_skin->getChildByName(QStringLiteral("canPick")))
        mark->setVisible(status == 1);
    // Gender 1 shows frame 0, and every other number shows frame 1.
    if (auto *clip = m_skin->child<MovieClip>(QStringLiteral("sex")))
        clip->gotoAndStop(sex == 1 ? 0 : 1);
}

void FriendLabelUI::destroy()
{
    removeEventListeners();
    removeFromParent(true);
}

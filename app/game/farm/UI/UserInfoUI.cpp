/*
 * Requests the pupil's record and spreads it to the panel's fields, to Global and to FarmGlobal.
 * UPDATE_USERINFO leads to getUserInfo(), its answer to setUserInfo(), and that ends by raising
 * LAND_USER_CHANGE. The order inside setUserInfo() matters: the gains are worked out against the
 * old record before it is overwritten, and the shared values are in place before the event goes
 * out. m_destroyed makes answers that arrive after destory() harmless to the panel.
 */
#include "game/farm/UI/UserInfoUI.h"

#include "Global.h"
#include "comm/COMM_URL.h"
#include "comm/Comm.h"
#include "game/farm/FarmGlobal.h"
#include "game/farm/UI/tools/FarmRequest.h"
#include "game/farm/UI/vo/UserLandVO.h"
#include "game/farm/events/UIEvent.h"

#include "engine/display/MovieClip.h"
#include "engine/display/Scale9Image.h"
#include "engine/display/TextField.h"

#include <cmath>

using engine::display::MovieClip;
using engine::display::Scale9Image;
using engine::display::Sprite;
using engine::display::TextField;

UserInfoUI::UserInfoUI(Sprite *parent) : QObject(parent), m_parent(parent)
{
    if (Global::FARM_SWF)
        m_skin = Global::FARM_SWF->createSprite(QStringLiteral("spr_UserInfoUI"));
    if (m_skin) {
        m_skin->setName(QStringLiteral("UserInfoUI"));
        m_skin->setPosition(0, 5);
        m_skin->setScale(FarmGlobal::scale + 0.2);
        m_avatar = m_skin->child<MovieClip>(QStringLiteral("ico_mc"));
        m_nickName = m_skin->child<TextField>(QStringLiteral("nickName"));
        m_level = m_skin->child<TextField>(QStringLiteral("level"));
        m_exp = m_skin->child<TextField>(QStringLiteral("expNum_txt"));
        m_coin = m_skin->child<TextField>(QStringLiteral("coinNum"));
        m_expBar = m_skin->child<Scale9Image>(QStringLiteral("expBar"));
        for (TextField *t : {m_nickName.data(), m_level.data(), m_exp.data(), m_coin.data()})
            if (t)
                t->setFontName(Global::fontName);
        for (TextField *t : {m_exp.data(), m_coin.data()})
            if (t)
                t->setFontSize(22);
        if (m_avatar)
            m_avatar->gotoAndStop(0);
        if (parent)
            parent->addChild(m_skin);
    }
    // Registered even when no skin could be made: the record still feeds the shared values, and
    // setUserInfo() checks each field before using it.
    Global::addEventListener(UIEvent::UPDATE_USERINFO, this, [this](const ObjEvent &) { getUserInfo(); });
}

qint64 UserInfoUI::integer(const QJsonValue &v)
{
    return FarmValue::int32(v);
}

void UserInfoUI::getUserInfo()
{
    if (m_destroyed)
        return;
    RequestCallbacks cb;
    QPointer<UserInfoUI> guard(this);
    cb.onSucc = [guard](const QVariant &answer) {
        // Two checks, because the object can be deleted while the request is out, or still exist
        // after destory(). Answers that are not JSON objects are ignored.
        if (guard && !guard->m_destroyed && answer.typeId() == QMetaType::QJsonObject)
            guard->setUserInfo(answer.toJsonObject());
    };
    cb.onGpuLayer = true;
    cb.onErrorNotice = true;
    cb.onNoticeBlurTarget = m_parent;
    Comm::server_comm(COMM_URL::USERINFO_ACCESS, cb, {FarmRequest::userRecord(Global::cardNo)}, false);
}

// The level decides which text is used. From level 4 with 100 gold to level 5 with 300, the notice
// names level 5 and 200 gold; experience is not mentioned on a level-up.
QString UserInfoUI::gainsText(const QJsonObject &before, const QJsonObject &after)
{
    const qint64 dL =
        integer(after.value(QStringLiteral("levels"))) - integer(before.value(QStringLiteral("levels")));
    const qint64 dG =
        integer(after.value(QStringLiteral("golds"))) - integer(before.value(QStringLiteral("golds")));
    const qint64 dE = integer(after.value(QStringLiteral("experience"))) -
                      integer(before.value(QStringLiteral("experience")));
    if (dL > 0) {
        // A level-up that brought no gold gives no notice.
        if (dG <= 0)
            return {};
        return QStringLiteral("恭喜你！等级已升级到%1级。\n获得%2个金币。")
            .arg(FarmValue::text(after.value(QStringLiteral("levels"))))
            .arg(dG);
    }
    // A lower level silences the notice, even if gold or experience rose.
    if (dL < 0)
        return {};
    QString text;
    if (dG > 0)
        text = QStringLiteral("恭喜你获得%1个金币。").arg(dG);
    if (dE > 0)
        text += QStringLiteral("\n获得%1点经验。").arg(dE);
    return text;
}

void UserInfoUI::setUserInfo(const QJsonObject &record)
{
    if (m_destroyed)
        return;
    const qint64 level = integer(record.value(QStringLiteral("levels")));
    const qint64 experience = integer(record.value(QStringLiteral("experience")));
    // The experience needed grows by 100 per level: level 4 needs 500, so 250 experience reads
    // "250/500" and sets the bar to 0.5.
    const qint64 need = 100 * (level + 1);
    if (m_nickName)
        m_nickName->setText(FarmValue::text(record.value(QStringLiteral("Nickname"))));
    if (m_level)
        m_level->setText(FarmValue::text(record.value(QStringLiteral("levels"))));
    if (m_exp)
        m_exp->setText(QStringLiteral("%1/%2")
                           .arg(FarmValue::text(record.value(QStringLiteral("experience"))))
                           .arg(need));
    // The divisor is zero for level -1, and the bar is then empty.
    if (m_expBar)
        m_expBar->setScaleX(need != 0 ? double(experience) / double(need) : 0);
    if (m_coin)
        m_coin->setText(FarmValue::text(record.value(QStringLiteral("golds"))));
    if (m_avatar) {
        // A number from the server picks the frame: anything outside the clip shows frame 0.
        const qint64 img = integer(record.value(QStringLiteral("ImgId")));
        // Negative numbers become 0 and numbers above 3 are passed as 3, so 7 asks for frame 3.
        m_avatar->gotoAndStop(img >= 0 ? int(std::min<qint64>(img, 3)) : 0);
    }

    // Must stay above the assignments below, or the record would be compared with itself.
    // FarmGlobal::userinfo serves just as the sign that a record came before; the old values are
    // read from Global::userinfo.
    if (FarmGlobal::userinfo)
        Global::showNotice(gainsText(Global::userinfo.value_or(QJsonObject()), record));

    FarmGlobal::userinfo = record;
    // As received: the farm's copy keeps the server's edition names.
    Global::userinfo = record;
    FarmGlobal::currentUser = FarmValue::text(record.value(QStringLiteral("pk_student")));
    FarmGlobal::coin = FarmValue::uint32(record.value(QStringLiteral("golds")));
    FarmGlobal::level = FarmValue::uint32(record.value(QStringLiteral("levels")));
    // Sent last, so that a listener reading FarmGlobal finds the user, gold and level of this
    // record.
    Global::dispatchEvent(UIEvent::LAND_USER_CHANGE, FarmGlobal::currentUser);
}

// A second call does nothing. The flag is set first, which also turns away later calls of
// getUserInfo() and setUserInfo().
void UserInfoUI::destory()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    Global::removeEventListener(UIEvent::UPDATE_USERINFO, this);
    if (m_skin)
        m_skin->removeFromParent(true);
}

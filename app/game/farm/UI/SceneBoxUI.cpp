/*
 * Shows the farm's background with its buildings and plots, turns taps on two buildings into
 * events that open their windows, and sets each building to the decoration in use by the current
 * user. A user change comes in as an event, waits briefly in the juggler and then loads the
 * decorations, whose answer picks the frames and tells the friend list to update. The plots hang
 * inside the background and have to be taken down before it.
 */
#include "game/farm/UI/SceneBoxUI.h"

#include "Global.h"
#include "comm/COMM_URL.h"
#include "comm/Comm.h"
#include "game/farm/FarmGlobal.h"
#include "game/farm/UI/LandManageUI.h"
#include "game/farm/UI/icos/ICOID.h"
#include "game/farm/UI/tools/FarmRequest.h"
#include "game/farm/UI/tools/TurnID.h"
#include "game/farm/UI/vo/UserLandVO.h"
#include "game/farm/events/UIEvent.h"
#include "tool/AdaptiveImg.h"

#include "engine/anim/Juggler.h"
#include "engine/assets/AssetBuilder.h"
#include "engine/display/MovieClip.h"

#include <QJsonArray>

using engine::display::Event;
using engine::display::MovieClip;
using engine::display::Sprite;
using engine::display::TouchEvent;
using engine::display::TouchPhase;

SceneBoxUI::SceneBoxUI(Sprite *parent)
{
    setName(QStringLiteral("SceneBoxUI"));
    if (Global::FARM_SWF)
        m_background = Global::FARM_SWF->createSprite(QStringLiteral("spr_beijing"));
    if (m_background) {
        addChild(m_background);
        AdaptiveImg::FULL_IMG(m_background);
        // Taken after the fit and shared through FarmGlobal. QuestionBoxUI scales its skin by it
        // in its constructor, so the scene has to be built before that box.
        FarmGlobal::scale = m_background->scaleX();
        for (const QString &name : kBuildings) {
            auto *clip = m_background->child<MovieClip>(name);
            if (clip) {
                clip->gotoAndStop(0);
                clip->setPixelHit(true); // a building is a door only where it is drawn
            }
            // A missing clip is appended as null too, because building() uses the position in
            // kBuildings as the index into this list.
            m_buildings.append(clip);
        }
    }
    if (parent)
        parent->addChild(this);
    Global::addEventListener(UIEvent::SCENE_BOX_USER_CHANGE, this,
                             [this](const ObjEvent &e) { onSceneUserChange(e); });
    addEventListener(TouchEvent::Touch, this, [this](Event &e) { onTouch(e); });
    // The plots' notices name the farm screen, the layer's parent.
    m_lanManage = new LandManageUI(parent ? parent->parentSprite() : nullptr);
    m_lanManage->setName(QStringLiteral("lanManage"));
    m_lanManage->setPosition(800, 414);
    // As a child of the background the plots move and scale with it, and their position is in its
    // coordinates.
    if (m_background)
        m_background->addChild(m_lanManage);
    else
        addChild(m_lanManage);
}

MovieClip *SceneBoxUI::building(const QString &name) const
{
    const int i = int(kBuildings.indexOf(name));
    // An unknown name gives index -1 and so null. The size check covers a list left empty because
    // there was no background or destroy() has run.
    return i >= 0 && i < m_buildings.size() ? m_buildings.at(i).data() : nullptr;
}

void SceneBoxUI::onTouch(Event &e)
{
    const auto *touch = dynamic_cast<TouchEvent *>(&e);
    // Acts on the release only, so one tap raises one event.
    if (!touch || touch->phase() != TouchPhase::Ended)
        return;
    const engine::display::DisplayObject *target = e.target();
    if (!target)
        return;
    const MovieClip *warehouse = building(QStringLiteral("Warehouse"));
    const MovieClip *shop = building(QStringLiteral("shop"));
    // The target may be a part inside the clip, hence contains() and not a comparison.
    if (warehouse && warehouse->contains(target)) {
        Global::dispatchEvent(UIEvent::DATA, ICOID::WARE_HOUSE);
    } else if (shop && shop->contains(target)) {
        Global::dispatchEvent(UIEvent::DATA, ICOID::STORE);
    } else if (engine::assets::AssetBuilder::liesInBuiltSprite(target) && m_lanManage) {
        m_lanManage->hideLandInfo();
    }
}

void SceneBoxUI::onSceneUserChange(const ObjEvent &e)
{
    m_currentUser = e.obj.toString();
    engine::anim::Juggler *juggler = engine::anim::Juggler::main();
    if (!juggler)
        return;
    // A newer change replaces the one waiting: changes at 0 s and 0.1 s lead to a single load at
    // 0.3 s, for the second user. m_delayed is 0 when none waits.
    if (m_delayed)
        juggler->cancel(m_delayed);
    m_delayed = juggler->delayedCall(this, 0.2, [this] {
        m_delayed = 0;
        loadDecorations();
    });
}

void SceneBoxUI::loadDecorations()
{
    // Set back before asking, so that the last user's decorations do not stay on show while the
    // request runs or if it fails.
    for (const QPointer<MovieClip> &clip : std::as_const(m_buildings))
        if (clip)
            clip->gotoAndStop(0);
    RequestCallbacks cb;
    QPointer<SceneBoxUI> guard(this);
    cb.onSucc = [guard](const QVariant &answer) {
        // The object can outlive destroy() for a while, so the flag is checked as well as the
        // pointer. An answer that is not an object is passed on as an empty one.
        if (guard && !guard->m_destroyed)
            guard->onDecorations(answer.typeId() == QMetaType::QJsonObject ? answer.toJsonObject()
                                                                           : QJsonObject());
    };
    cb.onGpuLayer = true;
    cb.onErrorNotice = true;
    cb.onNoticeBlurTarget = parentSprite();
    Comm::server_comm(COMM_URL::FARMINFO, cb, {FarmRequest::decorations(m_currentUser)}, false);
}

void SceneBoxUI::onDecorations(const QJsonObject &answer)
{
    static const QHash<QString, QString> buildingOfType = {
        {QStringLiteral("1"), QStringLiteral("fence")},     {QStringLiteral("2"), QStringLiteral("parterre")},
        {QStringLiteral("3"), QStringLiteral("Warehouse")}, {QStringLiteral("4"), QStringLiteral("home")},
        {QStringLiteral("5"), QStringLiteral("shop")},
    };
    for (const QJsonValue &v : answer.value(QStringLiteral("DecorateList")).toArray()) {
        const QJsonObject entry = v.toObject();
        const QJsonValue status = entry.value(QStringLiteral("Status"));
        // The status may come as text or number, and QJsonValue does not treat "1" and 1 as equal,
        // so both are tried.
        const bool inUse = status == QJsonValue(QStringLiteral("1")) || status == QJsonValue(1);
        // The building is named by a text; a number picks none.
        const QJsonValue type = entry.value(QStringLiteral("decoType"));
        if (!inUse || !type.isString())
            continue;
        MovieClip *clip = building(buildingOfType.value(type.toString()));
        if (!clip)
            continue;
        const int frame = TurnID::turnToDecorateFrame(FarmValue::text(entry.value(QStringLiteral("Id"))));
        // A frame the building does not have shows the building bare.
        clip->gotoAndStop(frame < clip->numFrames() ? frame : 0);
    }
    // Sent after every answer, even one without decorations.
    Global::dispatchEvent(UIEvent::UPDATE_FRIENDLIST);
}

void SceneBoxUI::destroy()
{
    if (m_destroyed)
        return;
    // Set first: it makes a second call return and stops late answers from touching the clips.
    m_destroyed = true;
    Global::removeEventListener(UIEvent::SCENE_BOX_USER_CHANGE, this);
    removeEventListeners(TouchEvent::Touch);
    // Cancels a load still waiting, which was registered under this object.
    if (engine::anim::Juggler *juggler = engine::anim::Juggler::main())
        juggler->cancelAll(this);
    m_delayed = 0;
    for (const QPointer<MovieClip> &clip : std::as_const(m_buildings))
        if (clip)
            clip->removeFromParent(true);
    m_buildings.clear();
    // Comes before the background goes, because the plots are normally its child.
    if (m_lanManage)
        m_lanManage->destroy();
    if (m_background)
        m_background->removeFromParent(true);
    // Stays last, since it asks for this object itself to be disposed of.
    removeFromParent(true);
}

/*
 * Builds the farm's layers and panels, plays the opening zoom and routes the menu choices. The
 * constructor makes the panels and listens for UIEvent::DATA; start follows at once if there is a
 * stage, otherwise on AddedToStage. onData maps the id in each event to a window, the pupil's own
 * farm or the way back to the menu. destroy silences events and timers before it takes down
 * panels, layers and the pack.
 */
#include "game/farm/FarmMain.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "MEvent/ModeChangeRequest.h"
#include "game/farm/FarmGlobal.h"
#include "game/farm/UI/SceneBoxUI.h"
#include "game/farm/UI/UserInfoUI.h"
#include "game/farm/UI/controls/Boxbar.h"
#include "game/farm/UI/icos/ICOID.h"
#include "game/farm/events/UIEvent.h"

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/display/Event.h"

using engine::display::Event;
using engine::display::Sprite;

namespace {

Sprite *layer(const QString &name)
{
    auto *s = new Sprite;
    s->setName(name);
    return s;
}

} // namespace

FarmMain::FarmMain(QuestionBoxUI::Random random)
{
    setName(QStringLiteral("FarmMain"));
    m_bgBox = layer(QStringLiteral("BGBox"));
    m_uiBox = layer(QStringLiteral("UIBox"));
    m_winBox = layer(QStringLiteral("winBox"));
    addChild(m_bgBox);
    addChild(m_uiBox);
    addChild(m_winBox);
    // The order binds: the scene sets the scale the others take.
    m_scene = new SceneBoxUI(m_bgBox);
    m_userInfo = new UserInfoUI(m_uiBox);
    m_friendList = new FriendListUI(m_uiBox);
    m_boxbar = new Boxbar(m_uiBox);
    m_buySeed = new BuySeedUI(m_winBox);
    m_sellHandle = new SellHandleUI(m_winBox);
    m_store = new StoreUI(m_winBox);
    m_wareHouse = new WareHouseUI(m_winBox);
    m_seedList = new SeedListUI(m_winBox);
    m_questionBox = new QuestionBoxUI(m_winBox, std::move(random));
    Global::addEventListener(UIEvent::DATA, this, [this](const ObjEvent &e) { onData(e); });
    if (stage())
        start();
    else
        addEventListener(AddedToStage, this, [this](Event &) { start(); });
}

void FarmMain::start()
{
    // A second AddedToStage must not replay the zoom, and a destroyed screen must not start at
    // all.
    if (m_started || m_destroyed)
        return;
    m_started = true;
    removeEventListeners(AddedToStage);
    // Zoom around the middle, so that nothing moves: 110 % back to 100 %.
    const QRectF own = bounds(this);
    // Pivot and position get the same values, so at scale 1 the picture stays where it was. With a
    // width of 1000 both are 500: at 1.1 the edges lie at -50 and 1050, at 1 they lie at 0 and
    // 1000.
    setPivotX(own.width() / 2);
    setPivotY(own.height() / 2);
    setPosition(own.width() / 2, own.height() / 2);
    const double s = scaleX();
    engine::anim::Tweener::from(this, Global::TS_GAP, {{"scaleX", s + 0.1}, {"scaleY", s + 0.1}});
    if (engine::anim::Juggler *juggler = engine::anim::Juggler::main()) {
        // The panel may be gone before the delay is over, so the call holds a weak pointer to it.
        QPointer<UserInfoUI> info = m_userInfo;
        juggler->delayedCall(this, 1.2, [info] {
            if (info)
                info->getUserInfo();
        });
    }
}

void FarmMain::onData(const ObjEvent &e)
{
    // An id that matches none of the branches is ignored.
    const QString id = e.obj.toString();
    if (id == ICOID::FARM) {
        Global::dispatchEvent(UIEvent::LAND_USER_CHANGE, FarmGlobal::currentUser);
    } else if (id == ICOID::STORE) {
        if (m_store)
            m_store->show();
    } else if (id == ICOID::WARE_HOUSE) {
        if (m_wareHouse)
            m_wareHouse->show();
    } else if (id == ICOID::BAG) {
        if (m_seedList)
            m_seedList->show();
    } else if (id == ICOID::EXIT) {
        // This only asks for the change; the screen is taken down when the mode switch calls
        // destroy.
        ModeChangeRequest::send(Mode::MENU);
    }
}

void FarmMain::destroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    // Whatever could still call back goes first: the listeners, the delayed load of the user
    // record and the zoom. None of them can then run into panels that are half taken down.
    Global::removeEventListener(UIEvent::DATA, this);
    removeEventListeners(AddedToStage);
    if (engine::anim::Juggler *juggler = engine::anim::Juggler::main())
        juggler->cancelAll(this);
    engine::anim::Tweener::killTweensOf(this);
    if (m_scene)
        m_scene->destroy();
    if (m_userInfo)
        m_userInfo->destory();
    if (m_boxbar)
        m_boxbar->destroy();
    if (m_buySeed)
        m_buySeed->destroy();
    if (m_sellHandle)
        m_sellHandle->destroy();
    if (m_friendList)
        m_friendList->destroy();
    if (m_questionBox)
        m_questionBox->destroy();
    if (m_seedList)
        m_seedList->destroy();
    if (m_wareHouse)
        m_wareHouse->destroy();
    if (m_store)
        m_store->destroy();
    // What a window left open goes with the screen.
    FarmGlobal::clearOverlays();
    // The layers go after the panels, so that each panel's destroy runs while its layer is still
    // there.
    for (Sprite *box : {m_bgBox.data(), m_uiBox.data(), m_winBox.data()})
        if (box)
            box->removeFromParent(true);
    removeFromParent(true);
    if (Global::FARM_SWF) {
        // deleteLater leaves the object alive until the event loop runs, but the pointer is
        // cleared at once, so later code finds no pack instead of a disposed one.
        Global::FARM_SWF->dispose();
        Global::FARM_SWF->deleteLater();
        Global::FARM_SWF = nullptr;
    }
}

#pragma once

#include "Screen.h"
#include "game/farm/UI/BuySeedUI.h"
#include "game/farm/UI/FriendListUI.h"
#include "game/farm/UI/QuestionBoxUI.h"
#include "game/farm/UI/SceneBoxUI.h"
#include "game/farm/UI/SeedListUI.h"
#include "game/farm/UI/SellHandleUI.h"
#include "game/farm/UI/StoreUI.h"
#include "game/farm/UI/UserInfoUI.h"
#include "game/farm/UI/WareHouseUI.h"
#include "game/farm/UI/controls/Boxbar.h"

#include <QPointer>

class ObjEvent;

// The farm screen. The mode switch loads the farm pack, makes Global::FARM_SWF from it and
// then constructs this screen and adds it to the GPU layer; on the next mode it calls
// destroy(), which disposes FARM_SWF as well.
//
// Three layers, back to front: BGBox (the scene and its plots), UIBox (player panel, friend
// list, icon bar) and winBox (the dialogs). The scene is built first: it sets FarmGlobal::scale,
// which every later panel sizes itself from.
class FarmMain : public Screen
{
    Q_OBJECT
public:
    // `random` is the question gate's source of subjects (the default draws at random).
    explicit FarmMain(QuestionBoxUI::Random random = {});

    void destroy() override;

    engine::display::Sprite *BGBox() const { return m_bgBox; }
    engine::display::Sprite *UIBox() const { return m_uiBox; }
    engine::display::Sprite *winBox() const { return m_winBox; }
    SceneBoxUI *scene() const { return m_scene; }
    UserInfoUI *userInfo() const { return m_userInfo; }
    Boxbar *boxbar() const { return m_boxbar; }
    FriendListUI *friendList() const { return m_friendList; }
    BuySeedUI *buySeed() const { return m_buySeed; }
    SellHandleUI *sellHandle() const { return m_sellHandle; }
    StoreUI *store() const { return m_store; }
    WareHouseUI *wareHouse() const { return m_wareHouse; }
    SeedListUI *seedList() const { return m_seedList; }
    QuestionBoxUI *questionBox() const { return m_questionBox; }

private:
    void start();
    void onData(const ObjEvent &e);

    QPointer<engine::display::Sprite> m_bgBox, m_uiBox, m_winBox;
    QPointer<SceneBoxUI> m_scene;
    QPointer<UserInfoUI> m_userInfo;
    QPointer<Boxbar> m_boxbar;
    QPointer<FriendListUI> m_friendList;
    QPointer<BuySeedUI> m_buySeed;
    QPointer<SellHandleUI> m_sellHandle;
    QPointer<StoreUI> m_store;
    QPointer<WareHouseUI> m_wareHouse;
    QPointer<SeedListUI> m_seedList;
    QPointer<QuestionBoxUI> m_questionBox;
    bool m_started = false;
    bool m_destroyed = false;
};

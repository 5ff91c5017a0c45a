#pragma once

#include "MEvent/ModeChangeRequest.h"
#include "Screen.h"
#include "ScreenTable.h"
#include "comp/ChatConnection.h"

#include "engine/anim/Juggler.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"
#include "engine/display/Scale9Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"

#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>

// The main object of the GPU layer: every screen of the GPU layer is its child.
//
// It loads the common pack UI behind the first-load progress bar and then runs the app's screens
// as modes: a "changeMode" on the hub's bus destroys the live screen, loads the new mode's packs
// behind the loading overlay and, 0.2 s after they are in, builds the new screen. It also runs the
// memory clean-up (every 60 s and 2 s after every switch), keeps the user-info heartbeat going
// while a pupil is signed in (every 120 s from the first showing of the menu until the login
// screen shows) and starts and closes the chat connection.
//
// Every delayed call and timer it starts is its own: none outlives it, and a new switch cancels
// what an earlier one still had pending.
class AppLoading : public engine::display::Sprite
{
    Q_OBJECT
public:
    static constexpr double BUILD_DELAY = 0.2;
    static constexpr double MEDIACLASS_LOAD = 0.3;
    static constexpr double CLEAN_UP_AFTER_SWITCH = 2;
    static constexpr double CLEAN_UP_EVERY = 60;
    static constexpr double HEARTBEAT_EVERY = 120;
    // The first-load bar is laid out for a stage this high.
    static constexpr double FIRST_LOAD_DESIGN_HEIGHT = 960;

    using ChatFactory = std::function<std::unique_ptr<ChatConnection>()>;

    // Starts the first load at once. `screens` makes the screen of each mode; `chat` the chat
    // connection at the first "initSocket" (none: the switch says there is none).
    explicit AppLoading(engine::display::Stage *stage, ScreenTable screens = ScreenTable::app(),
                        ChatFactory chat = appChat(), QObject *parent = nullptr);
    ~AppLoading() override;

    // The app's chat connection.
    static ChatFactory appChat();

    // The switch, as a "changeMode" asks for it.
    void changeMode(const ModeChangeRequest &request);
    // Sends one heartbeat.
    void updateLogin();
    // Releases caches that nothing refers to any more; cleanedUp() says it ran.
    void cleanUp();

    engine::display::Stage *appStage() const { return m_stage; }
    // The asset manager in use, and the one that holds the UI pack for the whole run.
    engine::assets::AssetManager *assetManager() const { return m_manager; }
    engine::assets::AssetManager *uiManager() const { return m_uiManager; }
    // The live screen and its mode (none while a switch loads).
    Screen *screen() const { return m_screen; }
    QString screenMode() const { return m_screen ? m_screenMode : QString(); }
    ChatConnection *chat() const { return m_chat.get(); }
    bool isHeartbeatRunning() const;
    bool isFirstLoadDone() const { return m_firstLoadDone; }
    // The first-load bar and its plaque, while they are up.
    engine::display::Scale9Image *firstLoadBar() const { return m_bar; }
    engine::display::Image *firstLoadPlaque() const { return m_plaque; }
    double firstLoadBarWidth() const { return m_barWidth; }

signals:
    // The UI pack is in and its builder made (before the first switch).
    void firstLoadDone();
    // The packs of a switch are in (the build follows 0.2 s later).
    void packsLoaded(const QString &mode);
    // The build of a switch starts (0.2 s after its packs).
    void building(const QString &mode);
    // A switch has ended: the mode's screen is up, or the mode has none.
    void switched(const QString &mode);
    // The live screen is about to be destroyed (anything it opened over the stage goes with it).
    void screenGoing();
    void cleanedUp();

private:
    struct ModeSpec;
    static const ModeSpec *specOf(const QString &mode);

    void showFirstLoadBar();
    void layoutFirstLoadBar();
    void onFirstLoadProgress(double ratio);
    void finishFirstLoad();
    void onLoadProgress(double ratio);
    void build();
    void destroyScreen();
    void useFreshManager();
    void onInitSocket();
    void startHeartbeat();
    void stopHeartbeat();
    engine::anim::Juggler *juggler() const;

    QPointer<engine::display::Stage> m_stage;
    ScreenTable m_screens;
    ChatFactory m_chatFactory;
    std::unique_ptr<ChatConnection> m_chat;
    QPointer<engine::assets::AssetManager> m_uiManager;
    QPointer<engine::assets::AssetManager> m_manager;
    QPointer<Screen> m_screen;
    QString m_screenMode;
    QVariant m_intellObj; // the start data of the last "intellTutoring" request
    QPointer<engine::display::Image> m_plaque;
    QPointer<engine::display::Scale9Image> m_bar;
    double m_barWidth = 0;
    double m_firstLoadRatio = 0;
    bool m_firstLoadDone = false;
    bool m_stageGoing = false;
    engine::anim::CallId m_pendingLoad = 0;  // the media classroom's stand-in load
    engine::anim::CallId m_pendingBuild = 0; // the build 0.2 s after the packs
    engine::anim::CallId m_heartbeat = 0;
};

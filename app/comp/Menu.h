#pragma once

#include "Screen.h"
#include "comp/CoachPopup.h"
#include "comp/Guidance.h"
#include "comp/Setting.h"

#include <QPointer>
#include <memory>

class CoachPopup;
class Guidance;
class Setting;
class UserInfo;

namespace engine::display {
class Button;
class Sprite;
} // namespace engine::display

// The hub screen of a signed-in pupil ("spr_menu" of the menu pack, loaded with the set pack).
// It carries the user panel and the buttons to the media classroom, free practice, the study
// analysis, the farm and the study circle; it opens its popup of weak chapters, the settings popup
// and, once per run, the first-run guide; and it carries out the settings popup's exit and switch
// of account. Only the menu leads back to the login screen.
class Menu : public Screen
{
    Q_OBJECT
public:
    static constexpr double COACH_VEIL = 0.5;
    static constexpr double SETTING_VEIL = 0.7;

    // `assets` is the skin "spr_menu"; the screen takes it.
    explicit Menu(engine::display::Sprite *assets);
    ~Menu() override;

    void destroy() override;

    engine::display::Sprite *skin() const { return m_skin; }
    UserInfo *userInfo() const { return m_userInfo.get(); }
    CoachPopup *coachPopup() const { return m_coach; }
    Setting *setting() const { return m_setting; }
    Guidance *guidance() const { return m_guidance; }

    void openCoach();
    void closeCoach();
    void openSetting();
    void closeSetting();
    // The settings popup's exitLogin: 1 switches account, 0 exits (on iOS it switches too).
    void exitLogin(int data);

private:
    void onStage();
    void listen();
    void leaveFor(const QString &mode, bool stopMusic);
    void onUserinfoCom();
    void closeGuidance();

    engine::display::Sprite *m_skin = nullptr;
    std::unique_ptr<UserInfo> m_userInfo;
    engine::display::Button *m_classroomBtn = nullptr;
    engine::display::Button *m_praticeBtn = nullptr;
    engine::display::Button *m_analyzeBtn = nullptr;
    engine::display::Button *m_edenBtn = nullptr;
    engine::display::Button *m_coachBtn = nullptr;
    engine::display::Button *m_movieBtn = nullptr;
    QPointer<CoachPopup> m_coach;
    QPointer<Setting> m_setting;
    QPointer<Guidance> m_guidance;
    bool m_destroyed = false;
};

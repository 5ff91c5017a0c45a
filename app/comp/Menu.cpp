/*
 * Runs the menu from its zoom-in to its teardown. Once on the stage, the skin grows to full size,
 * and only then is the pupil's record requested; its arrival feeds an open weak-chapter popup and
 * may raise the first-run guide. Buttons and panel signals end in a ModeChangeRequest or in a
 * popup held by a QPointer, which doubles as the "already open" flag. Callbacks can still come in
 * after destroy(), so they test m_destroyed before touching the user panel or the skin.
 */
#include "comp/Menu.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "MEvent/ModeChangeRequest.h"
#include "MEvent/ObjEvent.h"
#include "comm/COMM_URL.h"
#include "comm/Comm.h"
#include "comp/CoachPopup.h"
#include "comp/Guidance.h"
#include "comp/Setting.h"
#include "comp/SkinParts.h"
#include "comp/UserInfo.h"
#include "tool/AdaptiveImg.h"
#include "tool/FileHandler.h"
#include "tool/MusicBox.h"
#include "tool/OnStage.h"

#include "engine/anim/Tween.h"
#include "engine/device/Device.h"
#include "engine/display/Button.h"
#include "engine/display/Renderer.h"
#include "engine/display/Stage.h"
#include "engine/net/Transport.h"
#include "engine/services/Services.h"

#include <QJsonObject>

using engine::anim::Tweener;
using engine::display::Event;
using engine::display::Sprite;
using engine::services::Services;

namespace {

QJsonObject signOutRecord(const QString &cardNo)
{
    return QJsonObject{{QStringLiteral("CardNo"), cardNo}};
}

} // namespace

// A null skin is replaced by an empty Sprite, so m_skin can be used without a test everywhere
// below.
Menu::Menu(Sprite *assets) : m_skin(assets ? assets : new Sprite)
{
    setName(QStringLiteral("menu"));
    addChild(m_skin);
    AdaptiveImg::FULL_IMG(m_skin);
    m_userInfo = std::make_unique<UserInfo>(SkinParts::sprite(m_skin, QStringLiteral("userInfo")));
    using SkinParts::button;
    m_classroomBtn = button(m_skin, QStringLiteral("classroomBtn"));
    m_praticeBtn = button(m_skin, QStringLiteral("praticeBtn"));
    m_analyzeBtn = button(m_skin, QStringLiteral("analyzeBtn"));
    m_edenBtn = button(m_skin, QStringLiteral("edenBtn"));
    m_coachBtn = button(m_skin, QStringLiteral("coachBtn"));
    m_movieBtn = button(m_skin, QStringLiteral("movieBtn"));
    // The movie button gets no handler in listen(), so it is switched off here.
    m_movieBtn->setEnabled(false);
    whenOnStage(this, [this] { onStage(); });
}

// Defined here because unique_ptr needs the complete UserInfo, which the header only declares.
Menu::~Menu() = default;

void Menu::onStage()
{
    if (m_destroyed)
        return;
    // The record is requested when the zoom ends, so the guide it may raise does not cover a menu
    // still growing. The flag is tested first because destroy() leaves m_userInfo null.
    Tweener::from(m_skin, Global::TS_GAP, {{"scaleX", "0.1"}, {"scaleY", "0.1"}},
                  {engine::anim::Ease::Linear, 0, [this] {
                       if (!m_destroyed)
                           m_userInfo->getUserinfo();
                   }});
    listen();
    MusicBox::getInstance()->playBgMusic();
}

void Menu::listen()
{
    connect(m_userInfo.get(), &UserInfo::openSetting, this, &Menu::openSetting);
    connect(m_userInfo.get(), &UserInfo::studyCircle, this, [this] { leaveFor(Mode::STUDYCIRCLE, false); });
    connect(m_userInfo.get(), &UserInfo::getUserinfoCom, this, &Menu::onUserinfoCom);
    using SkinParts::onTriggered;
    onTriggered(m_classroomBtn, this, [this] { leaveFor(Mode::MEDIACLASS, true); });
    onTriggered(m_praticeBtn, this, [this] { leaveFor(Mode::PRATICE, true); });
    onTriggered(m_analyzeBtn, this, [this] {
        // The study analysis shows the menu as it was behind its own skin.
        Global::renderTexture = engine::display::renderToTexture(this);
        leaveFor(Mode::STUDYANALYSIS, true);
    });
    onTriggered(m_edenBtn, this, [this] { leaveFor(Mode::FARM, false); });
    onTriggered(m_coachBtn, this, [this] { openCoach(); });
}

// Classroom, practice and study analysis pass true to silence the menu music; farm and study
// circle pass false and let it play on.
void Menu::leaveFor(const QString &mode, bool stopMusic)
{
    if (m_destroyed)
        return;
    if (stopMusic)
        MusicBox::getInstance()->stopBgMusic();
    ModeChangeRequest::send(mode);
}

// ---- the weak-chapter popup ---------------------------------------------------------------

void Menu::openCoach()
{
    // A second popup would also mean a second veil, while closeCoach() lifts the veil for one.
    if (m_coach || m_destroyed)
        return;
    Global::set_blackFilter(this, true, COACH_VEIL);
    Sprite *skin =
        Global::MENU_SWF ? Global::MENU_SWF->createSprite(QStringLiteral("spr_intelligence")) : nullptr;
    m_coach = new CoachPopup(skin, this, m_skin->scaleX(), this);
    connect(m_coach, &CoachPopup::chapterChosen, this, [this](const IntellChapter &chapter) {
        if (!m_destroyed)
            ModeChangeRequest::send(Mode::INTELLTUTORING, QVariant::fromValue(chapter));
    });
    SkinParts::onTriggered(SkinParts::button(m_coach->skin(), QStringLiteral("closeBtn")), m_coach,
                           [this] { closeCoach(); });
}

void Menu::closeCoach()
{
    if (!m_coach)
        return;
    Global::set_blackFilter(this, false);
    CoachPopup *coach = m_coach;
    // The member is emptied before close(), so a nested closeCoach() returns at once. Deletion is
    // deferred because the call may come from the popup's own close button.
    m_coach.clear();
    coach->close();
    coach->deleteLater();
}

// ---- the settings popup -------------------------------------------------------------------

void Menu::openSetting()
{
    if (m_setting || m_destroyed)
        return;
    Global::set_blackFilter(this, true, SETTING_VEIL);
    Sprite *skin = Global::SET_SWF ? Global::SET_SWF->createSprite(QStringLiteral("spr_setting")) : nullptr;
    m_setting = new Setting(skin);
    m_setting->addEventListener(Mode::CLOSE, this, [this](Event &) { closeSetting(); });
    m_setting->addEventListener(Mode::SAVE_SUCC, this, [this](Event &) {
        m_userInfo->getUserinfo();
        closeSetting();
    });
    m_setting->addEventListener(Mode::EXIT_LOGIN, this, [this](Event &e) {
        // An event that is no ObjEvent, or a value that does not convert to a number, counts as 0,
        // the plain exit.
        const ObjEvent *event = ObjEvent::from(e);
        exitLogin(event ? event->obj.toInt() : 0);
    });
    addChild(m_setting);
}

void Menu::closeSetting()
{
    if (!m_setting)
        return;
    Global::set_blackFilter(this, false);
    Setting *setting = m_setting;
    m_setting.clear();
    // The listeners go before destroy(), so nothing the popup dispatches while closing can reach
    // the menu again.
    setting->removeEventListeners(Mode::CLOSE);
    setting->removeEventListeners(Mode::SAVE_SUCC);
    setting->removeEventListeners(Mode::EXIT_LOGIN);
    setting->destroy();
}

void Menu::exitLogin(int data)
{
    if (m_destroyed)
        return;
    // With data 1, or on iOS with any value, the pupil goes back to the login screen. With data 0
    // elsewhere the app quits, but only from onSucc, once the server has answered the sign-out.
    if (data == 1 || Global::isIOS) {
        closeSetting();
        // The pupil who signs out is signed out now, on a transfer of its own: neither a later
        // request on the channel nor the next pupil's sign-in is touched by it. Its answer is not read.
        Services::transport().fetchText(COMM_URL::EXIT_REQ(signOutRecord(Global::cardNo)).toHttp());
        Global::userinfo.reset();
        ModeChangeRequest::send(Mode::LOGIN);
        return;
    }
    RequestCallbacks cb;
    cb.onGpuLayer = true;
    cb.onSucc = [](const QVariant &) { Services::device().quit(); };
    Comm::server_comm(COMM_URL::EXIT, cb, {signOutRecord(Global::cardNo)});
}

// ---- the first-run guide ------------------------------------------------------------------

void Menu::onUserinfoCom()
{
    // This can run more than once, for example after saved settings reload the record, so each
    // step below has its own guard. The popup is told first, because the returns below concern the
    // guide alone.
    if (m_destroyed)
        return;
    if (m_coach)
        m_coach->recordArrived();
    if (FileHandler::load(Guidance::ISTIP) == QLatin1String("1"))
        return;
    if (Global::isGuidance || !Global::stage)
        return;
    Global::set_blurFilter(m_skin, true);
    m_guidance = new Guidance;
    m_guidance->addEventListener(Mode::CLOSE, this, [this](Event &) { closeGuidance(); });
    // The guide hangs on the stage's root, not on the menu, so disposing the skin would not remove
    // it; destroy() has to close it itself.
    Global::stage->gpuRoot()->addChild(m_guidance);
    Global::isGuidance = true;
}

void Menu::closeGuidance()
{
    if (!m_guidance)
        return;
    Global::set_blurFilter(m_skin, false);
    Guidance *guide = m_guidance;
    m_guidance.clear();
    guide->destroy();
}

// ---- the end ------------------------------------------------------------------------------

void Menu::destroy()
{
    if (m_destroyed)
        return;
    // Set first, so that callbacks set off by the teardown turn back. The popups close while
    // m_skin still exists, since closeGuidance() takes the blur off it.
    m_destroyed = true;
    closeCoach();
    closeSetting();
    closeGuidance();
    m_userInfo->disconnect(this);
    m_userInfo->destroy();
    m_userInfo.reset();
    // The buttons and their listeners go with the skin.
    m_skin->dispose();
    Global::delayRemove(this);
    // The loop goes over the addresses of the two globals, so clear() empties the globals
    // themselves and not copies.
    for (auto *holder : {&Global::MENU_SWF, &Global::SET_SWF}) {
        if (*holder)
            (*holder)->dispose();
        holder->clear();
    }
}

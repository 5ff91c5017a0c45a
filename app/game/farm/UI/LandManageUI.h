#pragma once

#include "game/farm/UI/controls/LandSprite.h"
#include "game/farm/UI/vo/UserSeedVO.h"

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>

#include <array>
#include <optional>

class ObjEvent;

// The 18 plots of the farm on show, the pupil's own or a friend's: loads them, decides what a
// tap means, asks the question gate before every action, sends the action once the gate is
// passed, bounces the tool or fruit over the plots, offers the next plot for gold and counts
// the crops down once a minute.
class LandManageUI : public engine::display::Sprite
{
    Q_OBJECT
public:
    static constexpr int kLands = 18;
    // Plot positions, halved; the plot at index i stands at twice these.
    static const std::array<int, kLands> landXArr;
    static const std::array<int, kLands> landYArr;

    // What a pending action is, as counted at the tap.
    enum class Kind
    {
        Sow,
        Shovel,
        Grass,
        Insect,
        Water,
        Pick
    };

    // `farmScreen` is what the requests' notices name as their blur target.
    explicit LandManageUI(QObject *farmScreen = nullptr, QObject *parent = nullptr);

    void hideLandInfo();
    void destroy();

    const QList<LandSprite *> &lands() const { return m_lands; }
    engine::display::Sprite *infoBox() const { return m_infoBox; }
    engine::display::Image *reclaim() const { return m_reclaim; }
    engine::display::MovieClip *tweenTarget() const { return m_tweenTarget; }
    uint useLandNum() const { return m_useLandNum; }
    QString currentUser() const { return m_currentUser; }
    bool selfScreen() const { return m_selfScreen; }
    LandSprite *currentLand() const { return m_currentLand; }
    uint reclaimID() const { return m_reclaimID; }
    QList<LandSprite *> tweenArr() const;

private:
    struct Pending
    {
        Kind kind;
        QString owner;
    };

    void onAddedToStage();
    void onLandUserChange(const ObjEvent &e);
    void onSelectUserSeed(const ObjEvent &e);
    void onQuestionAnswered(const ObjEvent &e);
    void applyList(const QJsonObject &answer);
    void onLandTap(LandSprite *land);
    void onReclaimTap();
    void sendBuy();
    void onBuyAnswer(const QJsonObject &answer);
    void askQuestion(Kind kind, const QString &name);
    void count(Kind kind);
    bool qualifies(const LandSprite *land, Kind kind) const;
    void carryOut(Kind kind);
    void send(const QString &type, const QJsonObject &record,
              std::function<void(const QJsonObject &)> onAnswer);
    void animate(bool fruit);
    void nextBounce(bool fruit);
    void tick();
    void showLandInfo(LandSprite *land);
    void restartTimer();

    QList<LandSprite *> m_lands;
    uint m_useLandNum = 0;
    QString m_currentUser;
    bool m_selfScreen = true;
    QPointer<LandSprite> m_currentLand;
    UserSeedVOPtr m_userSeedVO;
    uint m_reclaimID = 0;
    QList<QPointer<LandSprite>> m_tweenArr;
    int m_tweenIndex = 0;
    Kind m_tweenKind = Kind::Sow;
    std::optional<Pending> m_pending;
    quint64 m_timer = 0;
    QPointer<engine::display::Sprite> m_infoBox;
    QPointer<engine::display::TextField> m_plantName;
    QPointer<engine::display::TextField> m_plantState;
    QPointer<engine::display::Image> m_reclaim;
    QPointer<engine::display::MovieClip> m_tweenTarget;
    QPointer<QObject> m_farmScreen;
    bool m_listening = false;
    bool m_destroyed = false;
};

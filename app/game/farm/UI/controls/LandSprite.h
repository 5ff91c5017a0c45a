#pragma once

#include "game/farm/UI/vo/UserLandVO.h"

#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

#include <QPointer>

// One plot's view: the soil clip "mc_Land" with the crop in its holder "seed_mc" and the hint
// bubble "icon", and the yield text of a ripe crop.
class LandSprite : public engine::display::Sprite
{
    Q_OBJECT
public:
    static inline const QString SEED = QStringLiteral("种子");
    static inline const QString SMALL_LEAVES = QStringLiteral("小叶子");
    static inline const QString MIDDLE_LEAVES = QStringLiteral("中叶子");
    static inline const QString BIG_LEAVES = QStringLiteral("大叶子");
    static inline const QString RIPE = QStringLiteral("成熟");
    static inline const QString WITHERED = QStringLiteral("枯萎");

    explicit LandSprite(uint id, QObject *parent = nullptr);

    // No longer touchable; the crop goes.
    void init();
    // The locked look: soil frame 1, no hint.
    void resetLand();
    // Takes the plot's record and shows it open.
    void dataInit(const UserLandVO &vo);
    // Draws the crop for the record: a fresh clip each time, with its yield when ripe.
    void seedState();
    // The growth stage, as one of the six labels.
    QString getState() const;

    QString getLandDrought() const { return vo.isDrought; }
    QString getLandState() const { return vo.state; }
    quint32 getGrassNum() const { return vo.grassNum; }
    quint32 getInsectNum() const { return vo.insectNum; }

    void showWater();
    void showInset();
    void showGrass();
    void showSow();
    void showShovel();
    void showPick();

    void destroy();

    // What a plot is, in the plot group's words.
    bool isEmpty() const { return vo.state == QLatin1String("0"); }
    bool isWithered() const { return vo.state == QLatin1String("2"); }
    bool isWeedy() const { return vo.grassNum > 0; }
    bool isInfested() const { return vo.insectNum > 0; }
    bool isDry() const { return vo.isDrought == QLatin1String("True"); }
    bool isRipe() const { return getState() == RIPE; }

    engine::display::MovieClip *landClip() const { return land; }
    engine::display::MovieClip *cropClip() const { return seed; }
    engine::display::MovieClip *hintIcon() const { return icon; }
    engine::display::TextField *yieldText() const { return m_yield; }

    uint landID;
    UserLandVO vo;
    bool havePlant = false;

private:
    void showHint(const QString &label);
    void clearSeedSpace();

    QPointer<engine::display::MovieClip> land;
    QPointer<engine::display::Sprite> seedSpace;
    QPointer<engine::display::MovieClip> seed;
    QPointer<engine::display::MovieClip> icon;
    QPointer<engine::display::TextField> m_yield;
};

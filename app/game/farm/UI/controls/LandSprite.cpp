/*
 * Draws one plot from its record: the soil, the crop at its growth stage and a hint bubble. A new
 * plot is locked, untouchable and on soil frame 1; dataInit() stores a record, opens the plot and
 * has seedState() rebuild the crop. The record's state drives the drawing: "0" is empty, "1"
 * growing and "2" withered. The stage labels from getState() are also the frame labels of the crop
 * clip.
 */
#include "game/farm/UI/controls/LandSprite.h"

#include "Global.h"
#include "game/farm/UI/tools/TurnID.h"

#include "engine/display/MovieClip.h"
#include "engine/display/TextField.h"

using engine::display::MovieClip;
using engine::display::Sprite;
using engine::display::TextField;

LandSprite::LandSprite(uint id, QObject *parent) : Sprite(parent), landID(id)
{
    if (Global::FARM_SWF)
        land = Global::FARM_SWF->createMovieClip(QStringLiteral("mc_Land"));
    if (land) {
        // Plots and crops interlock: only their drawn pixels take a tap.
        land->setPixelHit(true);
        addChild(land);
        land->gotoAndStop(1);
        seedSpace = land->child<Sprite>(QStringLiteral("seed_mc"));
        icon = land->child<MovieClip>(QStringLiteral("icon"));
    }
    if (icon) {
        icon->setPixelHit(true);
        icon->setVisible(false);
    }
    init();
}

void LandSprite::init()
{
    // The plot takes no touches until dataInit() gives it a record.
    setTouchable(false);
    clearSeedSpace();
}

void LandSprite::resetLand()
{
    if (land)
        land->gotoAndStop(1);
    if (icon)
        icon->setVisible(false);
}

void LandSprite::dataInit(const UserLandVO &record)
{
    // The record must be stored first, since seedState() and getState() read it from vo.
    vo = record;
    setTouchable(true);
    seedState();
    if (land)
        land->gotoAndStop(0);
    if (icon)
        icon->setVisible(false);
    havePlant = vo.state != QLatin1String("0");
}

void LandSprite::clearSeedSpace()
{
    if (seedSpace)
        seedSpace->removeChildren(true);
    // The crop and its yield text live in this holder and are disposed with its children, so both
    // pointers are dropped with them.
    seed.clear();
    m_yield.clear();
}

void LandSprite::seedState()
{
    const bool growing = vo.state == QLatin1String("1");
    const bool withered = vo.state == QLatin1String("2");
    if (vo.state == QLatin1String("0")) {
        clearSeedSpace();
        return;
    }
    // A state other than "0", "1" or "2" leaves the crop as it was last drawn.
    if (!growing && !withered)
        return;
    // The old crop goes before the new one is looked up, so an unknown seed leaves the holder
    // empty.
    clearSeedSpace();
    const auto clipName = TurnID::turnToPlantUI(vo.seedID);
    if (!clipName || !seedSpace || !Global::FARM_SWF)
        return; // a seed the farm does not know has no crop to show
    seed = Global::FARM_SWF->createMovieClip(*clipName);
    if (!seed)
        return;
    seed->setPixelHit(true);
    seedSpace->addChild(seed);
    seed->gotoAndStop(SEED);
    if (withered) {
        seed->gotoAndStop(WITHERED);
        return;
    }
    const QString stage = getState();
    seed->gotoAndStop(stage);
    if (stage != RIPE)
        return;
    auto *yield = new TextField(140, 25, QStringLiteral("产量：%1棵").arg(vo.fruitNum));
    yield->setFontName(Global::fontName);
    yield->setFontSize(18);
    yield->setColor(QColor(0xFF, 0xFF, 0xFF));
    yield->setMultiline(false);
    yield->setTouchable(false);
    yield->setPosition(seed->x() - yield->width() / 2, seed->y() - seed->height());
    // The text is a child of the crop, so the next clearSeedSpace() removes it too.
    seed->addChild(yield);
    m_yield = yield;
}

QString LandSprite::getState() const
{
    const qint64 r = vo.restTime;
    // Multiplying by 60 brings the ripening time to the unit of restTime. A ripeTime of 10 gives R
    // = 600: with 500 left the stage is SEED, with 400 SMALL_LEAVES, with 200 MIDDLE_LEAVES and
    // with 100 BIG_LEAVES.
    const double R = double(vo.ripeTime) * 60;
    QString stage;
    // Zero time left means ripe only for a growing crop; without the state test an empty plot with
    // restTime 0 would pass isRipe().
    if (r == 0 && vo.state == QLatin1String("1"))
        stage = RIPE;
    else if (r < R * 0.25)
        stage = BIG_LEAVES;
    else if (r < R * 0.5)
        stage = MIDDLE_LEAVES;
    else if (r < R * 0.75)
        stage = SMALL_LEAVES;
    else
        stage = SEED;
    // Withering overrides whatever stage the remaining time gave.
    if (vo.state == QLatin1String("2"))
        stage = WITHERED;
    return stage;
}

void LandSprite::showHint(const QString &label)
{
    if (!icon)
        return;
    // All hints share one bubble, so a later hint replaces the earlier one; dataInit() and
    // resetLand() hide it.
    icon->setVisible(true);
    icon->gotoAndStop(label);
}

void LandSprite::showWater()
{
    showHint(QStringLiteral("watering"));
}

void LandSprite::showInset()
{
    showHint(QStringLiteral("pyrethrum"));
}

void LandSprite::showGrass()
{
    showHint(QStringLiteral("weed"));
}

void LandSprite::showSow()
{
    showHint(QStringLiteral("sow"));
}

void LandSprite::showShovel()
{
    showHint(QStringLiteral("shovel"));
}

void LandSprite::showPick()
{
    showHint(QStringLiteral("pick"));
}

void LandSprite::destroy()
{
    vo = UserLandVO();
    removeEventListeners();
    removeFromParent(true);
}

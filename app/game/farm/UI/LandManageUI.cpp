/*
 * Keeps the 18 plots of the farm on show, fills them from the server's list and carries out what
 * the player does to them. LAND_USER_CHANGE picks the farm, clears the plots and requests the
 * list, which applyList spreads over plots, hints and the offer of a new plot. A tap or a chosen
 * seed first becomes a question; its right answer leads through onQuestionAnswered to carryOut,
 * which sends the request, and the success answer starts the tool animation. m_currentUser,
 * m_selfScreen and m_currentLand are shared by these steps, so they are checked again when an
 * answer arrives late. After destroy, m_destroyed turns late callbacks away.
 */
#include "game/farm/UI/LandManageUI.h"

#include "Global.h"
#include "comm/COMM_URL.h"
#include "comm/Comm.h"
#include "game/farm/FarmGlobal.h"
#include "game/farm/UI/controls/LandSprite.h"
#include "game/farm/UI/icos/ICOID.h"
#include "game/farm/UI/tools/FarmRequest.h"
#include "game/farm/UI/tools/TurnID.h"
#include "game/farm/events/UIEvent.h"

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/display/Event.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/TextField.h"

#include <QJsonArray>

using engine::display::Event;
using engine::display::Image;
using engine::display::MovieClip;
using engine::display::Sprite;
using engine::display::TextField;
using engine::display::TouchEvent;
using engine::display::TouchPhase;

// Plot offsets at half size, in groups of three that run down to the left, each group starting
// further right than the last. Index 4 holds -4 and 48, so the constructor puts that plot at -8,
// 96. Both tables must keep the same order, as one index reads both.
const std::array<int, LandManageUI::kLands> LandManageUI::landXArr = {
    0, -52, -104, 48, -4, -54, 96, 44, -8, 143, 91, 39, 192, 140, 88, 240, 188, 136};
const std::array<int, LandManageUI::kLands> LandManageUI::landYArr = {
    0, 25, 50, 23, 48, 73, 46, 71, 96, 69, 94, 119, 92, 117, 142, 115, 140, 165};

namespace {

// Shown to a visitor who wants to pick a ripe crop whose owner has left nothing open.
const QString kGreedy = QStringLiteral("做人不能贪得无贪！");

// A touch passes through several phases; reacting to the end alone makes one tap act once.
bool endedTouch(Event &e)
{
    const auto *touch = dynamic_cast<TouchEvent *>(&e);
    return touch && touch->phase() == TouchPhase::Ended;
}

// The frame of "mc_tweenTarget" for a tool.
int toolFrame(LandManageUI::Kind kind)
{
    switch (kind) {
    case LandManageUI::Kind::Grass:
        return 1;
    case LandManageUI::Kind::Insect:
        return 2;
    case LandManageUI::Kind::Sow:
        return 3;
    // These kinds have no frame of their own here and use frame 0. For Pick, nextBounce replaces
    // it with the frame of the fruit.
    case LandManageUI::Kind::Shovel:
    case LandManageUI::Kind::Water:
    case LandManageUI::Kind::Pick:
        break;
    }
    return 0;
}

// Turns an answer that is not a JSON object into an empty one, so handlers find missing keys
// rather than a wrong type.
QJsonObject recordOf(const QVariant &v)
{
    return v.typeId() == QMetaType::QJsonObject ? v.toJsonObject() : QJsonObject();
}

} // namespace

LandManageUI::LandManageUI(QObject *farmScreen, QObject *parent) : Sprite(parent), m_farmScreen(farmScreen)
{
    for (int i = 0; i < kLands; ++i) {
        // Plot numbers start at 1 and list positions at 0: "land0" is plot 1. The rest of the
        // class therefore reaches a plot as m_lands[landNum - 1].
        auto *land = new LandSprite(uint(i + 1));
        land->setName(QStringLiteral("land%1").arg(i));
        land->setPosition(landXArr[size_t(i)] * 2, landYArr[size_t(i)] * 2);
        land->addEventListener(TouchEvent::Touch, this, [this, land](Event &e) {
            if (endedTouch(e))
                onLandTap(land);
        });
        addChild(land);
        m_lands.append(land);
    }
    // Without the loaded farm graphics both pointers stay null, and the code that uses them later
    // tests for that.
    if (Global::FARM_SWF) {
        m_reclaim = Global::FARM_SWF->createImage(QStringLiteral("img_kuojiang"));
        m_tweenTarget = Global::FARM_SWF->createMovieClip(QStringLiteral("mc_tweenTarget"));
    }
    if (m_reclaim) {
        m_reclaim->setName(QStringLiteral("reclaim"));
        m_reclaim->setPixelHit(true);
        // Stays hidden until applyList finds that the owner may open another plot.
        m_reclaim->setVisible(false);
        m_reclaim->addEventListener(TouchEvent::Touch, this, [this](Event &e) {
            if (endedTouch(e))
                onReclaimTap();
        });
        addChild(m_reclaim);
    }
    if (m_tweenTarget) {
        m_tweenTarget->setName(QStringLiteral("tweenTarget"));
        m_tweenTarget->gotoAndStop(0);
        m_tweenTarget->setVisible(false);
        // The clip is added above the plots and moves over them, so it must not catch the taps
        // meant for them.
        m_tweenTarget->setTouchable(false);
        addChild(m_tweenTarget);
    }
    addEventListener(AddedToStage, this, [this](Event &) { onAddedToStage(); });
}

QList<LandSprite *> LandManageUI::tweenArr() const
{
    QList<LandSprite *> out;
    for (const QPointer<LandSprite> &land : m_tweenArr)
        if (land)
            out.append(land);
    return out;
}

void LandManageUI::onAddedToStage()
{
    // A sprite can be added to the stage more than once. Without m_listening each time would
    // subscribe again, and one answer would run its action twice.
    if (m_listening || m_destroyed)
        return;
    m_listening = true;
    Global::addEventListener(UIEvent::LAND_USER_CHANGE, this,
                             [this](const ObjEvent &e) { onLandUserChange(e); });
    Global::addEventListener(UIEvent::SELECT_USER_SEED_EVENT, this,
                             [this](const ObjEvent &e) { onSelectUserSeed(e); });
    Global::addEventListener(UIEvent::QUESTION_ANSWERED, this,
                             [this](const ObjEvent &e) { onQuestionAnswered(e); });
    if (Global::FARM_SWF)
        m_infoBox = Global::FARM_SWF->createSprite(QStringLiteral("spr_infoBox"));
    if (m_infoBox) {
        m_infoBox->setName(QStringLiteral("infoBox"));
        m_infoBox->setVisible(false);
        m_plantName = m_infoBox->child<TextField>(QStringLiteral("plantName"));
        m_plantState = m_infoBox->child<TextField>(QStringLiteral("plantState"));
        for (TextField *t : {m_plantName.data(), m_plantState.data()})
            if (t)
                t->setFontName(Global::fontName);
        addChild(m_infoBox);
    }
}

// Cancels the running timer before starting a new one, so changing farms leaves one count per
// minute, beginning afresh with the farm now shown.
void LandManageUI::restartTimer()
{
    engine::anim::Juggler *juggler = engine::anim::Juggler::main();
    if (!juggler)
        return;
    if (m_timer)
        juggler->cancel(m_timer);
    m_timer = juggler->repeat(this, 60.0, [this] { tick(); });
}

// The user and m_selfScreen must be set before the request goes out, since applyList compares the
// answer with them. The plots are reset at once so the previous farm does not stay in view while
// waiting. A tapped row in the friend list arrives here.
void LandManageUI::onLandUserChange(const ObjEvent &e)
{
    m_currentUser = e.obj.toString();
    m_selfScreen = m_currentUser == FarmGlobal::currentUser;
    for (LandSprite *land : std::as_const(m_lands))
        land->init();
    restartTimer();
    send(COMM_URL::FARMLAND, FarmRequest::landList(FarmGlobal::currentUser, m_currentUser),
         [this](const QJsonObject &answer) { applyList(answer); });
}

void LandManageUI::send(const QString &type, const QJsonObject &record,
                        std::function<void(const QJsonObject &)> onAnswer)
{
    // The guard covers the deleted object and m_destroyed the one already torn down. onAnswer is
    // called without a test, so unlike in the friend list a caller must always pass a real
    // function.
    RequestCallbacks cb;
    QPointer<LandManageUI> guard(this);
    cb.onSucc = [guard, onAnswer = std::move(onAnswer)](const QVariant &answer) {
        // An answer that comes after the farm is gone finds nothing to change.
        if (guard && !guard->m_destroyed)
            onAnswer(recordOf(answer));
    };
    cb.onGpuLayer = true;
    cb.onErrorNotice = true;
    cb.onNoticeBlurTarget = m_farmScreen;
    Comm::server_comm(type, cb, {record}, false);
}

// Works in a fixed order: filter the records, check whose farm they describe, fill or reset the
// plots, then place the hints and the offer, which read the new plot states. SCENE_BOX_USER_CHANGE
// goes out last, when the plots are ready.
void LandManageUI::applyList(const QJsonObject &answer)
{
    const QJsonValue listValue = answer.value(QStringLiteral("LandLists"));
    if (!listValue.isArray())
        return; // not a plot list: the chain ends here, as for a failed request
    const QJsonArray list = listValue.toArray();
    // Server numbers pick plots: a record naming no plot of the 18 is left out.
    QList<UserLandVO> records;
    for (const QJsonValue &v : list) {
        UserLandVO vo;
        vo.setVO(v.toObject());
        // This range makes every later m_lands[landNum - 1] in this method valid: number 1 gives
        // index 0, number 18 gives index 17.
        if (v.isObject() && vo.landNum >= 1 && vo.landNum <= kLands)
            records.append(vo);
    }
    m_useLandNum = uint(records.size());
    // The player may have moved to another farm since the request. An empty list names no owner,
    // so it passes this check and resets all plots.
    if (!list.isEmpty()) {
        const QString owner = FarmValue::text(list.first().toObject().value(QStringLiteral("UserID")));
        if (owner.compare(m_currentUser, Qt::CaseInsensitive) != 0)
            return; // the answer of a farm no longer on show
    }

    // Marks the plots that have a record, so the rest can be reset. With records for plots 1, 2
    // and 4, the indexes 0, 1 and 3 are marked and the other 15 plots are cleared.
    std::array<bool, kLands> opened{};
    for (const UserLandVO &vo : std::as_const(records)) {
        m_lands[vo.landNum - 1]->dataInit(vo);
        opened[size_t(vo.landNum - 1)] = true;
    }
    for (int i = 0; i < kLands; ++i)
        if (!opened[size_t(i)])
            m_lands[i]->resetLand();

    // Each kind of hint goes to the first plot, in answer order, that needs it.
    bool shovel = false, sow = false, grass = false, insect = false, water = false, pick = false;
    for (const UserLandVO &vo : std::as_const(records)) {
        LandSprite *land = m_lands[vo.landNum - 1];
        // Shovelling and sowing are the owner's business, so these two hints appear only on the
        // own farm. The flags keep each kind to one plot.
        if (!shovel && land->isWithered() && m_selfScreen) {
            land->showShovel();
            shovel = true;
        }
        if (!sow && land->isEmpty() && m_selfScreen) {
            land->showSow();
            sow = true;
        }
        if (!grass && land->isWeedy()) {
            land->showGrass();
            grass = true;
        }
        if (!insect && land->isInfested()) {
            land->showInset();
            insect = true;
        }
        if (!water && land->isDry()) {
            land->showWater();
            water = true;
        }
        // The same rule as in qualifies, so the hint does not invite a visitor to a crop that may
        // not be picked.
        if (!pick && land->isRipe() && (m_selfScreen || land->vo.remova == 1)) {
            land->showPick();
            pick = true;
        }
    }

    if (m_reclaim) {
        // With 6 open plots and level 8 the offer stands at index 6, the seventh plot, and
        // m_reclaimID becomes 7. The test against kLands is needed because with 18 open plots the
        // index 18 would lie past the end.
        const bool offer = m_selfScreen && m_useLandNum < FarmGlobal::level && m_useLandNum < uint(kLands);
        m_reclaim->setVisible(offer);
        if (offer) {
            const LandSprite *next = m_lands[int(m_useLandNum)];
            m_reclaim->setPosition(next->x() - 50, next->y() - 50);
            m_reclaimID = m_useLandNum + 1;
        }
    }
    // Chooses a target in advance, so that a seed picked without tapping a plot first has
    // somewhere to go. If no record has state "0", the earlier choice remains.
    for (const UserLandVO &vo : std::as_const(records)) {
        if (vo.state == QLatin1String("0")) {
            m_currentLand = m_lands[vo.landNum - 1];
            break;
        }
    }
    Global::dispatchEvent(UIEvent::SCENE_BOX_USER_CHANGE, m_currentUser);
}

// The one test for whether a plot needs an action. count uses it to collect plots, and
// onQuestionAnswered repeats it because a plot may have changed while the question was open.
bool LandManageUI::qualifies(const LandSprite *land, Kind kind) const
{
    switch (kind) {
    case Kind::Sow:
        return land->isEmpty();
    case Kind::Shovel:
        return land->isWithered();
    case Kind::Grass:
        return land->isWeedy();
    case Kind::Insect:
        return land->isInfested();
    case Kind::Water:
        return land->isDry();
    case Kind::Pick:
        // Visitors may pick only what its owner leaves open; the owner picks every ripe crop.
        return land->isRipe() && (m_selfScreen || land->vo.remova == 1);
    }
    return false;
}

// Collects the plots that the animation will visit. Sowing concerns the current plot alone; the
// other kinds take each touchable plot in the same need, so one tap on a weedy plot with two more
// weedy ones gives a list of three.
void LandManageUI::count(Kind kind)
{
    m_tweenIndex = 0;
    m_tweenKind = kind;
    m_tweenArr.clear();
    if (kind == Kind::Sow) {
        if (m_currentLand && m_currentLand->isEmpty())
            m_tweenArr.append(m_currentLand);
        return;
    }
    for (LandSprite *land : std::as_const(m_lands))
        if (land->touchable() && qualifies(land, kind))
            m_tweenArr.append(land);
}

// Records what the answer will be good for before the event is sent, so that even an answer given
// during the dispatch finds it. A new question replaces the previous one. For sowing the number is
// fixed at 1, because m_tweenArr is not filled for it until carryOut.
void LandManageUI::askQuestion(Kind kind, const QString &name)
{
    // The gate's answer buys this action on this farm, and nothing else.
    m_pending = Pending{kind, m_currentUser};
    Global::dispatchEvent(
        UIEvent::SHOW_QUESTION,
        QJsonObject{{QStringLiteral("name"), name},
                    {QStringLiteral("num"), kind == Kind::Sow ? 1 : int(m_tweenArr.size())}});
}

void LandManageUI::onLandTap(LandSprite *land)
{
    if (m_destroyed)
        return;
    // Remembered even if nothing is asked now, since the seed choice and the answer to the
    // question both refer back to this plot.
    m_currentLand = land;
    const auto ask = [this](Kind kind, const QString &name) {
        count(kind);
        askQuestion(kind, name);
    };
    // The order of the tests is the order of urgency: a plot with both weeds and insects is weeded
    // first. A visitor's tap on such a plot ends in its branch without effect and does not fall
    // through to the info box.
    if (land->isWeedy()) {
        if (m_selfScreen)
            ask(Kind::Grass, QStringLiteral("除草"));
    } else if (land->isInfested()) {
        if (m_selfScreen)
            ask(Kind::Insect, QStringLiteral("除虫"));
    } else if (land->isDry()) {
        if (m_selfScreen)
            ask(Kind::Water, QStringLiteral("铲地"));
    } else if (land->isRipe()) {
        if (!m_selfScreen && land->vo.remova == 0)
            Global::showNotice(kGreedy);
        else
            ask(Kind::Pick, QStringLiteral("摘取"));
    } else if (land->isWithered()) {
        if (m_selfScreen)
            ask(Kind::Shovel, QStringLiteral("铲地"));
    } else if (land->isEmpty()) {
        // Opens the bag; the chosen seed comes back through SELECT_USER_SEED_EVENT. havePlant is
        // already true once a sowing has been sent, so the bag does not open again for that plot.
        if (m_selfScreen && !land->havePlant)
            Global::dispatchEvent(UIEvent::DATA, ICOID::BAG);
    } else if (land->havePlant) {
        showLandInfo(land);
    }
}

void LandManageUI::onSelectUserSeed(const ObjEvent &e)
{
    // The seed may come as a ready object or as a plain JSON entry. With neither, an earlier
    // choice stays in use, and without any choice nothing is asked.
    if (e.obj.canConvert<UserSeedVOPtr>())
        m_userSeedVO = e.obj.value<UserSeedVOPtr>();
    else if (e.obj.typeId() == QMetaType::QJsonObject)
        m_userSeedVO = UserSeedVO::fromEntry(e.obj.toJsonObject());
    if (!m_userSeedVO)
        return;
    askQuestion(Kind::Sow, QStringLiteral("播种"));
}

void LandManageUI::onQuestionAnswered(const ObjEvent &e)
{
    // An answer other than "true" leaves m_pending in place, so a later right answer to the same
    // question still counts.
    if (e.obj.toString() != QLatin1String("true") || !m_pending)
        return;
    // Copied and reset before anything else happens, so one right answer cannot pay for two
    // actions.
    const Pending pending = *m_pending;
    m_pending.reset();
    // Only what the gate was opened for, on the farm it was opened on, while the plot needs it.
    LandSprite *land = m_currentLand;
    if (pending.owner != m_currentUser || !land)
        return;
    // Comes before qualifies, which would turn this visitor away as well but without telling why.
    if (pending.kind == Kind::Pick && !m_selfScreen && land->isRipe() && land->vo.remova == 0) {
        Global::showNotice(kGreedy);
        return;
    }
    if (!qualifies(land, pending.kind))
        return;
    if ((pending.kind == Kind::Shovel || pending.kind == Kind::Sow) && !m_selfScreen)
        return;
    carryOut(pending.kind);
}

// Expects a current plot that onQuestionAnswered has just checked. The requests name the acting
// user and, for care and harvest, the owner of the farm too; clearing and sowing happen on the own
// farm and need no second name.
void LandManageUI::carryOut(Kind kind)
{
    LandSprite *land = m_currentLand;
    const QString own = FarmGlobal::currentUser;
    const auto toolAnimation = [this](const QJsonObject &) { animate(false); };
    switch (kind) {
    case Kind::Grass:
        send(COMM_URL::FARMLAND,
             FarmRequest::landTend(own, land->vo.landNum, FarmRequest::Need::Weeds, m_currentUser),
             toolAnimation);
        break;
    case Kind::Insect:
        send(COMM_URL::FARMLAND,
             FarmRequest::landTend(own, land->vo.landNum, FarmRequest::Need::Insects, m_currentUser),
             toolAnimation);
        break;
    case Kind::Water:
        send(COMM_URL::FARMLAND,
             FarmRequest::landTend(own, land->vo.landNum, FarmRequest::Need::Water, m_currentUser),
             toolAnimation);
        break;
    case Kind::Pick:
        send(COMM_URL::FARMLAND, FarmRequest::landHarvest(own, land->vo.landNum, m_currentUser),
             [this](const QJsonObject &) { animate(true); });
        break;
    case Kind::Shovel:
        send(COMM_URL::FARMLAND, FarmRequest::landClear(own, land->vo.landNum), toolAnimation);
        // Changed on sending, without waiting for the answer.
        land->havePlant = false;
        break;
    case Kind::Sow:
        if (land->havePlant || !m_userSeedVO)
            return;
        // The question for a seed did not go through count, so the list for the animation may
        // still hold the plots of an earlier action and must be rebuilt here.
        count(Kind::Sow);
        send(COMM_URL::FARMPICK, FarmRequest::sow(own, int(land->landID), m_userSeedVO->seedID),
             toolAnimation);
        // Lowers the stock on sending: 5 seeds show as 4 before the server has answered.
        m_userSeedVO->changeNum(m_userSeedVO->totalNum - 1);
        // Sent: a second sowing of this plot waits for the next list.
        land->havePlant = true;
        break;
    }
}

void LandManageUI::animate(bool fruit)
{
    m_tweenIndex = 0;
    nextBounce(fruit);
}

// Visits one plot per call: the end of each tween raises m_tweenIndex and calls this again, so the
// bounces follow one another. Plots deleted meanwhile are passed over.
void LandManageUI::nextBounce(bool fruit)
{
    if (m_destroyed)
        return;
    while (m_tweenIndex < m_tweenArr.size() && !m_tweenArr.at(m_tweenIndex))
        ++m_tweenIndex;
    // The end of the run, and also the way out when there is no clip, so UPDATE_USERINFO is sent
    // with or without an animation.
    if (m_tweenIndex >= m_tweenArr.size() || !m_tweenTarget) {
        if (m_tweenTarget)
            m_tweenTarget->setVisible(false);
        Global::dispatchEvent(UIEvent::UPDATE_USERINFO);
        return;
    }
    const LandSprite *land = m_tweenArr.at(m_tweenIndex);
    int frame = toolFrame(m_tweenKind);
    // A tool starts 20 below the plot's y and travels up by 100: for a plot at y 96 it goes from
    // 116 to 16. A fruit starts at 46 instead and ends at -54.
    double x = land->x(), y = land->y() + 20;
    if (fruit) {
        // Fruit frames lie behind the first four: seed 1 shows frame 4 and seed 5 frame 8, if the
        // clip has that many. Text that is no number, or a seed below 1, gives frame 0.
        bool ok = false;
        const int seed = land->vo.seedID.toInt(&ok);
        // A seed the clip has no fruit for shows the first frame.
        frame = ok && seed + 3 >= 4 && seed + 3 < m_tweenTarget->numFrames() ? seed + 3 : 0;
        x = land->x() - 20;
        y = land->y() - 50;
    }
    m_tweenTarget->gotoAndStop(frame);
    m_tweenTarget->setPosition(x, y);
    m_tweenTarget->setVisible(true);
    QPointer<LandManageUI> guard(this);
    engine::anim::TweenOptions opts;
    opts.ease = engine::anim::Ease::BounceOut;
    opts.onComplete = [guard, fruit] {
        if (!guard || guard->m_destroyed)
            return;
        ++guard->m_tweenIndex;
        if (guard->m_tweenTarget)
            guard->m_tweenTarget->setVisible(false);
        guard->nextBounce(fruit);
    };
    engine::anim::Tweener::to(m_tweenTarget, 0.8, {{"y", y - 100}}, opts);
}

void LandManageUI::onReclaimTap()
{
    if (m_destroyed)
        return;
    QPointer<LandManageUI> guard(this);
    // The purchase is sent only after consent. The handler is global and may be called when this
    // farm is gone, hence the guard.
    Global::noticeHandlers().sureNoticeHandler = [guard](const QVariantList &) {
        if (guard && !guard->m_destroyed)
            guard->sendBuy();
    };
    // The price grows with the plot number: plot 7 costs 7000 gold. The product is computed in 64
    // bits, so it cannot overflow the 32-bit range.
    Global::showNotice(QStringLiteral("是否确定用%1金币开通土地？").arg(qint64(m_reclaimID) * 1000));
}

void LandManageUI::sendBuy()
{
    send(COMM_URL::FARMLAND, FarmRequest::landBuy(FarmGlobal::currentUser, int(m_reclaimID)),
         [this](const QJsonObject &answer) { onBuyAnswer(answer); });
}

void LandManageUI::onBuyAnswer(const QJsonObject &answer)
{
    // An answer without a text "SID" is ignored, and a code not listed below shows nothing. "222"
    // reports too little gold and "223" a plot that is already open; neither asks for a refresh of
    // the user's data.
    const QJsonValue sid = answer.value(QStringLiteral("SID"));
    if (!sid.isString())
        return;
    const QString code = sid.toString();
    if (code == QLatin1String("10?")) {
        Global::showNotice(QStringLiteral("开通成功！"));
        Global::dispatchEvent(UIEvent::UPDATE_USERINFO);
    } else if (code == QLatin1String("222")) {
        Global::showNotice(QStringLiteral("金币不足！"));
    } else if (code == QLatin1String("223")) {
        Global::showNotice(QStringLiteral("土地已经开通！"));
    }
}

// Runs once a minute from restartTimer and counts down restTime, which is kept in minutes. It
// stops at the first plot that is not touchable, so plots behind that one are not counted.
void LandManageUI::tick()
{
    for (LandSprite *land : std::as_const(m_lands)) {
        if (!land->touchable())
            break;
        // Sees the value before this minute is taken off. A restTime of 3 becomes 2, then 1, and
        // then stays.
        land->seedState();
        // Ripeness comes only with a list: the count stops at one minute.
        if (land->vo.restTime > 1)
            --land->vo.restTime;
    }
}

void LandManageUI::showLandInfo(LandSprite *land)
{
    if (!m_infoBox)
        return;
    // Centres the box over the plot with its lower edge 40 above it: a box of 200 by 100 for a
    // plot at -8, 96 goes to -108, -44.
    m_infoBox->setPosition(land->x() - m_infoBox->width() / 2, land->y() - m_infoBox->height() - 40);
    const QString name = TurnID::turnToName(land->vo.seedID).value_or(QString());
    if (m_plantName)
        m_plantName->setText(name + QStringLiteral("(") + land->getState() + QStringLiteral("期)"));
    // Below zero counts as zero, so no negative time is shown. 135 minutes read as 2 hours and 15
    // minutes.
    const qint32 rest = std::max<qint32>(0, land->vo.restTime);
    if (m_plantState)
        m_plantState->setText(QStringLiteral("还有%1小时%2分成熟").arg(rest / 60).arg(rest % 60));
    // Moved to the top of the children so that plots and tool clip do not cover it.
    setChildIndex(m_infoBox, numChildren() - 1);
    m_infoBox->setVisible(true);
}

void LandManageUI::hideLandInfo()
{
    if (m_infoBox)
        m_infoBox->setVisible(false);
}

void LandManageUI::destroy()
{
    if (m_destroyed)
        return;
    // Set before the teardown, so that callbacks arriving during or after it return at once; it
    // also makes a second call harmless.
    m_destroyed = true;
    removeEventListeners(AddedToStage);
    for (const QString &name :
         {UIEvent::LAND_USER_CHANGE, UIEvent::SELECT_USER_SEED_EVENT, UIEvent::QUESTION_ANSWERED})
        Global::removeEventListener(name, this);
    // Ends the minute timer, whose tick would otherwise walk over plots that are being destroyed.
    if (engine::anim::Juggler *juggler = engine::anim::Juggler::main())
        juggler->cancelAll(this);
    m_timer = 0;
    for (qsizetype i = m_lands.size() - 1; i >= 0; --i) {
        m_lands[i]->removeEventListeners(TouchEvent::Touch);
        m_lands[i]->destroy();
    }
    m_lands.clear();
    m_tweenArr.clear();
    m_pending.reset();
    m_userSeedVO.reset();
    // The casts give the three pointers one common type, which the braced list needs. Parts that
    // were never created are null and skipped.
    for (engine::display::DisplayObject *o :
         {static_cast<engine::display::DisplayObject *>(m_infoBox.data()),
          static_cast<engine::display::DisplayObject *>(m_reclaim.data()),
          static_cast<engine::display::DisplayObject *>(m_tweenTarget.data())})
        if (o)
            o->removeFromParent(true);
    // Takes this sprite itself off the display, so it comes after the last use of the members.
    removeFromParent(true);
}

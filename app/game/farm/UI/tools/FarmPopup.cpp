/*
 * Places, drops in and dresses the farm's windows, and sends their requests. The placing methods
 * measure a window by its bounds in its own coordinates and apply its scale themselves, so art
 * that doesn't start at the origin is still centred. The struct keeps no state: stage, farm pack,
 * font and drop time come from `Global`, and most methods accept a null window or clip and do
 * nothing. Callbacks are tied to a `QPointer`, so an animation or answer that ends late can't
 * reach a deleted object.
 */
#include "game/farm/UI/tools/FarmPopup.h"

#include "Global.h"
#include "comm/Comm.h"

#include "engine/anim/Tween.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

#include <QColor>
#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcFarmPopup, "qx.farm")

using engine::display::DisplayObject;
using engine::display::MovieClip;
using engine::display::Sprite;
using engine::display::TextField;

namespace {

// The tab labels of the app's visual language.
const QColor kChosen(0xc6, 0x5a, 0x12);
const QColor kUnchosen(0x8a, 0x6a, 0x50);

} // namespace

double FarmPopup::stageWidth()
{
    return Global::stage ? Global::stage->gpuSize().width() : 1920;
}

double FarmPopup::stageHeight()
{
    return Global::stage ? Global::stage->gpuSize().height() : 960;
}

Sprite *FarmPopup::skin(const QString &symbol)
{
    Sprite *sprite = Global::FARM_SWF ? Global::FARM_SWF->createSprite(symbol) : nullptr;
    if (!sprite) {
        qCWarning(lcFarmPopup) << "the farm pack has no" << symbol;
        // Callers may use the result without a null check; children looked up in this empty sprite
        // are simply not found.
        sprite = new Sprite;
    }
    return sprite;
}

void FarmPopup::fitToStageHeight(DisplayObject *window)
{
    if (!window)
        return;
    const QRectF own = window->bounds(window);
    // On a stage 960 high a window 1000 high gets the scale (960 - 160) / 1000 = 0.8. Empty bounds
    // keep their scale, which also avoids dividing by zero.
    if (own.height() > 0)
        window->setScale((stageHeight() - 160) / own.height());
    // Comes after the scaling, because `centre` reads the window's current scale.
    centre(window);
}

void FarmPopup::centre(DisplayObject *window, double raise)
{
    if (!window)
        return;
    const QRectF own = window->bounds(window);
    const double w = own.width() * window->scaleX(), h = own.height() * window->scaleY();
    // With a stage 1920 wide, art 1000 wide starting at 50 and a scale of 0.8, x is (1920 - 800) /
    // 2 - 40 = 520, so the art's left edge lands at 560.
    window->setX(std::floor((stageWidth() - w) / 2 - own.left() * window->scaleX()));
    window->setY(std::floor((stageHeight() - h) / 2 - own.top() * window->scaleY() - raise));
}

void FarmPopup::bringToTop(DisplayObject *window)
{
    if (window && window->parentSprite())
        window->parentSprite()->addChild(window);
}

void FarmPopup::dropIn(DisplayObject *window, double restY, double distance, std::function<void()> done)
{
    if (!window)
        return;
    engine::anim::Tweener::killTweensOf(window);
    // The tween runs from the given start to the window's present place, so y must be at rest
    // first. With `restY` 100 and `distance` 300 the window starts at -200 and ends at 100.
    window->setY(restY);
    engine::anim::TweenOptions opts;
    opts.ease = engine::anim::Ease::ElasticOut;
    QPointer<DisplayObject> guard(window);
    opts.onComplete = [guard, done = std::move(done)] {
        if (guard && done)
            done();
    };
    engine::anim::Tweener::from(window, Global::TS_GAP, {{"y", restY - distance}}, opts);
}

void FarmPopup::stopDrop(DisplayObject *window, double restY)
{
    if (!window)
        return;
    engine::anim::Tweener::killTweensOf(window);
    // Stopping the tween leaves y wherever the drop had come to, so the rest place is set
    // afterwards.
    window->setY(restY);
}

void FarmPopup::setTab(MovieClip *tab, bool chosen)
{
    if (!tab)
        return;
    tab->gotoAndStop(chosen ? 1 : 0);
    if (auto *label = tab->child<TextField>(QStringLiteral("label"))) {
        label->setColor(chosen ? kChosen : kUnchosen);
        label->setFontSize(chosen ? 34 : 30);
    }
}

TextField *FarmPopup::text(Sprite *skin, const QString &name)
{
    TextField *field = skin ? skin->child<TextField>(name) : nullptr;
    if (field)
        field->setFontName(Global::fontName);
    return field;
}

void FarmPopup::showFrame(MovieClip *clip, int frame)
{
    // A clip without frames must be left out: the upper limit would be -1, and `std::clamp` is
    // undefined when it lies below the lower one. In a clip of 12 frames, frame 15 becomes 11.
    if (clip && clip->numFrames() > 0)
        clip->gotoAndStop(std::clamp(frame, 0, clip->numFrames() - 1));
}

void FarmPopup::send(const QString &type, const QVariant &record, QObject *owner,
                     std::function<void(const QVariant &)> onAnswer, bool isShowLoading)
{
    RequestCallbacks cb;
    // A null `owner` makes this guard null from the start, so the answer would be dropped; callers
    // that want it must pass a living object.
    QPointer<QObject> guard(owner);
    cb.onSucc = [guard, onAnswer = std::move(onAnswer)](const QVariant &answer) {
        if (guard && onAnswer)
            onAnswer(answer);
    };
    cb.onGpuLayer = true;
    cb.onErrorNotice = true;
    Comm::server_comm(type, cb, {record}, isShowLoading);
}

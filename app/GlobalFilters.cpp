/*
 * Puts grey, blur and darkening effects on display objects, takes them off again, and disposes
 * objects through the main juggler. The two blurs are single shared filters, made on first use and
 * made again if deleted, so a changed radius is common to the targets wearing that filter.
 * Darkening adds a black child instead of a filter, and a list remembers these children so that a
 * close can find the one belonging to its target. A null target is ignored throughout.
 */
#include "Global.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/display/BlurFilter.h"
#include "engine/display/ColorMatrixFilter.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"

using engine::display::BlurFilter;
using engine::display::ColorMatrixFilter;
using engine::display::DisplayObject;
using engine::display::Quad;
using engine::display::Sprite;

namespace {

// The shared filters live on this holder, so no display object adopts them.
QObject &filterHolder()
{
    static QObject holder;
    return holder;
}

BlurFilter *gpuBlur()
{
    static QPointer<BlurFilter> f;
    if (!f)
        f = new BlurFilter(0, 0, &filterHolder());
    return f;
}

BlurFilter *overlayBlur()
{
    static QPointer<BlurFilter> f;
    if (!f)
        f = new BlurFilter(5, 5, &filterHolder());
    return f;
}

// The black rectangles that are up, the latest last. One popup at a time uses one; a second popup
// over the first (the settings over the coach popup) gets its own, so each close takes one away.
QList<QPointer<Quad>> &blackRects()
{
    static QList<QPointer<Quad>> rects;
    return rects;
}

} // namespace

void Global::set_grayFilter(DisplayObject *target, bool isOpen)
{
    if (!target)
        return;
    if (isOpen) {
        auto *grey = new ColorMatrixFilter;
        grey->setSaturation(-1);
        target->setFilter(grey);
    } else {
        target->setFilter(nullptr);
    }
}

void Global::set_blurFilter(DisplayObject *target, bool isOpen)
{
    if (!target)
        return;
    BlurFilter *blur = gpuBlur();
    if (isOpen) {
        // Set on each opening, because the last close and resetFilters() leave the shared radius
        // at 0.
        blur->setBlur(1, 1);
        target->setFilter(blur);
        target->setTouchable(false);
    } else {
        blur->setBlur(0, 0);
        target->setFilter(nullptr);
        target->setTouchable(true);
    }
}

void Global::set_blurFilter1(DisplayObject *target, bool isOpen)
{
    if (!target)
        return;
    if (isOpen) {
        BlurFilter *blur = overlayBlur();
        blur->setBlur(5, 5);
        target->setFilters({blur});
    } else {
        target->setFilters({});
    }
    // Only the target's own input: its children keep theirs.
    target->setMouseEnabled(!isOpen);
}

void Global::set_blackFilter(Sprite *target, bool isOpen, double alpha)
{
    if (!target)
        return;
    QList<QPointer<Quad>> &rects = blackRects();
    // Quads deleted elsewhere leave null entries; dropping them first lets the loop below
    // dereference each entry.
    rects.removeAll(nullptr);
    if (isOpen) {
        const double w = target->width();
        const double h = target->height();
        auto *rect = new Quad(w, h, Qt::black);
        rect->setAlpha(alpha);
        // Pivot and position are both the centre, so the quad covers the target from 0,0 yet
        // scales about its middle: 200 by 100 gives pivot and position 100,50.
        rect->setPivotX(w / 2);
        rect->setPivotY(h / 2);
        rect->setPosition(w / 2, h / 2);
        target->addChild(rect);
        rects.append(rect);
        return;
    }
    // Backwards, so that of two rectangles on one target the later goes first; those of other
    // targets stay.
    for (qsizetype i = rects.size() - 1; i >= 0; --i) {
        if (rects.at(i)->parentSprite() == target) {
            target->removeChild(rects.takeAt(i), true);
            return;
        }
    }
}

void Global::delayRemove(DisplayObject *target)
{
    if (!target)
        return;
    // The target may be deleted before the juggler runs this; the guard is then null and nothing
    // is disposed.
    QPointer<DisplayObject> guard(target);
    auto remove = [guard] {
        if (guard)
            guard->dispose();
    };
    // Without a main juggler the target is disposed inside this call.
    if (engine::anim::Juggler *j = engine::anim::Juggler::main())
        j->delayedCall(target, 0, remove);
    else
        remove();
}

void Global::resetFilters()
{
    for (const QPointer<Quad> &rect : std::as_const(blackRects()))
        if (rect)
            rect->dispose();
    blackRects().clear();
    gpuBlur()->setBlur(0, 0);
}

/*
 * Changing a page runs through a fixed cycle: setPage tweens the box back to the top, showPicture
 * swaps and fades in the picture, and a delayed call leads to startScroll. m_returning marks the
 * first part and a non-zero m_scrollCall the second, and pausing relies on both to leave a change
 * alone. Dragging moves the same box as the scroll, so a press ends the scroll. While the pointer
 * is over the view, the cursor clip replaces the system pointer.
 */
#include "templates/KWLDMB/PageBox.h"

#include "engine/anim/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Stage.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/movie/Timeline.h"

#include <cmath>

using engine::anim::Tweener;
using engine::display::Event;
using engine::display::MouseEvent;

PageBox::PageBox(engine::movie::Timeline *view) : QObject(view), m_view(view)
{
    m_box = new engine::display::Sprite;
    m_box->setName(QStringLiteral("box"));
    m_picture = new engine::display::Image;
    m_picture->setSmoothing(true);
    m_box->addChild(m_picture);
    engine::display::DisplayObject *mask = view->getChildByName(QStringLiteral("_mask"));
    // The box goes just under the mask clip, or on top when the layout has none.
    view->addChildAt(m_box, mask ? view->getChildIndex(mask) : view->numChildren());
    if (mask)
        m_box->setMask(mask);
    m_mouse = view->child<engine::movie::Timeline>(QStringLiteral("mouse"));
    if (m_mouse) {
        m_mouse->setMouseEnabled(false);
        m_mouse->setTouchable(false); // never in the way of the pointer, nor part of the view's area
        takeCursorOff();
    }
    view->setMouseChildren(false);
    m_listening = new QObject(this);
    view->addEventListener(MouseEvent::RollOver, m_listening, [this](Event &) { onEnter(); });
    view->addEventListener(MouseEvent::RollOut, m_listening, [this](Event &) { onLeave(); });
    view->addEventListener(MouseEvent::MouseDown, m_listening, [this](Event &) { onPress(); });
    view->addEventListener(MouseEvent::MouseUp, m_listening, [this](Event &) { onRelease(); });
}

engine::anim::Juggler *PageBox::juggler() const
{
    if (m_view && m_view->runtime() && m_view->runtime()->juggler())
        return m_view->runtime()->juggler();
    return engine::anim::Juggler::main();
}

bool PageBox::isScrolling() const
{
    // The return to the top and the fade-in are tweens of the same box, so both phases are ruled
    // out before a tween counts as a scroll.
    return m_box && Tweener::isTweening(m_box) && m_scrollCall == 0 && !m_returning;
}

void PageBox::takeCursorOff()
{
    if (!m_mouse)
        return;
    m_mouse->removeFromParent();
    m_mouse->setParent(this); // kept while it is off the display
}

void PageBox::setPage(const Page &page)
{
    if (!m_view || !m_box)
        return;
    // The view takes no presses during the change; startScroll turns them on again.
    m_view->setMouseEnabled(false);
    m_page = page;
    m_paused = false;
    m_returning = true;
    Tweener::killTweensOf(m_box);
    // A scroll still pending for the page before would otherwise start on the new one.
    if (m_scrollCall)
        juggler()->cancel(m_scrollCall);
    m_scrollCall = 0;
    engine::anim::TweenOptions back;
    back.onComplete = [this] { showPicture(); };
    Tweener::to(m_box, kChangeSeconds, {{"y", 0}, {"alpha", 1}}, std::move(back));
}

void PageBox::showPicture()
{
    m_returning = false;
    if (!m_box || !m_picture)
        return;
    auto texture =
        engine::display::Texture::fromImage(m_page.bmpd.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    m_picture->setTexture(texture);
    m_picture->setOwnsTexture(true);
    m_picture->readjustSize();
    // Pictures are fitted to 482 units of width: one 964 wide is scaled by 0.5. An empty picture
    // has width 0 and skips the division.
    if (m_page.bmpd.width() > 0)
        m_picture->setScale(kPageWidth / m_page.bmpd.width());
    m_box->setX((kViewWidth - kPageWidth) / 2);
    m_box->setAlpha(0);
    Tweener::to(m_box, kChangeSeconds, {{"alpha", 1}});
    m_scrollCall = juggler()->delayedCall(this, kChangeSeconds, [this] {
        m_scrollCall = 0;
        if (!m_paused)
            startScroll();
    });
}

void PageBox::startScroll()
{
    if (!m_view || !m_box)
        return;
    // This also ends a fade that is not quite finished, hence the alpha set to 1 by hand.
    Tweener::killTweensOf(m_box);
    m_box->setAlpha(1);
    // A page 1200.5 high scrolls to 400.5 - 1200.5 = -800, where its bottom meets kBottom. A
    // negative time, as from a last label past the sound's end, is taken as 0.
    const double target = kBottom - m_picture->height();
    Tweener::to(m_box, std::max(0.0, m_page.time), {{"y", target}});
    m_view->setMouseEnabled(true);
    // a drag still held when the scroll starts ends here
    if (m_mouse && m_mouse->currentFrame() == 4) {
        MouseEvent release(MouseEvent::MouseUp,
                           m_view->stage() ? m_view->stage()->pointerPosition() : QPointF());
        m_view->dispatchEvent(release);
    }
}

void PageBox::playPage()
{
    m_paused = false;
    if (m_scrollCall)
        return; // a change under way starts its own scroll
    startScroll();
}

void PageBox::pausePage()
{
    m_paused = true;
    // a change under way goes on to show its picture at the top; a scroll stops where it stands
    if (m_box && m_scrollCall == 0 && !m_returning)
        Tweener::killTweensOf(m_box);
}

void PageBox::onPress()
{
    if (!m_box)
        return;
    if (m_mouse)
        m_mouse->gotoAndPlay(2);
    // For a page 1200.5 high, top is -800 and the drag covers y from -800 to 0, with x fixed by
    // the zero width. Letting go does not resume the scroll ended here; playPage or the next
    // setPage starts one.
    const double h = m_box->height();
    const double top = kBottom - h;
    m_box->startDrag(QRectF(m_box->x(), top, 0, std::abs(top)));
    m_box->setAlpha(1);
    Tweener::killTweensOf(m_box);
}

void PageBox::onRelease()
{
    if (m_mouse)
        m_mouse->gotoAndPlay(5);
    if (m_box)
        m_box->stopDrag();
}

void PageBox::onEnter()
{
    if (!m_view || !m_mouse)
        return;
    m_hovering = true;
    m_view->addChild(m_mouse);
    follow();
    if (engine::display::Stage *stage = m_view->stage()) {
        stage->setSystemPointerVisible(false);
        // Dropping the former listener first keeps a single one if the view is entered twice
        // without a leave.
        delete m_following.data();
        m_following = new QObject(this);
        stage->root(stage->layerOf(m_view))
            ->addEventListener(MouseEvent::MouseMove, m_following, [this](Event &) { follow(); });
    }
}

void PageBox::onLeave()
{
    delete m_following.data();
    // destory calls this without a hover too, and the system pointer is then left as it is.
    if (m_hovering && m_view && m_view->stage())
        m_view->stage()->setSystemPointerVisible(true);
    m_hovering = false;
    takeCursorOff();
}

void PageBox::follow()
{
    if (!m_hovering || !m_view || !m_mouse || !m_view->stage())
        return;
    const QPointF at = m_view->globalToLocal(m_view->stage()->pointerPosition());
    m_mouse->setPosition(at.x(), at.y());
}

void PageBox::destory()
{
    if (m_box) {
        Tweener::killTweensOf(m_box);
        m_box->stopDrag();
    }
    if (m_scrollCall)
        juggler()->cancel(m_scrollCall);
    m_scrollCall = 0;
    delete m_listening.data();
    // The roll-out listener is gone by now, so the leave is run by hand; a view closed under the
    // pointer would otherwise keep the system pointer hidden.
    onLeave();
}

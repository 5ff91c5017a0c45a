/*
 * Shows one picture over the whole stage and lets touches, zoom events and two buttons move, scale
 * and turn it. The transforms act on the box, while the picture inside stays centred on the box's
 * origin. showOn lays out the background first, because fit measures the picture against it;
 * setSource and rotate both end in fit, so they undo a zoom or a drag. destroy works once:
 * m_closed then turns the public actions into no-ops.
 */
#include "overlay/PicturePanel.h"

#include "MEvent/Mode.h"
#include "overlay/Button.h"
#include "overlay/Notice.h"
#include "overlay/OverlayLibrary.h"

#include "engine/display/Event.h"
#include "engine/display/Stage.h"
#include "engine/display/ZoomEvent.h"
#include "engine/movie/MovieLibrary.h"
#include "engine/movie/MovieRuntime.h"

#include <cmath>
#include <numbers>

using engine::display::DisplayObject;
using engine::display::Image;
using engine::display::Sprite;
using engine::display::TouchEvent;
using engine::display::TouchPhase;
using engine::display::ZoomEvent;

PicturePanel::PicturePanel(QObject *parent) : Sprite(parent)
{
    setName(QStringLiteral("picturePanel"));
    auto *art = OverlayLibrary::createSprite(QStringLiteral("PicturePanel"));
    if (!art)
        return;
    m_art = art;
    addChild(art);
    m_bg = art->getChildByName(QStringLiteral("fl_bg"));
    m_box = art->child<Sprite>(QStringLiteral("fl_picBox"));
    DisplayObject *close = art->getChildByName(QStringLiteral("fl_closeBtn"));
    DisplayObject *rotate = art->getChildByName(QStringLiteral("fl_rotateBtn"));
    if (!m_bg || !m_box || !close || !rotate) {
        // isValid() looks at m_box alone, so clearing it marks the whole viewer as unusable.
        m_box.clear();
        return;
    }
    m_close = new Button(close, this);
    m_rotate = new Button(rotate, this);
}

PicturePanel::~PicturePanel()
{
    // Covers a viewer deleted without being closed; after destroy the mode has already been put
    // back.
    if (m_shown && !m_closed)
        if (engine::display::Stage *stage = engine::display::Stage::of(this))
            stage->setGestureMode(m_previousGestureMode);
}

DisplayObject *PicturePanel::closeBtn() const
{
    return m_close ? m_close->assets() : nullptr;
}

DisplayObject *PicturePanel::rotateBtn() const
{
    return m_rotate ? m_rotate->assets() : nullptr;
}

void PicturePanel::showOn(Sprite *stageRoot)
{
    if (!stageRoot || !isValid() || m_closed)
        return;
    stageRoot->addChild(this);
    layout();
    m_shown = true;
    if (engine::display::Stage *stage = engine::display::Stage::of(this)) {
        // Read before the switch, so that closing can restore what the stage had.
        m_previousGestureMode = stage->gestureMode();
        stage->setGestureMode(true);
    }
    m_connections << connect(m_close, &Button::triggered, this, &PicturePanel::destroy)
                  << connect(m_rotate, &Button::triggered, this, &PicturePanel::rotate);
    addEventListener(TouchEvent::Touch, this, [this](engine::display::Event &e) { onTouch(e); });
    addEventListener(ZoomEvent::Zoom, this, [this](engine::display::Event &e) {
        const auto &z = static_cast<const ZoomEvent &>(e);
        zoom(z.scaleX(), z.scaleY());
    });
}

void PicturePanel::layout()
{
    const engine::display::Stage *stage = engine::display::Stage::of(this);
    if (!stage)
        return;
    const double w = stage->width(), h = stage->height();
    const double s = h / Notice::DESIGN_HEIGHT;
    m_bg->setPosition(0, 0);
    m_bg->setWidth(w);
    m_bg->setHeight(h);
    // Scaled before its width is read below, so that the button's right edge is placed by its
    // drawn size.
    closeBtn()->setScale(s);
    m_close->setX(w - closeBtn()->width());
    m_close->setY(0);
    rotateBtn()->setScale(s);
    m_rotate->setX(w * 0.5);
    m_rotate->setY(h - rotateBtn()->height() * 0.5);
    m_box->setPosition(w / 2, h / 2);
}

void PicturePanel::setSource(const QImage &bitmap)
{
    if (!isValid() || m_closed)
        return;
    // The box keeps the turn and zoom of the picture before, so both are reset for the new one.
    m_box->setScale(1);
    m_box->setRotation(0);
    if (m_picture)
        m_picture->removeFromParent(true);
    m_picture = new Image(engine::display::Texture::fromImage(bitmap));
    m_picture->setName(QStringLiteral("picture"));
    m_picture->setOwnsTexture(true);
    m_picture->setSmoothing(true);
    // A picture of 400 by 300 goes to -200, -150, which puts its middle on the box's origin.
    m_picture->setPosition(-m_picture->width() / 2, -m_picture->height() / 2);
    m_box->addChild(m_picture);
    fit();
}

// Taller than the background: as high as it; then still wider: as wide as it. The proportions stay,
// and a smaller picture keeps its own size.
void PicturePanel::fit()
{
    if (!m_picture || !m_bg)
        return;
    const double w = m_bg->width(), h = m_bg->height();
    double s = 1;
    // The scale goes back to 1 before measuring, or the old zoom would count in the size. The
    // bounds are taken in the parent's space and so include the turn: on a background of 800 by
    // 480, a picture of 600 by 400 fits at 1, but turned it measures 400 by 600 and gets 480 / 600
    // = 0.8.
    m_box->setScale(1);
    const QSizeF turned = m_box->bounds(m_box->parentSprite()).size();
    if (turned.height() > h)
        s = h / turned.height();
    // Checks the width left after the height step. On 800 by 480, a picture of 2000 by 600 first
    // gets 0.8, is still 1600 wide, and ends at 800 / 2000 = 0.4.
    if (turned.width() * s > w)
        s = w / turned.width();
    m_box->setScale(s);
    m_box->setPosition(w / 2, h / 2);
}

void PicturePanel::rotate()
{
    // Angles are in radians, and the remainder keeps them between -pi and pi: turns from 0 give
    // pi/2, pi, -pi/2 and 0 again, so the value doesn't grow with each press.
    if (!m_picture || m_closed)
        return;
    // A quarter turn clockwise; a zoom is lost by turning.
    m_box->setRotation(std::remainder(m_box->rotation() + std::numbers::pi / 2, 2 * std::numbers::pi));
    fit();
}

// The larger factor takes the box, both ways; there are no limits.
void PicturePanel::zoom(double scaleX, double scaleY)
{
    // Written as "not greater than 0" so that NaN is refused along with zero and negative factors.
    if (!m_picture || m_closed || !(scaleX > 0) || !(scaleY > 0))
        return;
    if (scaleX > scaleY) {
        m_box->setScaleX(m_box->scaleX() * scaleX);
        // Reads back the scale just set, so both axes end equal: from 0.5, factors 1.2 and 1.1
        // give 0.6 both ways.
        m_box->setScaleY(m_box->scaleX());
    } else {
        m_box->setScaleY(m_box->scaleY() * scaleY);
        m_box->setScaleX(m_box->scaleY());
    }
}

void PicturePanel::onTouch(engine::display::Event &event)
{
    const auto &touch = static_cast<const TouchEvent &>(event);
    const QPointF at = touch.location(m_box->parentSprite());
    switch (touch.phase()) {
    case TouchPhase::Began:
        if (m_picture && m_box->contains(event.target())) {
            m_dragging = true;
            // Keeps the grabbed point under the pointer: a press at 300, 200 on a box at 400, 240
            // stores -100, -40, and a move to 310, 200 puts the box at 410, 240.
            m_dragOffset = at - QPointF(m_box->x(), m_box->y());
        }
        break;
    case TouchPhase::Moved:
        if (!m_dragging)
            break;
        // Leaving the box ends the drag.
        if (!m_box->bounds(nullptr).contains(touch.stagePos())) {
            m_dragging = false;
            break;
        }
        m_box->setPosition(at.x() - m_dragOffset.x(), at.y() - m_dragOffset.y());
        break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        m_dragging = false;
        break;
    }
}

void PicturePanel::destroy()
{
    if (m_closed)
        return;
    // Set before the event goes out, so a listener that calls destroy again returns at once.
    m_closed = true;
    // Those who listen hear it while the viewer is still whole.
    {
        // A listener may delete the viewer while it handles the event; the QPointer shows that,
        // and no member is touched afterwards.
        QPointer<PicturePanel> self(this);
        dispatchEventWith(Mode::CLOSE);
        if (!self)
            return;
    }
    // Has to happen before the viewer leaves its parent, since the stage is found through it.
    if (m_shown)
        if (engine::display::Stage *stage = engine::display::Stage::of(this))
            stage->setGestureMode(m_previousGestureMode);
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    removeEventListeners();
    for (Button *b : {m_close, m_rotate})
        if (b)
            b->destroy();
    if (m_picture)
        m_picture->removeFromParent(true);
    m_picture.clear();
    if (m_art)
        m_art->removeFromParent(true);
    m_art.clear();
    // Comes last because it disposes of the viewer itself.
    removeFromParent(true);
}

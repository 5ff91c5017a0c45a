/*
 * Shows the live camera picture, freezes it on the shutter and hands the frozen picture, or
 * nothing, to whoever listens for the panel's event. Control runs from showOn through layout and
 * startCamera to startCapture, after which camera frames arrive in showFrame. cut swaps the live
 * view in the holder for a still, again swaps it back, and send and close both end in raise.
 * m_view and m_picture also tell the methods which phase the panel is in. destroy ends it all and
 * may be called more than once.
 */
#include "overlay/VideoPanel.h"

#include "Global.h"
#include "MEvent/ObjEvent.h"
#include "overlay/Button.h"
#include "overlay/Notice.h"
#include "overlay/OverlayLibrary.h"

#include "engine/device/Device.h"
#include "engine/device/Lifecycle.h"
#include "engine/display/Quad.h"
#include "engine/display/Renderer.h"
#include "engine/display/Stage.h"
#include "engine/media/Camera.h"
#include "engine/media/MediaDevices.h"
#include "engine/movie/MovieLibrary.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/services/Services.h"

#include <QPainter>

using engine::display::DisplayObject;
using engine::display::Image;
using engine::display::Sprite;
using engine::media::Permission;
using engine::services::Services;

VideoPanel::VideoPanel(QObject *parent) : Sprite(parent)
{
    setName(QStringLiteral("videoPanel"));
    auto *art = OverlayLibrary::createSprite(QStringLiteral("VideoPanel"));
    if (!art)
        return;
    m_art = art;
    addChild(art);
    m_bg = art->getChildByName(QStringLiteral("fl_bg"));
    m_bar = art->getChildByName(QStringLiteral("fl_bar"));
    auto *bar = qobject_cast<Sprite *>(m_bar.data());
    m_barbg = bar ? bar->getChildByName(QStringLiteral("fl_barbg")) : nullptr;
    m_holder = art->child<Sprite>(QStringLiteral("fl_videoHolder"));
    DisplayObject *cut = art->getChildByName(QStringLiteral("fl_cutBtn"));
    DisplayObject *close = art->getChildByName(QStringLiteral("fl_closeBtn"));
    DisplayObject *send = bar ? bar->getChildByName(QStringLiteral("fl_sendBtn")) : nullptr;
    DisplayObject *again = bar ? bar->getChildByName(QStringLiteral("fl_againBtn")) : nullptr;
    // One missing part makes the whole panel invalid, and clearing m_bg is what records that for
    // isValid(). m_bar needs no test of its own, since m_barbg, send and again are looked up
    // inside it. The buttons and m_camera stay null, which the accessors and destroy allow for.
    if (!m_bg || !m_barbg || !m_holder || !cut || !close || !send || !again) {
        m_bg.clear();
        return;
    }
    m_cut = new Button(cut, this);
    m_close = new Button(close, this);
    m_send = new Button(send, this);
    m_again = new Button(again, this);
    m_camera = &Services::mediaDevices().camera();
}

VideoPanel::~VideoPanel()
{
    destroy();
}

DisplayObject *VideoPanel::cutBtn() const
{
    return m_cut ? m_cut->assets() : nullptr;
}

DisplayObject *VideoPanel::closeBtn() const
{
    return m_close ? m_close->assets() : nullptr;
}

DisplayObject *VideoPanel::sendBtn() const
{
    return m_send ? m_send->assets() : nullptr;
}

DisplayObject *VideoPanel::againBtn() const
{
    return m_again ? m_again->assets() : nullptr;
}

void VideoPanel::showOn(Sprite *stageRoot)
{
    if (!stageRoot || !isValid() || m_destroyed)
        return;
    stageRoot->addChild(this);
    layout();
    // The connections are kept so that destroy can cut them. Going to the background takes the
    // same path as the close button.
    m_connections << connect(m_cut, &Button::triggered, this, &VideoPanel::cut)
                  << connect(m_again, &Button::triggered, this, &VideoPanel::again)
                  << connect(m_send, &Button::triggered, this, &VideoPanel::send)
                  << connect(m_close, &Button::triggered, this, &VideoPanel::close)
                  << connect(Services::device().lifecycle(), &engine::device::Lifecycle::deactivated, this,
                             &VideoPanel::close);
    startCamera();
}

// The background covers the stage; the buttons keep the overlay's design size, scaled with the
// stage's height as the notice box is.
void VideoPanel::layout()
{
    const engine::display::Stage *stage = engine::display::Stage::of(this);
    if (!stage)
        return;
    const double w = stage->width(), h = stage->height();
    const double s = h / Notice::DESIGN_HEIGHT;
    m_bg->setPosition(0, 0);
    m_bg->setWidth(w);
    m_bg->setHeight(h);
    DisplayObject *close = closeBtn();
    close->setScale(s);
    m_close->setX(w - close->width());
    m_close->setY(0);
    DisplayObject *cut = cutBtn();
    cut->setScale(s);
    m_cut->setX(w * 0.5);
    m_cut->setY(h - cut->height() * 0.5);
    m_bar->setScale(s);
    m_bar->setPosition(0, h - m_bar->height());
    // The bar is already scaled by s, so its background is sized in the bar's own units: on a
    // stage 1200 wide with s = 1.5 it gets 800, which shows as 1200. The send button is then
    // placed from that width.
    m_barbg->setWidth(w / s);
    m_send->setX(m_barbg->width() - sendBtn()->width() - 20);
    m_bar->setVisible(false);
}

void VideoPanel::startCamera()
{
    if (!m_bg || m_destroyed)
        return;
    // With a background of 1000 by 600 the view is 700 by 420, and the holder stands at (150, 90),
    // which centres it.
    const double w = m_bg->width() * VIEW_PART, h = m_bg->height() * VIEW_PART;
    m_view = new Sprite;
    m_view->setName(QStringLiteral("videoView"));
    // The backdrop gives the view its size before any frame has arrived; startCapture and
    // showFrame measure the view's bounds and rely on it.
    auto *backdrop = new engine::display::Quad(w, h, QColor(0x26, 0x1a, 0x10));
    backdrop->setName(QStringLiteral("backdrop"));
    m_view->addChild(backdrop);
    m_holder->addChild(m_view);
    m_holder->setPosition((m_bg->width() - w) / 2, (m_bg->height() - h) / 2);
    // No camera on the device: the panel stays open without a picture.
    if (!m_camera || !m_camera->isAvailable())
        return;
    if (m_camera->permission() == Permission::Granted) {
        startCapture();
        return;
    }
    // A request can still be open here, after cut and again with the permission unanswered. Its
    // handler will start the capture in the new view.
    if (m_waitingForPermission)
        return;
    m_waitingForPermission = true;
    m_connections << connect(m_camera, &engine::media::Camera::permissionChanged, this, [this](Permission p) {
        // The handler stays connected after its answer, and after a refusal again connects a
        // further one. The first to run clears the flag and the rest return here, so one answer
        // gives one start or one notice.
        if (!m_waitingForPermission)
            return;
        m_waitingForPermission = false;
        if (p == Permission::Granted)
            startCapture();
        else
            Global::showNotice(CAMERA_REFUSED);
    });
    m_camera->requestPermission();
}

void VideoPanel::startCapture()
{
    if (!m_view || m_destroyed)
        return;
    m_connections << connect(m_camera, &engine::media::Camera::frame, this, &VideoPanel::showFrame);
    const QSizeF size = m_view->bounds(m_view).size();
    m_camera->start(QSize(int(size.width()), int(size.height())), FRAME_RATE);
}

// The camera's picture fills the view, its proportions kept.
void VideoPanel::showFrame(const QImage &frame)
{
    if (!m_view || frame.isNull())
        return;
    const QSizeF box = m_view->bounds(m_view).size();
    if (!m_frame) {
        m_frame = new Image;
        m_frame->setName(QStringLiteral("frame"));
        m_frame->setOwnsTexture(true);
        m_frame->setSmoothing(true);
        m_view->addChild(m_frame);
    }
    if (m_frame->texture())
        m_frame->texture()->dispose();
    m_frame->setTexture(engine::display::Texture::fromImage(frame));
    m_frame->readjustSize();
    // The smaller ratio lets the whole picture fit: a 1280 by 720 frame in a 700 by 420 box is
    // drawn 700 wide and about 394 high, with about 13 units free above and below.
    const double s = std::min(box.width() / frame.width(), box.height() / frame.height());
    m_frame->setScale(s);
    m_frame->setPosition((box.width() - frame.width() * s) / 2, (box.height() - frame.height() * s) / 2);
}

void VideoPanel::stopCamera()
{
    if (m_camera) {
        // again connects showFrame afresh through startCapture, so without this each round would
        // add another call per frame.
        disconnect(m_camera, &engine::media::Camera::frame, this, &VideoPanel::showFrame);
        m_camera->stop();
    }
}

// Two pixels narrower than the holder, as the panel has always taken it.
void VideoPanel::cut()
{
    if (!m_holder || !m_view || m_destroyed)
        return;
    const QRectF area = m_holder->bounds(m_holder);
    // At least one pixel each way, as a QImage without size is null and cannot be painted on.
    const int w = std::max(1, int(area.width()) - 2), h = std::max(1, int(area.height()));
    QImage shot(w, h, QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::transparent);
    {
        // The painter has a block of its own so that it has finished with the shot before the
        // image is shared with m_captured. The translation moves the top left corner of the
        // holder's bounds to the image's origin.
        QPainter painter(&shot);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        engine::display::Renderer::draw(m_holder, &painter, QTransform::fromTranslate(-area.x(), -area.y()));
    }
    // This has to follow the drawing, because the live view removed below is what was drawn.
    stopCamera();
    m_view->removeFromParent(true);
    m_view.clear();
    m_frame.clear();
    m_captured = shot;
    m_picture = new Image(engine::display::Texture::fromImage(m_captured));
    m_picture->setName(QStringLiteral("picture"));
    m_picture->setOwnsTexture(true);
    m_picture->setSmoothing(true);
    m_holder->addChild(m_picture);
    m_bar->setVisible(true);
    if (m_art)
        m_art->setChildIndex(m_bar, m_art->numChildren() - 1);
    m_cut->setVisible(false);
}

void VideoPanel::again()
{
    if (m_destroyed || !m_picture)
        return;
    m_picture->removeFromParent(true);
    m_picture.clear();
    m_captured = QImage();
    m_bar->setVisible(false);
    m_cut->setVisible(true);
    startCamera();
}

void VideoPanel::send()
{
    if (!m_captured.isNull())
        raise(m_captured);
}

void VideoPanel::close()
{
    raise(QImage());
}

void VideoPanel::raise(const QImage &picture)
{
    if (m_destroyed)
        return;
    // A null picture, as close passes, becomes an empty QVariant. A listener may destroy the panel
    // in answer, so nothing is done after the dispatch.
    ObjEvent e(SENDPHOTO, picture.isNull() ? QVariant() : QVariant(picture));
    dispatchEvent(e);
}

void VideoPanel::destroy()
{
    if (m_destroyed)
        return;
    // Set first, so that raise and the other methods that test it do nothing from here on. The
    // connections go before the camera is stopped, so a signal from the stop no longer reaches the
    // panel.
    m_destroyed = true;
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    stopCamera();
    m_camera = nullptr;
    for (Button *b : {m_cut, m_close, m_send, m_again})
        if (b)
            b->destroy();
    if (m_holder)
        m_holder->removeChildren(true);
    m_view.clear();
    m_frame.clear();
    m_picture.clear();
    m_captured = QImage();
    if (m_art)
        m_art->removeFromParent(true);
    m_art.clear();
}

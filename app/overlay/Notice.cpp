/*
 * Runs the message box through its showings. The constructor finds the named parts in the art and
 * moves the text into a holder clipped by the mask; if a part is missing, m_txt stays null and the
 * showing and text methods do nothing. showOn puts the box on the stage, lays it out, starts the
 * drop and connects the listeners. A button press goes through close, which takes the box down and
 * then runs the hub's handlers. Callers must therefore set the handlers and isHideClose before
 * showOn, which reads both to decide on the close button.
 */
#include "overlay/Notice.h"

#include "Global.h"
#include "overlay/Button.h"
#include "overlay/OverlayLibrary.h"

#include "engine/anim/Tween.h"
#include "engine/display/Event.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/movie/MovieLibrary.h"
#include "engine/movie/MovieRuntime.h"

#include <algorithm>

using engine::anim::Ease;
using engine::anim::Tweener;
using engine::display::DisplayObject;
using engine::display::Sprite;
using engine::display::TextField;
using engine::display::TouchEvent;
using engine::display::TouchPhase;

Notice::Notice(QObject *parent) : Sprite(parent), m_keeper(parent)
{
    setName(QStringLiteral("notice"));
    auto *art = OverlayLibrary::createSprite(QStringLiteral("Notice"));
    if (!art) {
        delete art;
        return;
    }
    m_art = art;
    addChild(art);
    m_mask = art->getChildByName(QStringLiteral("fl_txtMask"));
    m_txt = art->child<TextField>(QStringLiteral("fl_txt"));
    DisplayObject *sure = art->getChildByName(QStringLiteral("fl_sureBtn"));
    DisplayObject *close = art->getChildByName(QStringLiteral("fl_closeBtn"));
    if (!m_mask || !m_txt || !sure || !close) {
        // Clearing m_txt is what makes isValid() false, so a box with incomplete art never reaches
        // the stage through showOn.
        m_txt.clear();
        return;
    }

    // The text grows downwards around its lines, as wide as the mask, and takes no touches: a press
    // on it is a press on its holder, which drags it.
    m_txt->setAutoSize(engine::display::TextAutoSize::Vertical);
    m_txt->setWordWrap(true);
    m_txt->setMultiline(true);
    m_txt->setHAlign(Qt::AlignHCenter);
    m_txt->setWidth(m_mask->width());
    m_txt->setMouseEnabled(false);

    m_holder = new Sprite;
    m_holder->setName(QStringLiteral("txtHolder"));
    // The holder goes in at the text's index while the text is still a child of the art, so it
    // takes over the text's depth. From here on the holder carries the position and the text stays
    // at 0, 0 inside it.
    art->addChildAt(m_holder, art->getChildIndex(m_txt));
    m_holder->setPosition(m_mask->x(), m_mask->y());
    m_holder->addChild(m_txt);
    m_txt->setPosition(0, 0);
    m_holder->setMouseChildren(false);
    m_holder->setMask(m_mask);

    m_sure = new Button(sure, this);
    m_close = new Button(close, this);
    placeText();
}

Notice::~Notice()
{
    stopListening();
}

void Notice::setFontName(const QString &fontName)
{
    if (!m_txt)
        return;
    m_txt->setFontName(fontName);
    placeText();
}

void Notice::setText(const QString &text)
{
    if (!m_txt)
        return;
    m_txt->setText(text);
    placeText();
}

QString Notice::text() const
{
    return m_txt ? m_txt->text() : QString();
}

bool Notice::isDraggable() const
{
    return m_txt && m_mask && m_txt->height() > m_mask->height();
}

// A text that fits the mask is centred in it; a longer one starts at the mask's top.
void Notice::placeText()
{
    // With a mask at y 100 that is 80 high, a text 30 high puts the holder at 100 + (80 - 30) / 2
    // = 125, while one 200 high puts it at 100. Runs after each change of text or font, since both
    // can change the height.
    if (!isValid())
        return;
    m_holder->setX(m_mask->x());
    const double maskHeight = m_mask->height(), holderHeight = m_txt->height();
    m_holder->setY(holderHeight > maskHeight ? m_mask->y() : m_mask->y() + (maskHeight - holderHeight) / 2);
}

void Notice::showOn(Sprite *stageRoot)
{
    if (!stageRoot || !isValid())
        return;
    // The order matters: layout needs the stage that addChild gives, and the tween needs the final
    // y that layout sets, because it ends there.
    stageRoot->addChild(this);
    layout();
    Tweener::from(this, DROP_SECONDS, {{"y", QStringLiteral("-%1").arg(DROP_FROM)}}, {Ease::ElasticOut});
    listen();
    m_close->setVisible(closeButtonShows(isHideClose));
}

void Notice::layout()
{
    const engine::display::Stage *stage = engine::display::Stage::of(this);
    if (!stage)
        return;
    const QSizeF size = stage->size();
    const double scale = size.height() / DESIGN_HEIGHT;
    setScale(scale);
    const QRectF box = boxRect();
    // The box's own origin need not be its top left corner, so its scaled offset is taken off. On
    // a stage of 1280 by 960 the scale is 2; a box from x -10 that is 300 wide gets x = (1280 -
    // 600) / 2 + 20 = 360, and its left edge is drawn at 340.
    setPosition((size.width() - box.width() * scale) / 2 - box.x() * scale,
                (size.height() - box.height() * scale) / 2 - box.y() * scale);
}

// The box as drawn: a long text reaches below the mask, but only what the mask shows counts.
QRectF Notice::boxRect() const
{
    QRectF box;
    const auto *art = qobject_cast<const Sprite *>(m_art.data());
    if (!art)
        return box;
    for (const DisplayObject *child : art->children())
        if (child != m_holder)
            box |= child->bounds(this);
    return box;
}

bool Notice::closeButtonShows(bool isHideClose)
{
    return bool(Global::noticeHandlers().sureNoticeHandler) && !isHideClose;
}

void Notice::runHandlers(bool sure)
{
    // A copy: a handler may set handlers for a box of its own, which are cleared below all the same.
    const NoticeHandlers h = Global::noticeHandlers();
    // A sure press with no sure handler set falls through to the close handler, so a caller that
    // sets only the latter hears of either button.
    if (sure && h.sureNoticeHandler)
        h.sureNoticeHandler(h.sureNoticeParams);
    else if (h.closeNoticeHandler)
        h.closeNoticeHandler();
    Global::noticeHandlers().clear();
}

void Notice::listen()
{
    // Keeps a second showOn of a box that is already up from connecting everything twice, which
    // would run each handler twice for one press.
    if (m_listening)
        return;
    m_listening = true;
    m_buttonConnections << connect(m_sure, &Button::triggered, this, [this] { close(true); })
                        << connect(m_close, &Button::triggered, this, [this] { close(false); });
    // A drag is shared by two listeners: the holder's starts it, so only a press on the text
    // counts, and the box's follows it, so it goes on when the pointer slides off the text.
    m_holderListener = m_holder->addEventListener(TouchEvent::Touch, this,
                                                  [this](engine::display::Event &e) { onHolderTouch(e); });
    m_boxListener =
        addEventListener(TouchEvent::Touch, this, [this](engine::display::Event &e) { onBoxTouch(e); });
}

void Notice::stopListening()
{
    m_listening = false;
    m_dragging = false;
    for (const QMetaObject::Connection &c : std::as_const(m_buttonConnections))
        disconnect(c);
    m_buttonConnections.clear();
    if (m_holder && m_holderListener)
        m_holder->removeEventListener(TouchEvent::Touch, m_holderListener);
    if (m_boxListener)
        removeEventListener(TouchEvent::Touch, m_boxListener);
    m_holderListener = m_boxListener = 0;
}

void Notice::dismiss()
{
    stopListening();
    dispatchEventWith(CLOSE_NOTICE);
    // Off the stage, the box stays with whoever keeps it.
    removeFromParent();
    // The keeper is the constructor's parent; as a QPointer it reads null if that object has gone.
    setParent(m_keeper);
}

void Notice::close(bool sure)
{
    // Dismissing first leaves m_listening false, so a handler that shows the box again gets its
    // listeners connected instead of being stopped by the guard in listen.
    dismiss();
    runHandlers(sure);
}

void Notice::onHolderTouch(engine::display::Event &event)
{
    const auto &touch = static_cast<const TouchEvent &>(event);
    if (touch.phase() != TouchPhase::Began || !isDraggable())
        return;
    m_dragging = true;
    // Measured in the art's space, where the holder's y lives too, so the text keeps up with the
    // pointer at whatever scale the box has.
    m_dragStartY = touch.location(m_art).y();
    m_dragStartHolderY = m_holder->y();
}

void Notice::onBoxTouch(engine::display::Event &event)
{
    const auto &touch = static_cast<const TouchEvent &>(event);
    if (!m_dragging || touch.phase() == TouchPhase::Began)
        return;
    // A release, or the pointer leaving the box, ends the drag.
    if (touch.phase() != TouchPhase::Moved || !bounds(nullptr).contains(touch.stagePos())) {
        m_dragging = false;
        return;
    }
    // The holder's y when the text's last line meets the mask's bottom: for a mask at 100 that is
    // 80 high and a text 200 high, 100 - (200 - 80) = -20, so the drag runs from -20 to 100.
    const double lowest = m_mask->y() - (m_txt->height() - m_mask->height());
    const double y = m_dragStartHolderY + touch.location(m_art).y() - m_dragStartY;
    m_holder->setY(std::clamp(y, lowest, m_mask->y()));
}

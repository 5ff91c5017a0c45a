/*
 * Drives one true/false toggle: _bool is the state the next click flips, m_answer is the text
 * reported, and two marks show the result. Clicks and restored answers both go through setTOF(),
 * which stores the state before it starts the tweens, so value() is right while the marks are
 * still moving.
 */
#include "overlay/topic/TFNGItem.h"

#include "overlay/OverlayLibrary.h"

#include "engine/anim/Tween.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/TextField.h"
#include "engine/movie/Timeline.h"

namespace overlay::topic {

using namespace engine::display;
using engine::anim::Ease;
using engine::anim::Tweener;
using engine::anim::TweenOptions;

TFNGItem::TFNGItem(QObject *parent) : Sprite(parent)
{
    m_skin = OverlayLibrary::createSkin(QStringLiteral("TFNGItem"));
    m_skin->stop();
    addChild(m_skin);
    m_idTxt = m_skin->child<TextField>(QStringLiteral("idTxt"));
    if (!m_idTxt) {
        m_idTxt = new TextField(30, 26);
        m_skin->addChild(m_idTxt);
    }
    m_right = m_skin->getChildByName(QStringLiteral("right"));
    m_wrong = m_skin->getChildByName(QStringLiteral("wrong"));
    for (DisplayObject **mark : {&m_right, &m_wrong}) {
        if (!*mark) {
            *mark = new Sprite;
            m_skin->addChild(*mark);
        }
        if (auto *clip = qobject_cast<engine::movie::Timeline *>(*mark))
            clip->stop();
        (*mark)->setVisible(false);
    }
    // The whole item is one click target, whichever part is hit.
    setMouseChildren(false);
    setHandCursor(true);
    addEventListener(MouseEvent::Click, this, [this](Event &) {
        if (!_disabled)
            setTOF(!_bool);
    });
}

TFNGItem::~TFNGItem() = default;

QString TFNGItem::value() const
{
    // m_answer is empty until setTOF() first runs, which tells an unanswered statement from one
    // answered false.
    return m_answer.isEmpty() ? UNANSWERED : m_answer;
}

void TFNGItem::setTOF(bool value)
{
    _bool = value;
    m_answer = value ? TRUE_TEXT : FALSE_TEXT;
    showMark(value ? m_right : m_wrong);
    hideMark(value ? m_wrong : m_right);
}

void TFNGItem::showMark(DisplayObject *mark)
{
    mark->setVisible(true);
    // The start state is set anew on each call, so answering the same way twice replays the
    // entrance.
    mark->setAlpha(0);
    mark->setScale(MARK_SCALE);
    TweenOptions o;
    o.ease = Ease::ElasticOut;
    Tweener::to(mark, SHOW_SECONDS, {{"alpha", 1.0}, {"scaleX", 1.0}, {"scaleY", 1.0}}, o);
}

void TFNGItem::hideMark(DisplayObject *mark)
{
    // On a first answer the opposite mark is already hidden and needs no fade.
    if (!mark->visible())
        return;
    TweenOptions o;
    // The mark stays visible through the fade and is hidden when the tween completes.
    o.onComplete = [mark] { mark->setVisible(false); };
    Tweener::to(mark, HIDE_SECONDS, {{"alpha", 0.0}, {"scaleX", MARK_SCALE}, {"scaleY", MARK_SCALE}}, o);
}

void TFNGItem::setId(const QString &id)
{
    // "3" shows as "3."; an empty id shows nothing rather than a lone dot.
    m_idTxt->setText(id.isEmpty() ? QString() : id + QLatin1Char('.'));
}

void TFNGItem::setDisabled(bool disabled)
{
    _disabled = disabled;
    // Locking stops clicks but not setTOF(), so code can still set an answer.
    setMouseEnabled(!disabled);
    setHandCursor(!disabled);
}

void TFNGItem::destory()
{
    removeEventListeners(MouseEvent::Click);
    removeFromParent(true);
}

} // namespace overlay::topic

/*
 * Holds one true/false answer and flips it on touch. Touches and restored values both go through
 * setTOF, which keeps the flag, the answer text and the two marks in step. An empty m_answer means
 * that nothing was answered yet, whatever m_bool says.
 */
#include "display/topic/TFNGItem.h"

#include "Global.h"
#include "display/topic/ItemSkin.h"

#include "engine/display/Event.h"
#include "engine/display/TextField.h"

namespace topic {

using namespace engine::display;

TFNGItem::TFNGItem(QObject *parent) : Sprite(parent)
{
    m_spr = ItemSkin::build(QStringLiteral("spr_TFNGItem"));
    addChild(m_spr);
    m_right = ItemSkin::part(m_spr, QStringLiteral("right"));
    m_wrong = ItemSkin::part(m_spr, QStringLiteral("wrong"));
    m_idTxt = ItemSkin::text(m_spr, QStringLiteral("idTxt"));
    m_idTxt->setFontName(Global::fontName);
    m_right->setVisible(false);
    m_wrong->setVisible(false);
    setMouseChildren(false);
    addEventListener(TouchEvent::Touch, this, [this](Event &event) {
        auto *touch = dynamic_cast<TouchEvent *>(&event);
        // The lock is checked here and not in setTOF, so a locked toggle can still be filled in by
        // code.
        if (touch && touch->phase() == TouchPhase::Ended && !m_disabled)
            setTOF(!m_bool);
    });
}

TFNGItem::~TFNGItem() = default;

QString TFNGItem::value() const
{
    return m_answer.isEmpty() ? UNANSWERED : m_answer;
}

void TFNGItem::setTOF(bool value)
{
    m_bool = value;
    m_answer = value ? TRUE_TEXT : FALSE_TEXT;
    m_right->setVisible(value);
    m_wrong->setVisible(!value);
}

void TFNGItem::setId(const QString &text)
{
    m_idTxt->setText(text);
}

void TFNGItem::setDisabled(bool disabled)
{
    m_disabled = disabled;
}

void TFNGItem::destroy()
{
    // The listeners go first, so that no touch reaches a toggle on its way out.
    removeEventListeners();
    removeFromParent(true);
}

} // namespace topic

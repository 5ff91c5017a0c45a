/*
 * Shows one option and turns touches into picks. The visibility of the mark is the only pick
 * state, read by selected() and written by setSelected(), while the update event comes from the
 * touch handler alone, so picks set by code stay silent.
 */
#include "display/topic/ChoiceItem.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "display/topic/ItemSkin.h"

#include "engine/display/Event.h"
#include "engine/display/TextField.h"

namespace topic {

using namespace engine::display;

ChoiceItem::ChoiceItem(QObject *parent) : Sprite(parent)
{
    m_spr = ItemSkin::build(QStringLiteral("spr_choiceItem"));
    addChild(m_spr);
    m_radioBtn = ItemSkin::part(m_spr, QStringLiteral("radioBtn"));
    m_rightIcon = ItemSkin::part(m_spr, QStringLiteral("radio"));
    m_txt = ItemSkin::text(m_spr, QStringLiteral("label"));
    // A hidden mark means not picked, so a new option starts unpicked.
    m_rightIcon->setVisible(false);
    m_rightIcon->setTouchable(false);
    m_txt->setText(QString());
    m_txt->setFontName(Global::fontName);
    m_txt->setColor(QColor(0, 0, 0));
    m_txt->setMultiline(false);
    m_txt->setVAlign(Qt::AlignVCenter);
    m_txt->setAutoSize(TextAutoSize::Horizontal);
    // The option is one touch target, its label included.
    setMouseChildren(false);
    addEventListener(TouchEvent::Touch, this, [this](Event &event) {
        auto *touch = dynamic_cast<TouchEvent *>(&event);
        if (!touch || touch->phase() != TouchPhase::Ended || m_disabled)
            return;
        // The pick changes before the event goes out, because the listener reads selected() to
        // decide whether to clear the row.
        setSelected(!selected());
        dispatchEventWith(Mode::UPDATE);
    });
}

ChoiceItem::~ChoiceItem() = default;

QString ChoiceItem::label() const
{
    return m_txt->text();
}

void ChoiceItem::setLabel(const QString &text)
{
    // Back to a single line first, so that the width tested below is that of the unwrapped text.
    m_txt->setMultiline(false);
    m_txt->setAutoSize(TextAutoSize::Horizontal);
    m_txt->setText(text);
    if (m_txt->width() > LABEL_WRAP) {
        const double height = m_txt->boxHeight();
        m_txt->setMultiline(true);
        m_txt->setWordWrap(true);
        m_txt->setAutoSize(TextAutoSize::Vertical);
        m_txt->setSize(LABEL_WRAP, height);
    }
}

bool ChoiceItem::selected() const
{
    return m_rightIcon->visible();
}

void ChoiceItem::setSelected(bool selected)
{
    m_rightIcon->setVisible(selected);
}

void ChoiceItem::move(double x, double y)
{
    setPosition(x, y);
}

// Blocks touches only; setSelected() still works on a locked option, so a kept answer can be shown
// before or after locking.
void ChoiceItem::setDisabled(bool disabled)
{
    m_disabled = disabled;
}

void ChoiceItem::destory()
{
    removeEventListeners();
    removeFromParent(true);
}

} // namespace topic

/*
 * Wraps one library skin into a clickable option whose picked state is held in the visibility of
 * its mark. The constructor looks up the skin's parts or puts plain ones in their place, so the
 * other methods use them without null checks. A click flips the mark and then dispatches the
 * update event, while setSelected() is silent, so an owner can change a pick without setting off
 * its own listener.
 */
#include "overlay/topic/ChoiceItem.h"

#include "MEvent/Mode.h"
#include "overlay/OverlayLibrary.h"

#include "engine/display/MouseEvent.h"
#include "engine/display/TextField.h"
#include "engine/movie/Timeline.h"

namespace overlay::topic {

using namespace engine::display;

ChoiceItem::ChoiceItem(QObject *parent) : Sprite(parent)
{
    m_skin = OverlayLibrary::createSkin(QStringLiteral("ChoiceItem"));
    m_skin->stop();
    addChild(m_skin);
    m_btn = m_skin->getChildByName(QStringLiteral("fl_btn"));
    m_label = m_skin->child<TextField>(QStringLiteral("fl_label"));
    m_select = m_skin->getChildByName(QStringLiteral("fl_select"));
    // A damaged library still gives an option that works.
    if (!m_btn) {
        m_btn = new Sprite;
        m_skin->addChild(m_btn);
    }
    if (!m_label) {
        m_label = new TextField(40, 28);
        m_label->setX(40);
        m_skin->addChild(m_label);
    }
    if (!m_select) {
        m_select = new Sprite;
        m_skin->addChild(m_select);
    }
    // The mark may itself be a clip and is then held still; a plain shape has no timeline to stop.
    if (auto *clip = qobject_cast<engine::movie::Timeline *>(m_select))
        clip->stop();
    // Label and mark take no touches, so neither can catch a click meant for the button.
    m_label->setTouchable(false);
    m_label->setHAlign(Qt::AlignLeft);
    m_label->setAutoSize(TextAutoSize::Horizontal);
    m_select->setVisible(false);
    m_select->setTouchable(false);
    // The button is one target, whatever it is drawn from.
    if (auto *btn = qobject_cast<Sprite *>(m_btn))
        btn->setMouseChildren(false);
    m_btn->setHandCursor(true);
    m_btn->addEventListener(MouseEvent::Click, this, [this](Event &) {
        if (m_disabled)
            return;
        // The mark flips before the event goes out, so listeners already read the new state from
        // selected().
        setSelected(!selected());
        dispatchEventWith(Mode::UPDATE);
    });
}

ChoiceItem::~ChoiceItem() = default;

QString ChoiceItem::label() const
{
    return m_label->text();
}

void ChoiceItem::setLabel(const QString &html)
{
    // An earlier long label leaves the field wrapped, so it goes back to one line before the new
    // text is measured. A text 400 wide is then set to 310 and grows in height; one of exactly 310
    // stays on its line.
    m_label->setAutoSize(TextAutoSize::Horizontal);
    m_label->setWordWrap(false);
    m_label->setHtmlText(html);
    if (m_label->width() > LABEL_WRAP) {
        m_label->setMultiline(true);
        m_label->setWordWrap(true);
        m_label->setSize(LABEL_WRAP, m_label->boxHeight());
        m_label->setAutoSize(TextAutoSize::Vertical);
    }
}

bool ChoiceItem::selected() const
{
    return m_select->visible();
}

void ChoiceItem::setSelected(bool selected)
{
    m_select->setVisible(selected);
}

void ChoiceItem::move(double x, double y)
{
    setPosition(x, y);
}

void ChoiceItem::setDisabled(bool disabled)
{
    m_disabled = disabled;
    m_btn->setMouseEnabled(!disabled);
    m_btn->setHandCursor(!disabled);
}

void ChoiceItem::setTextFormat(const TextFormat &format)
{
    // Unset parts are skipped, so a format with just a colour leaves the font and size alone.
    if (!format.font.isEmpty())
        m_label->setFontName(format.font);
    if (format.size > 0)
        m_label->setFontSize(format.size);
    if (format.color.isValid())
        m_label->setColor(format.color);
}

void ChoiceItem::destory()
{
    m_btn->removeEventListeners(MouseEvent::Click);
    removeFromParent(true);
}

} // namespace overlay::topic

/*
 * Assembles a blank from the library skin and keeps its right end and writing line in step with
 * the width of the input. Typing and setText() both go through adaptWidth(), which picks a free or
 * a capped width and then has placeRightEnd() lay out the rest. The cap comes from setMax_width();
 * while it is 0 the input grows without limit.
 */
#include "overlay/topic/CompletionItem.h"

#include "overlay/OverlayLibrary.h"
#include "overlay/SkinInput.h"

#include "engine/display/InputText.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Quad.h"
#include "engine/display/TextField.h"
#include "engine/movie/Timeline.h"

namespace overlay::topic {

using namespace engine::display;

CompletionItem::CompletionItem(QObject *parent) : Sprite(parent)
{
    m_skin = OverlayLibrary::createSkin(QStringLiteral("CompletionItem"));
    m_skin->stop();
    addChild(m_skin);
    m_id = m_skin->child<TextField>(QStringLiteral("id"));
    if (!m_id) {
        m_id = new TextField(30, 26);
        m_skin->addChild(m_id);
    }
    m_id->setTouchable(false);
    m_value = inputInPlaceOf(m_skin, QStringLiteral("value"));
    m_value->setFontSize(_fontSize);
    if (m_value->x() == 0)
        m_value->setX(40); // a damaged library: past the number
    m_leftShape = m_skin->getChildByName(QStringLiteral("leftShape"));
    m_rightShape = m_skin->getChildByName(QStringLiteral("rightShape"));
    // Iterating over the members' addresses lets a substitute be stored in the member itself, so
    // later code can use both ends without null checks.
    for (DisplayObject **end : {&m_leftShape, &m_rightShape}) {
        if (!*end) {
            *end = new Sprite;
            m_skin->addChild(*end);
        }
    }
    _textColor = m_value->color();
    m_line = new Quad(1, 2, _textColor);
    m_line->setTouchable(false);
    m_skin->addChild(m_line);

    // A click anywhere on the blank focuses its input; while it has the focus, clicks are the input's.
    addEventListener(MouseEvent::Click, this, [this](Event &) {
        if (!_disabled && !m_value->isEditing())
            m_value->beginEdit();
    });
    m_value->addEventListener(InputText::Input, this, [this](Event &) { adaptWidth(); });
    setHandCursor(true);
    placeRightEnd();
}

CompletionItem::~CompletionItem() = default;

QString CompletionItem::text() const
{
    return m_value->text();
}

void CompletionItem::setText(const QString &text)
{
    m_value->setText(text);
    adaptWidth();
}

void CompletionItem::mark(int n)
{
    // Index 0 reads "1.". Auto-sizing is turned off before the size is set, and this width lasts
    // until the first input or setText().
    m_id->setText(QString::number(n + 1) + QLatin1Char('.'));
    m_value->setText(QString());
    m_value->setAutoSize(TextAutoSize::None);
    m_value->setSize(MARK_WIDTH, m_value->boxHeight());
    placeRightEnd();
}

void CompletionItem::setMax_width(double width)
{
    // A negative width becomes 0, which means no cap.
    _max_width = std::max(0.0, width);
    // A character is taken as half the font size wide: at size 18 that is 9, so a width of 170
    // gives a limit of 18 characters.
    _fontLength = int(_max_width / (_fontSize * 0.5));
}

void CompletionItem::adaptWidth()
{
    // A locked blank is not laid out again, so a kept answer has to be set before locking.
    if (_disabled)
        return;
    // With a limit of 18, the 18th character fixes the width at the cap, and deleting back to 17
    // lets it follow the text again.
    if (_max_width > 0 && m_value->text().size() >= _fontLength) {
        m_value->setAutoSize(TextAutoSize::None);
        m_value->setSize(_max_width, m_value->boxHeight());
    } else {
        m_value->setAutoSize(TextAutoSize::Horizontal);
    }
    placeRightEnd();
}

void CompletionItem::placeRightEnd()
{
    // The right end moves first because the line is measured up to it. An input 119 wide puts it
    // at 164; if the left end stops at 40, the line is 124 long.
    m_rightShape->setX(m_value->width() + RIGHT_END);
    const double from = m_leftShape->x() + m_leftShape->width();
    const QRectF box = m_value->bounds(m_skin);
    m_line->setSize(std::max(1.0, m_rightShape->x() - from), 2);
    m_line->setPosition(from, box.bottom() - 1);
}

void CompletionItem::setDisabled(bool disabled)
{
    _disabled = disabled;
    m_value->setEditable(!disabled);
    setHandCursor(!disabled);
    if (disabled)
        setColor(LOCKED_COLOR);
}

void CompletionItem::setColor(const QColor &color)
{
    _textColor = color;
    m_id->setColor(color);
    m_value->setColor(color);
    m_line->setColor(color);
    // The ends are artwork without a text colour, so a filter recolours them.
    m_leftShape->setFilter(m_leftTint = Component::makeTint(color, m_leftShape));
    m_rightShape->setFilter(m_rightTint = Component::makeTint(color, m_rightShape));
}

void CompletionItem::destroy()
{
    removeEventListeners(MouseEvent::Click);
    removeFromParent(true);
}

} // namespace overlay::topic

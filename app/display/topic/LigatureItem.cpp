/*
 * Wraps a pack skin as one row and lays an editable InputText where the skin's own field sits. The
 * constructor wires the parts up once; after that the letter goes through the label and the answer
 * through the InputText.
 */
#include "display/topic/LigatureItem.h"

#include "Global.h"
#include "display/topic/ItemSkin.h"
#include "tool/ZString.h"

#include "engine/display/InputText.h"

namespace topic {

using namespace engine::display;

LigatureItem::LigatureItem(QObject *parent) : Sprite(parent)
{
    m_spr = ItemSkin::build(QStringLiteral("spr_ligatureItem"));
    addChild(m_spr);
    m_label = ItemSkin::text(m_spr, QStringLiteral("value"));
    m_input = ItemSkin::text(m_spr, QStringLiteral("input"));
    m_label->setFontName(Global::fontName);
    // Hidden, the field still serves as the model: its place, height, font size and colour are
    // read below.
    m_input->setVisible(false);
    m_inputTxt = new InputText(INPUT_WIDTH, m_input->height());
    m_inputTxt->setName(QStringLiteral("inputTxt"));
    m_inputTxt->setPosition(m_input->x(), m_input->y() + 2);
    m_inputTxt->setMultiline(true);
    m_inputTxt->setWordWrap(true);
    m_inputTxt->setHAlign(Qt::AlignLeft);
    m_inputTxt->setVAlign(Qt::AlignTop);
    m_inputTxt->setFontName(Global::fontName);
    m_inputTxt->setFontSize(m_input->fontSize());
    m_inputTxt->setColor(m_input->color());
    // Added to the skin and not to the row, because its position was taken from a child of the
    // skin.
    m_spr->addChild(m_inputTxt);
}

LigatureItem::~LigatureItem() = default;

QString LigatureItem::text() const
{
    return m_label->text();
}

void LigatureItem::setText(const QString &text)
{
    m_label->setText(text);
}

QString LigatureItem::answer() const
{
    // Whitespace is dropped on reading only, so the field keeps what was typed. An input of blanks
    // alone reads as empty, and Ligature::isAnswer then counts the row as open.
    return ZString::removeAllBlack(m_inputTxt->text());
}

void LigatureItem::setAnswer(const QString &answer)
{
    m_inputTxt->setText(answer);
}

void LigatureItem::setDisabled(bool disabled)
{
    m_disabled = disabled;
    m_inputTxt->setEditable(!disabled);
    setTouchable(!disabled);
}

void LigatureItem::destroy()
{
    removeFromParent(true);
}

} // namespace topic

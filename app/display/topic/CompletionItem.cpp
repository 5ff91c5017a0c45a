/*
 * Shows a blank's answer in a label and swaps in an overlay text field while the pupil edits it.
 * open() moves the label's text into the field, onTextChanged() keeps the right end beside the
 * growing field, and onFocusOut() puts the text back and raises UPDATE. `m_open` marks the time
 * between and guards both handlers. Every change of width ends in moveRightEnd(), which also fits
 * the frame.
 */
#include "display/topic/CompletionItem.h"

#include "Global.h"
#include "display/topic/ItemSkin.h"

#include "engine/display/Event.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/display/TextInput.h"

namespace topic {

using namespace engine::display;

namespace {

// The placeholder is drawn lighter than an answer.
const QColor kPlaceholderColor(0x9e, 0x8e, 0x80);

} // namespace

CompletionItem::CompletionItem(QObject *parent) : Sprite(parent)
{
    m_spr = ItemSkin::build(QStringLiteral("spr_completionItem"));
    addChild(m_spr);
    m_id = ItemSkin::text(m_spr, QStringLiteral("id"));
    m_label = ItemSkin::text(m_spr, QStringLiteral("value"));
    m_leftShape = ItemSkin::part(m_spr, QStringLiteral("leftShape"));
    m_rightShape = ItemSkin::part(m_spr, QStringLiteral("rightShape"));
    m_box = m_spr->getChildByName(QStringLiteral("box"));
    m_id->setFontName(Global::fontName);
    m_label->setFontName(Global::fontName);
    m_label->setMultiline(false);
    m_label->setHAlign(Qt::AlignLeft);
    m_label->setAutoSize(TextAutoSize::Horizontal);
    // The skin's own colour has to be read before updateLabel() below paints the label in the
    // placeholder colour.
    m_textColor = m_label->color();
    updateLabel(QString());
    setMouseChildren(false);
    addEventListener(TouchEvent::Touch, this, [this](Event &event) {
        auto *touch = dynamic_cast<TouchEvent *>(&event);
        if (touch && touch->phase() == TouchPhase::Began && !m_disabled && !m_open)
            open();
    });
}

CompletionItem::~CompletionItem()
{
    closeField();
}

QString CompletionItem::text() const
{
    const QString shown = m_label->text();
    // The placeholder is told apart by its text alone, so typing exactly that text counts as no
    // answer.
    return shown == PLACEHOLDER ? QString() : shown.trimmed();
}

void CompletionItem::setText(const QString &text)
{
    updateLabel(text);
}

TextInput *CompletionItem::inputText() const
{
    return m_input.data();
}

void CompletionItem::setMark(int n)
{
    m_id->setText(QString::number(n + 1) + QLatin1Char('.'));
    moveRightEnd(m_label->width() + RIGHT_END);
}

void CompletionItem::setDisabled(bool disabled)
{
    m_disabled = disabled;
}

void CompletionItem::destroy()
{
    removeEventListeners();
    removeFromParent(true);
}

void CompletionItem::open()
{
    Stage *stage = Stage::of(this);
    if (!stage || isDisposed())
        return;
    // The field is kept between edits and made anew only when the blank now stands on another
    // stage, since a field belongs to the stage it was made for.
    if (!m_input || m_inputStage != stage) {
        delete m_input.data();
        m_input = new TextInput(stage, TextInput::Kind::MultiLine, this);
        m_inputStage = stage;
        connect(m_input, &TextInput::textChanged, this, &CompletionItem::onTextChanged);
        connect(m_input, &TextInput::focusLost, this, &CompletionItem::onFocusOut);
    }
    // Everything in overlay pixels: the label's place and size, its font scaled alike.
    m_openScale = Stage::overlayScaleOf(m_label);
    TextInputOptions o;
    o.rect = Stage::overlayRectOf(m_label, m_label->contentRect());
    o.fontName = m_label->fontName();
    o.fontSize = m_label->fontSize() * m_openScale;
    o.color = m_textColor;
    o.align = m_label->hAlign();
    o.background = Qt::white;
    o.growRight = true;
    o.wrapWidth = WRAP_WIDTH * m_openScale;
    // Must be read before the label is cleared below. An empty blank passes its placeholder along;
    // if that comes back unchanged, updateLabel() treats it as empty again.
    o.text = m_label->text();
    // Set before the field opens, because onTextChanged() does nothing while the blank counts as
    // closed.
    m_open = true;
    m_label->setText(QString());
    m_input->open(o);
    onTextChanged();
}

void CompletionItem::onTextChanged()
{
    if (!m_open || !m_input)
        return;
    // The field measures in overlay pixels and the skin in its own units: a field 300 wide at
    // scale 1.5 is 200 units, which puts the right end at 295.
    moveRightEnd(m_input->rect().width() / m_openScale + RIGHT_END);
}

void CompletionItem::onFocusOut(const QString &text)
{
    if (!m_open)
        return;
    // Cleared before updateLabel(), because moveRightEnd() uses the fixed label height while the
    // blank is open and would miss the height of a wrapped answer.
    m_open = false;
    updateLabel(text);
    dispatchEventWith(UPDATE);
}

void CompletionItem::updateLabel(const QString &text)
{
    const bool empty = text.isEmpty() || text == QLatin1String(" ") || text == PLACEHOLDER;
    // Undoes an earlier wrap, so that the width tested below is that of the text on one line.
    m_label->setMultiline(false);
    m_label->setWordWrap(false);
    m_label->setAutoSize(TextAutoSize::Horizontal);
    m_label->setColor(empty ? kPlaceholderColor : m_textColor);
    m_label->setText(empty ? PLACEHOLDER : text);
    if (m_label->width() >= WRAP_WIDTH) {
        m_label->setMultiline(true);
        m_label->setWordWrap(true);
        m_label->setAutoSize(TextAutoSize::Vertical);
        m_label->setSize(WRAP_WIDTH, LABEL_HEIGHT);
    } else {
        // Keeps the width that fits the text but fixes the height at LABEL_HEIGHT.
        m_label->setSize(m_label->boxWidth(), LABEL_HEIGHT);
    }
    moveRightEnd(m_label->width() + RIGHT_END);
}

void CompletionItem::moveRightEnd(double x)
{
    m_rightShape->setX(x);
    if (!m_box)
        return;
    // The frame runs from behind the left end to past the right one, as tall as the label.
    const double right = x + m_rightShape->width() + (m_leftShape->x() - m_box->x());
    m_box->setWidth(std::max(1.0, right - m_box->x()));
    // The label's top offset is added above and below: a closed label 80 high at y 5 gives a frame
    // 90 high.
    m_box->setHeight(std::max(LABEL_HEIGHT, m_open ? LABEL_HEIGHT : m_label->height()) + 2 * m_label->y());
}

void CompletionItem::closeField()
{
    m_open = false;
    if (m_input) {
        // Disconnected before closing, so that a focus loss caused by close() cannot reach
        // onFocusOut() and write into a label that may be going away.
        disconnect(m_input, nullptr, this, nullptr);
        m_input->close();
    }
}

void CompletionItem::disposeContent()
{
    // The field goes first, while the label and the rest of the skin still exist.
    closeField();
    Sprite::disposeContent();
}

} // namespace topic

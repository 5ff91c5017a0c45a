/*
 * Passes the text between the field and a TextInput opened over it on the stage. A touch or
 * beginEdit() starts an edit, textChanged copies what is typed into the field, and focusLost or
 * setEditable(false) leads to endEdit(). The signal handlers, painting and a repeated beginEdit()
 * all go by m_editing, so it is switched before anything that can call back.
 */
#include "engine/display/InputText.h"

#include "engine/display/Stage.h"
#include "engine/display/TextInput.h"

namespace engine::display {

InputText::InputText(double width, double height, QObject *parent) : TextField(width, height, {}, parent)
{
    addEventListener(TouchEvent::Touch, this, [this](Event &event) {
        auto *touch = dynamic_cast<TouchEvent *>(&event);
        if (touch && touch->phase() == TouchPhase::Began)
            beginEdit();
    });
}

InputText::~InputText() = default;

void InputText::setEditable(bool editable)
{
    // Set first, so that a Change listener cannot start a new edit.
    m_editable = editable;
    if (!editable && m_editing && m_input)
        endEdit(m_input->text());
}

void InputText::beginEdit()
{
    Stage *stage = Stage::of(this);
    if (!m_editable || m_editing || !stage || isDisposed())
        return;
    const TextInput::Kind kind = multiline() ? TextInput::Kind::MultiLine : TextInput::Kind::SingleLine;
    // One input per field, made on the stage it is shown on.
    if (m_input && (m_input->kind() != kind || m_inputStage != stage))
        delete m_input.data();
    if (!m_input) {
        m_input = new TextInput(stage, kind, this);
        m_inputStage = stage;
        connect(m_input, &TextInput::textChanged, this, [this](const QString &text) {
            if (!m_editing)
                return;
            setText(text);
            dispatchEventWith(Input);
        });
        connect(m_input, &TextInput::focusLost, this, [this](const QString &text) {
            if (m_editing)
                endEdit(text);
        });
    }
    m_editing = true;
    {
        // A FocusIn listener may delete or dispose the field, or end the edit.
        const QPointer<InputText> guard(this);
        dispatchEventWith(FocusIn);
        if (!guard || isDisposed() || !m_editing)
            return;
    }
    TextInputOptions o;
    o.rect = Stage::overlayRectOf(this, contentRect());
    o.fontName = fontName();
    o.fontSize = fontSize() * Stage::overlayScaleOf(this);
    o.color = color();
    o.align = hAlign();
    o.maxChars = m_maxChars;
    o.text = text();
    // Taken after FocusIn, so a text set by its listener does not count as a change.
    m_before = text();
    contentChanged();
    m_input->open(o);
}

void InputText::endEdit(const QString &text)
{
    // Cleared first: a focusLost raised by close() then cannot end the edit twice.
    m_editing = false;
    if (m_input && m_input->isOpen())
        m_input->close();
    setText(text);
    contentChanged();
    if (text != m_before)
        dispatchEventWith(Change);
}

void InputText::paintContent(QPainter *painter) const
{
    // While the input is open it shows the text itself.
    if (!m_editing)
        TextField::paintContent(painter);
}

void InputText::disposeContent()
{
    m_editing = false;
    if (m_input) {
        // Disconnected before closing, so that no late signal writes into the field.
        disconnect(m_input, nullptr, this, nullptr);
        m_input->close();
    }
    TextField::disposeContent();
}

} // namespace engine::display

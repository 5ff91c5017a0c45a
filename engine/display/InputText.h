#pragma once

#include "engine/display/TextField.h"

#include <QPointer>

namespace engine::display {

class Stage;
class TextInput;

// A text the user edits in place, as a control of either layer: drawn as a text field; a touch that
// begins on it opens the app's text input over it (its place, size, font and colour on the overlay
// stage), and the typed text becomes its text as it is typed. When the input loses the focus the
// editing ends, with the event "change" when the text differs from before. A multi-line field edits
// in a multi-line input.
class InputText : public TextField
{
    Q_OBJECT
public:
    static inline const QString Change = QStringLiteral("change");
    // As an edit begins, before the input opens (a listener may still change the text).
    static inline const QString FocusIn = QStringLiteral("focusIn");
    // After every change the user types, once the field shows it.
    static inline const QString Input = QStringLiteral("input");

    explicit InputText(double width = 100, double height = 30, QObject *parent = nullptr);
    ~InputText() override;

    // A field that is not editable ignores touches; one that stops being editable while open closes
    // its input, keeping what was typed.
    bool editable() const { return m_editable; }
    void setEditable(bool editable);
    bool isEditing() const { return m_editing; }
    // Most characters the user may type (0: no limit).
    int maxChars() const { return m_maxChars; }
    void setMaxChars(int max) { m_maxChars = std::max(0, max); }

    // Opens the input, as a touch does; nothing happens off the stage or while editing.
    void beginEdit();

    void paintContent(QPainter *painter) const override;

protected:
    // An input still open when the field goes is closed without writing into the field.
    void disposeContent() override;

private:
    void endEdit(const QString &text);

    QPointer<TextInput> m_input;
    QPointer<Stage> m_inputStage;
    QString m_before;
    int m_maxChars = 0;
    bool m_editable = true;
    bool m_editing = false;
};

} // namespace engine::display

#pragma once

#include "engine/display/Sprite.h"

#include <QPointer>

namespace engine::display {
class Stage;
class TextField;
class TextInput;
} // namespace engine::display

namespace topic {

// One numbered blank of a fill-in question, from the UI pack's "spr_completionItem": the answer is
// shown by the label "value" on the GPU layer. A touch that begins on a closed blank opens the
// blank's own text field on the overlay over that label, with the label's text selected; the field
// grows to the right as the pupil types and wraps past WRAP_WIDTH. When it loses the focus the label
// takes the text and the blank raises "UPDATE".
class CompletionItem : public engine::display::Sprite
{
    Q_OBJECT
public:
    static inline const QString UPDATE = QStringLiteral("UPDATE");
    static inline const QString PLACEHOLDER = QStringLiteral("请输入答案");
    static constexpr double WRAP_WIDTH = 700;
    // The right end stands this far right of the label's width.
    static constexpr double RIGHT_END = 95;
    static constexpr double LABEL_HEIGHT = 40;

    explicit CompletionItem(QObject *parent = nullptr);
    ~CompletionItem() override;

    // The answer: the label's text trimmed; empty while it shows the placeholder.
    QString text() const;
    // Shows a kept answer, raising nothing.
    void setText(const QString &text);
    // Shows the number (n + 1) + ".".
    void setMark(int n);
    // A locked blank ignores every touch on it.
    void setDisabled(bool disabled);
    bool disabled() const { return m_disabled; }
    bool isOpen() const { return m_open; }
    // Releases the skin and removes the blank from its parent.
    void destroy();

    engine::display::TextField *label() const { return m_label; }
    engine::display::TextField *idText() const { return m_id; }
    engine::display::DisplayObject *leftShape() const { return m_leftShape; }
    engine::display::DisplayObject *rightShape() const { return m_rightShape; }
    // The blank's overlay field (made on first use).
    engine::display::TextInput *inputText() const;

protected:
    // A blank that goes while its field is open closes the field without writing into it.
    void disposeContent() override;

private:
    void open();
    void onTextChanged();
    void onFocusOut(const QString &text);
    void updateLabel(const QString &text);
    void moveRightEnd(double x);
    void closeField();

    engine::display::Sprite *m_spr = nullptr;
    engine::display::TextField *m_id = nullptr;
    engine::display::TextField *m_label = nullptr;
    engine::display::DisplayObject *m_leftShape = nullptr;
    engine::display::DisplayObject *m_rightShape = nullptr;
    engine::display::DisplayObject *m_box = nullptr; // the frame between the ends, when the skin has one
    QPointer<engine::display::TextInput> m_input;
    QPointer<engine::display::Stage> m_inputStage;
    QColor m_textColor;
    double m_openScale = 1; // overlay pixels per unit of the skin while the field is open
    bool m_disabled = false;
    bool m_open = false;
};

} // namespace topic

#pragma once

#include "overlay/topic/Component.h"

#include "engine/display/Sprite.h"

#include <QColor>
#include <QPointer>

namespace engine::display {
class InputText;
class Quad;
class TextField;
} // namespace engine::display
namespace engine::movie {
class Timeline;
}

namespace overlay::topic {

// One numbered blank of an overlay fill-in question, from the library symbol "CompletionItem":
// the number `id`, the input `value` and the blank's ends `leftShape` and `rightShape`. The blank
// is its own input field: a click anywhere on it puts the keyboard focus into the input. The
// input grows with its text up to `max_width`, and the right end follows it.
class CompletionItem : public engine::display::Sprite
{
    Q_OBJECT
public:
    static constexpr double MARK_WIDTH = 119;
    // The right end stands this far right of the input's width.
    static constexpr double RIGHT_END = 45;
    static inline const QColor LOCKED_COLOR = QColor(0xB3, 0xB3, 0xB3);

    explicit CompletionItem(QObject *parent = nullptr);
    ~CompletionItem() override;

    // The input's text as typed: nothing trimmed, nothing converted.
    QString text() const;
    void setText(const QString &text);
    // The number (n + 1) + ".", an empty input of the fixed width MARK_WIDTH.
    void mark(int n);
    void setMax_width(double width);
    double max_width() const { return _max_width; }
    int fontLength() const { return _fontLength; }
    // A locked blank is grey, display-only and keeps its width.
    void setDisabled(bool disabled);
    bool disabled() const { return _disabled; }
    // The number and the text in `color`, both ends painted in it.
    void setColor(const QColor &color);
    QColor color() const { return _textColor; }
    // Removes the blank from its parent (disposed).
    void destroy();

    engine::display::TextField *idText() const { return m_id; }
    engine::display::InputText *input() const { return m_value; }
    engine::display::DisplayObject *leftShape() const { return m_leftShape; }
    engine::display::DisplayObject *rightShape() const { return m_rightShape; }

private:
    void adaptWidth();
    void placeRightEnd();

    engine::movie::Timeline *m_skin = nullptr;
    engine::display::TextField *m_id = nullptr;
    engine::display::InputText *m_value = nullptr;
    engine::display::DisplayObject *m_leftShape = nullptr;
    engine::display::DisplayObject *m_rightShape = nullptr;
    engine::display::Quad *m_line = nullptr; // the writing line between the ends

    double _max_width = 0;
    int _fontLength = 0;
    int _fontSize = 18;
    bool _disabled = false;
    QColor _textColor;
    TextFormat format;
    QPointer<engine::display::ColorMatrixFilter> m_leftTint, m_rightTint;
};

} // namespace overlay::topic

#pragma once

#include "engine/display/Sprite.h"

class Button;

namespace engine::display {
class TextField;
}
namespace engine::movie {
class Timeline;
}

// The answer popup of the exercise panel: the key and the explanation of a judged question,
// with a sure button that raises "close".
class AnswerPanel : public engine::display::Sprite
{
    Q_OBJECT
public:
    static constexpr double TEXT_WIDTH = 283;
    static constexpr double TEXT_AREA_HEIGHT = 300;
    static constexpr double DROP_IN_SECONDS = 1.2;

    explicit AnswerPanel(QObject *parent = nullptr);
    ~AnswerPanel() override;

    QString text() const;
    // The text, 283 wide, centred vertically in a 300 high area.
    void setText(const QString &text);
    void destroy();

    Button *sureButton() const { return m_sure; }
    engine::display::TextField *textField() const { return m_txt; }

private:
    engine::movie::Timeline *m_skin = nullptr;
    Button *m_sure = nullptr;
    engine::display::TextField *m_txt = nullptr;
    double m_textTop = 0;
    bool m_destroyed = false;
};

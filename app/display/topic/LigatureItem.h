#pragma once

#include "engine/display/Sprite.h"

namespace engine::display {
class InputText;
class TextField;
} // namespace engine::display

namespace topic {

// One lettered row of a matching question, from the UI pack's "spr_ligatureItem": the pupil writes
// the partner of the row's item into its input. The hidden field "input" of the skin marks where
// the input goes and gives its height, font size and colour.
class LigatureItem : public engine::display::Sprite
{
    Q_OBJECT
public:
    static constexpr double INPUT_WIDTH = 245.5;

    explicit LigatureItem(QObject *parent = nullptr);
    ~LigatureItem() override;

    // The row's letter.
    QString text() const;
    void setText(const QString &text);
    // What the pupil wrote, without any whitespace ("1 2" reads 12).
    QString answer() const;
    void setAnswer(const QString &answer);
    // A locked row ignores every touch on it.
    void setDisabled(bool disabled);
    bool disabled() const { return m_disabled; }
    // Releases the input and the skin and removes the row from its parent.
    void destroy();

    engine::display::TextField *label() const { return m_label; }
    engine::display::TextField *input() const { return m_input; }
    engine::display::InputText *inputTxt() const { return m_inputTxt; }

private:
    engine::display::Sprite *m_spr = nullptr;
    engine::display::TextField *m_label = nullptr;
    engine::display::TextField *m_input = nullptr;
    engine::display::InputText *m_inputTxt = nullptr;
    bool m_disabled = false;
};

} // namespace topic

#pragma once

#include "engine/display/Sprite.h"

namespace engine::display {
class TextField;
}

namespace topic {

// One option of a choice row: a button, a pick mark and a label, from the UI pack's "spr_choiceItem".
// A touch that ends on it toggles the pick and raises "update" on it. The option is picked exactly
// when its mark shows.
class ChoiceItem : public engine::display::Sprite
{
    Q_OBJECT
public:
    explicit ChoiceItem(QObject *parent = nullptr);
    ~ChoiceItem() override;

    static constexpr double LABEL_WRAP = 470;

    // "btn" + row + "-" + column, both from 0.
    QString id;

    QString label() const;
    // A label wider than LABEL_WRAP wraps at that width and grows downwards.
    void setLabel(const QString &text);
    bool selected() const;
    // Raises nothing.
    void setSelected(bool selected);
    void move(double x, double y);
    // A locked option ignores every touch on it.
    void setDisabled(bool disabled);
    bool disabled() const { return m_disabled; }
    // Stops listening, releases the skin and removes the option from its parent.
    void destory();

    engine::display::Sprite *spr() const { return m_spr; }
    engine::display::DisplayObject *radioBtn() const { return m_radioBtn; }
    engine::display::DisplayObject *rightIcon() const { return m_rightIcon; }
    engine::display::TextField *txt() const { return m_txt; }

private:
    engine::display::Sprite *m_spr = nullptr;
    engine::display::DisplayObject *m_radioBtn = nullptr;
    engine::display::DisplayObject *m_rightIcon = nullptr;
    engine::display::TextField *m_txt = nullptr;
    bool m_disabled = false;
};

} // namespace topic

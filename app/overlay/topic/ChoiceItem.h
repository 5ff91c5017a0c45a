#pragma once

#include "overlay/topic/Component.h"

#include "engine/display/Sprite.h"

namespace engine::display {
class TextField;
}
namespace engine::movie {
class Timeline;
}

namespace overlay::topic {

// One option of an overlay choice row, from the library symbol "ChoiceItem": the option's
// button `fl_btn`, its label `fl_label` and its pick mark `fl_select`. A click on the button
// toggles the pick and raises "update". The option is picked exactly when its mark shows.
class ChoiceItem : public engine::display::Sprite
{
    Q_OBJECT
public:
    // A label wider than this wraps at it and grows downwards.
    static constexpr double LABEL_WRAP = 310;

    explicit ChoiceItem(QObject *parent = nullptr);
    ~ChoiceItem() override;

    // "btn" + row + "-" + column, both from 0.
    QString id;

    // Set as small html; read back as the plain text it shows.
    QString label() const;
    void setLabel(const QString &html);
    bool selected() const;
    // Raises nothing.
    void setSelected(bool selected);
    void move(double x, double y);
    // A locked option's button takes no mouse input.
    void setDisabled(bool disabled);
    bool disabled() const { return m_disabled; }
    // The label's format, for labels set after it.
    void setTextFormat(const TextFormat &format);
    // Stops listening and removes the option from its parent (disposed).
    void destory();

    engine::display::DisplayObject *btn() const { return m_btn; }
    engine::display::TextField *labelField() const { return m_label; }
    engine::display::DisplayObject *selectMark() const { return m_select; }

private:
    engine::movie::Timeline *m_skin = nullptr;
    engine::display::DisplayObject *m_btn = nullptr;
    engine::display::TextField *m_label = nullptr;
    engine::display::DisplayObject *m_select = nullptr;
    bool m_disabled = false;
};

} // namespace overlay::topic

#pragma once

#include "engine/display/Sprite.h"
#include "engine/display/Texture.h"

namespace engine::display {

class Image;

// A button of the GPU layer: an up and a down skin, a press effect, and the bubbling event
// "triggered" when a touch that began on it ends on it.
//
// Without a down skin the press effect shrinks the button to `scaleWhenDown` (0.9) around its
// middle. A touch that wanders more than 50 units off the button releases it.
class Button : public Sprite
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled)
public:
    static inline const QString Triggered = QStringLiteral("triggered");
    enum class State
    {
        Up,
        Down,
        Disabled
    };

    explicit Button(TexturePtr upState, TexturePtr downState = {}, QObject *parent = nullptr);

    TexturePtr upState() const { return m_up; }
    void setUpState(TexturePtr t);
    TexturePtr downState() const { return m_down; }
    void setDownState(TexturePtr t);
    TexturePtr disabledState() const { return m_disabled; }
    void setDisabledState(TexturePtr t);
    double scaleWhenDown() const;
    void setScaleWhenDown(double s) { m_scaleWhenDown = s; }
    double alphaWhenDisabled() const { return m_alphaWhenDisabled; }
    void setAlphaWhenDisabled(double a) { m_alphaWhenDisabled = a; }

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    State state() const { return m_state; }
    // Shows a state (as a touch would, without raising anything).
    void setState(State state);

    // The skin and whatever is added to it; it takes the press effect.
    Sprite *contents() const { return m_contents; }

private:
    void onTouch(Event &event);
    TexturePtr m_up, m_down, m_disabled;
    Sprite *m_contents;
    Image *m_body;
    double m_scaleWhenDown = -1; // unset: 0.9 without a down skin, 1 with one
    double m_alphaWhenDisabled = 0.5;
    bool m_enabled = true;
    State m_state = State::Up;
};

} // namespace engine::display

#pragma once

#include "engine/display/Sprite.h"

#include <QPointer>

namespace engine::movie {

// A button symbol, the four-state button of movies: its up state, its over state while the
// pointer is over it, its down state while it is pressed on it. The pointer shows a hand over
// it. Disabled, it shows its up state and takes no pointer input: what lies beneath gets it.
class MovieButton : public display::Sprite
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled)
public:
    enum class State
    {
        Up,
        Over,
        Down
    };

    MovieButton(display::DisplayObject *up, display::DisplayObject *over, display::DisplayObject *down,
                QObject *parent = nullptr);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    State state() const { return m_state; }

protected:
    display::DisplayObject *hit(QPointF local, HitMode mode) override;

private:
    void show(State state);

    QPointer<display::DisplayObject> m_up, m_over, m_down;
    State m_state = State::Up;
    bool m_enabled = true;
    bool m_pressed = false;
};

} // namespace engine::movie

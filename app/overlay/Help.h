#pragma once

#include "engine/display/Sprite.h"

class Button;

namespace engine::movie {
class Timeline;
}

// The two help pages of the media classroom, opened by the bar's help button: the bar's
// buttons on page 1, the catalogue on page 2.
class Help : public engine::display::Sprite
{
    Q_OBJECT
public:
    explicit Help(QObject *parent = nullptr);
    ~Help() override;

    int page() const { return m_page; }
    void showPage(int page);
    // Closes the panel: takes the player's dim layer and the panel off the player.
    void destroy();

    Button *leftButton() const { return m_left; }
    Button *rightButton() const { return m_right; }
    Button *closeButton() const { return m_close; }

private:
    void onAddedToStage();

    engine::movie::Timeline *m_skin = nullptr;
    Button *m_left = nullptr, *m_right = nullptr, *m_close = nullptr;
    int m_page = 0;
    bool m_closed = false;
};

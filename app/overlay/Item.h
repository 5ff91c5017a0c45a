#pragma once

#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/movie/Timeline.h"

#include <QPointer>

// One row of the course catalogue: a label, and the home icon or the other one. A label wider
// than its field scrolls along: 10 units every second to its end, a rest of a second, and back.
class Item : public engine::display::Sprite
{
    Q_OBJECT
public:
    static constexpr double kScrollStep = 10;
    static constexpr double kScrollSeconds = 1.0;
    static constexpr double kRestSeconds = 1.0;

    explicit Item(QObject *parent = nullptr);
    ~Item() override;

    QString text() const;
    void setText(const QString &text);
    void setIsHome(bool home);
    bool isHome() const { return m_home; }

    QString id;
    QString path;
    QString subjectVersion;

    engine::display::TextField *label() const { return m_txt; }
    bool isScrolling() const;

    // Stops the scrolling and takes the row off its container.
    void destroy();

private:
    void startScrolling();
    void step();

    engine::movie::Timeline *m_skin = nullptr;
    QPointer<engine::display::TextField> m_txt;
    bool m_home = false;
};

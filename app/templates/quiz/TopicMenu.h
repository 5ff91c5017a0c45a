#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

namespace engine::display {
class DisplayObject;
class Sprite;
} // namespace engine::display
namespace engine::movie {
class MovieRuntime;
}

// The question menu of the quiz templates (the layout sprite `menu`): one numbered button
// (library clip `topicBtnBg`, its number in `txt`) per question in the holder `btnCase`, four
// a row. A tap hands the button's `mark`, the question's index from 0, to `picked`.
class TopicMenu : public QObject
{
    Q_OBJECT
public:
    static constexpr double kCaseX = 14.5, kCaseY = 13;
    static constexpr double kGapX = 2.5, kGapY = 2;
    static constexpr int kPerRow = 4;

    // Takes over `menu`; belongs to it. Buttons are made from `library`.
    TopicMenu(engine::display::Sprite *menu, engine::movie::MovieRuntime *library,
              std::function<void(int)> picked);

    int count() const;
    // Adds `n` buttons (the host sets the count once).
    void setCount(int n);
    engine::display::Sprite *btnCase() const { return m_case; }
    // Button i (from 0), or null.
    engine::display::DisplayObject *button(int i) const;

private:
    QPointer<engine::display::Sprite> m_menu, m_case;
    QPointer<engine::movie::MovieRuntime> m_library;
    std::function<void(int)> m_picked;
};

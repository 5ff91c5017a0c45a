#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace engine::display {
class ColorMatrixFilter;
class TextField;
} // namespace engine::display
namespace engine::movie {
class Timeline;
}

// One numbered row of the sentence list: the library clip "TxtCase" with the text fields `id`
// (the number) and `txt` (the sentence); its children take no pointer input. It turns red under
// the pointer.
class TxtCase : public QObject
{
    Q_OBJECT
public:
    static constexpr unsigned kHoverColour = 0xF90005;

    // Takes over `view` and belongs to it.
    explicit TxtCase(engine::movie::Timeline *view);

    engine::movie::Timeline *view() const { return m_view; }
    // The sentence number it shows, counted from 1.
    int mark = 0;
    // A text shows "mark." and the sentence and fades in; none hides the row and empties it.
    void setTxt(const std::optional<QString> &text);
    void hoverIn();
    void hoverOut();
    double tint() const;

private:
    engine::display::ColorMatrixFilter *ensureTint();

    QPointer<engine::movie::Timeline> m_view;
    QPointer<engine::display::TextField> m_id, m_txt;
    QPointer<engine::display::ColorMatrixFilter> m_tint;
};

#pragma once

#include "templates/TemplateBase.h"

#include <QPointer>

class LessonMovieLoad;

namespace engine::display {
class DisplayObject;
class TextField;
} // namespace engine::display
namespace engine::media {
class Channel;
}
namespace engine::movie {
class MovieLoader;
}

// CZYWTY, a long text page (text analysis, idioms): the lesson's clip "ball" shows through the
// window `mc_mask` under the title, scrolled by the knob `huakuai` on the track `yueshu`, with the
// background music `bgSound` that `closeMp3` switches off and on.
class YWMain : public TemplateBase
{
    Q_OBJECT
public:
    static inline const QString MUSIC_ON = QStringLiteral("关闭音乐");
    static inline const QString MUSIC_OFF = QStringLiteral("打开音乐");

    engine::display::DisplayObject *page() const { return m_page; }
    bool isDragging() const { return m_dragging; }
    bool musicPlaying() const;
    // The page's y for the knob at `knobY` (the window, track and knob as they stand).
    static double pageY(double knobY, double trackY, double trackHeight, double knobHeight, double maskY,
                        double maskHeight, double pageHeight);

protected:
    void onBuilt() override;
    void onInitFlash(const QString &data) override;
    void onDisMe() override;

private:
    void lessonArrived(engine::movie::MovieLoader *loader);
    void followKnob();
    void onToggle();
    void playMusic();
    void stopMusic();

    QPointer<engine::display::TextField> m_title;
    QPointer<engine::display::DisplayObject> m_mask, m_track, m_knob;
    QPointer<engine::movie::Timeline> m_toggle;
    QPointer<engine::display::DisplayObject> m_page;
    QPointer<LessonMovieLoad> m_load;
    QPointer<QObject> m_wiring;
    bool m_dragging = false;
};

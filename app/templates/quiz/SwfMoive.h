#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class FrameHandler;
class LessonMovieLoad;

namespace engine::display {
class DisplayObject;
class MouseEvent;
class Sprite;
} // namespace engine::display
namespace engine::movie {
class MovieLoader;
class Timeline;
} // namespace engine::movie

// The movie panel of the quiz templates (the layout clip `moviePlan`): loads the lesson movie,
// shows it in the movie window `maskShape` and drives the lesson's clip, the first child of the
// movie's root: play, pause, rewind, the 307-unit timeline bar `timeLine` (progress and seeking
// by tap or drag) and five volume steps `sc.s1`..`sc.s5`. The math template fits the movie into
// the window and plays it; the Chinese one sets it at the window's corner at 0.9 and lets it run.
// Until the movie has arrived the controls do nothing.
class SwfMoive : public QObject
{
    Q_OBJECT
public:
    enum class Variant
    {
        MathTraining,      // SXSWXL
        ClassifiedTutoring // YWFLFD
    };

    static constexpr double kLineLength = 307;
    static constexpr double kOldMovieHeight = 335;
    static constexpr double kTutoringScale = 0.9;

    // Takes over `panel`; belongs to it. `load` fetches the lesson (the template's, so that it
    // dies with the template).
    SwfMoive(engine::movie::Timeline *panel, Variant variant, LessonMovieLoad *load);

    // Starts loading the lesson movie from `url`; a failed load leaves the panel empty.
    void setUrl(const QString &url);
    // Stops and lets go of everything: listeners, the movie with its sounds and timelines.
    void destroy();

    engine::movie::Timeline *panel() const { return m_panel; }
    engine::display::DisplayObject *upBtn() const { return m_upBtn; }
    engine::display::DisplayObject *stopBtn() const { return m_stopBtn; }
    engine::display::DisplayObject *playBtn() const { return m_playBtn; }
    engine::display::DisplayObject *line() const { return m_line; }
    // The clip the controls drive (null before the movie, or for a movie shown uncontrolled).
    engine::movie::Timeline *swf() const { return m_swf; }
    // What the panel shows of the movie (its root), controlled or not.
    engine::display::DisplayObject *shown() const { return m_shown; }
    int totalFrame() const { return m_totalFrame; }
    std::optional<double> ctX() const { return m_ctX; }
    int ctSound() const { return m_ctSound; }
    double volume() const { return m_volume; }
    bool isProgressOn() const;

    // The frame for a bar position (from 1 to the last), and the fill's x for a frame.
    static int frameFor(double x, int totalFrames);
    static double lineX(int frame, int totalFrames);

private:
    void onLoaded(engine::movie::MovieLoader *loader);
    void show(engine::display::DisplayObject *root);
    void fitMath(engine::display::DisplayObject *root);
    void fitOldMovie(engine::movie::MovieLoader *loader);
    void attachControls();
    void progress();
    void onBarPress(engine::display::MouseEvent &e);
    void onBarMove(engine::display::MouseEvent &e);
    void onRelease(engine::display::MouseEvent &e);
    void armRelease();
    void disarmRelease();
    void onPlay();
    void onPause();
    void onRewind();
    void onStep(int n);
    void showPlaying(bool playing);
    double barX(const engine::display::MouseEvent &e) const;

    Variant m_variant;
    QPointer<engine::movie::Timeline> m_panel;
    QPointer<engine::display::DisplayObject> m_mask, m_playBtn, m_stopBtn, m_tzBtn, m_upBtn, m_line;
    QPointer<engine::display::Sprite> m_timeLine, m_sc;
    QPointer<LessonMovieLoad> m_load;
    QPointer<engine::movie::Timeline> m_swf;
    QPointer<engine::display::DisplayObject> m_shown;
    QPointer<QObject> m_wiring;                    // context of the controls' listeners (set on load)
    QPointer<QObject> m_following;                 // context of the bar's move listener during a seek
    QPointer<engine::display::Sprite> m_releaseOn; // where the one release listener is
    quint64 m_releaseId = 0;
    FrameHandler *m_frames = nullptr;
    int m_totalFrame = 0;
    std::optional<double> m_ctX;
    int m_ctSound = 0;
    double m_volume = 1;
};

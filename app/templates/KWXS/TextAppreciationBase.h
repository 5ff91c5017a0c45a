#pragma once

#include "templates/TemplateBase.h"

#include <QPointer>

class LessonMovieLoad;

namespace engine::display {
class DisplayObject;
}
namespace engine::movie {
class MovieLoader;
}

// What the two text-appreciation templates share: the lesson movie loaded as one of the current
// generation, its text clip under a time knob, sliders that write a level from 0 to 1, and the
// play, pause and stop actions. The text clip reaching its last frame while the frame handler runs
// goes back to frame 1, stopped.
class TextAppreciationBase : public TemplateBase
{
    Q_OBJECT
public:
    engine::movie::Timeline *textClip() const { return m_text; }
    double soundSetting() const { return m_volume; }
    bool frameHandlerOn() const;
    int lastSeek() const { return m_lastSeek; }

    // Frame of a seek with the knob at `knobX` on a line at `lineX`, `width` wide, over `total`
    // frames; a seek to the very start goes to frame 1, the first there is.
    static int seekFrame(double knobX, double lineX, double width, int total);
    // Level of a horizontal knob (0 at the left end) or of a vertical one (0 at the bottom).
    static double horizontalLevel(double knobX, double lineX, double width);
    static double verticalLevel(double knobY, double lineY, double height);

protected:
    struct Slider
    {
        QPointer<engine::display::DisplayObject> knob, line;
        bool vertical = false;
        bool responds = true;
        bool dragging = false;
    };

    void onInitFlash(const QString &data) override;
    void onDisMe() override;
    // The lesson has arrived: take its clips.
    virtual void onLessonLoaded(engine::movie::Timeline *lesson) = 0;
    virtual void readTitle(const QJsonObject &lesson) { Q_UNUSED(lesson); }
    // The other clip that follows the text (KWXSYI's pictures), or none.
    virtual engine::movie::Timeline *followingClip() const { return nullptr; }
    virtual void onPlay() = 0;
    virtual void onPause() = 0;
    virtual void onStop() = 0;

    // Wires the time knob on its line and the frame handler.
    void setUpTimeKnob(const QString &knobName, const QString &lineName);
    // Wires a slider; `apply` gets each new level.
    Slider *addSlider(const QString &knobName, const QString &lineName, bool vertical,
                      std::function<void(double)> apply);
    // A button's click runs `action` once the lesson is there.
    void onClick(const QString &name, std::function<void()> action, bool needsLesson = true);
    // Switches a four-state button on or off (grey and no input when off).
    void setButtonEnabled(const QString &name, bool enabled);
    void setSoundSetting(double volume);
    void startFrames();
    void stopFrames();
    // Takes a clip out of the lesson and puts it on top of the template.
    void putOnTop(engine::display::DisplayObject *clip, double x, double y,
                  engine::display::DisplayObject *mask = nullptr);
    // Takes a clip off the display; the template keeps it.
    void takeOff(engine::display::DisplayObject *clip);
    // The clips taken out of the lesson, which go with it.
    virtual QList<engine::movie::Timeline *> takenClips() const { return {m_text, followingClip()}; }

    QPointer<engine::movie::Timeline> m_text;
    QPointer<QObject> m_wiring; // context of every listener the template adds
    double m_volume = 0.5;

private:
    void step();
    void placeKnob();
    void seek();
    void onSliderMove(Slider &slider, const std::function<void(double)> &apply);
    void lessonArrived(engine::movie::MovieLoader *loader);

    QPointer<LessonMovieLoad> m_load;
    FrameHandler *m_frames = nullptr;
    QPointer<engine::display::DisplayObject> m_knob, m_line;
    bool m_timeDragging = false;
    int m_lastSeek = 0;
    std::vector<std::unique_ptr<Slider>> m_sliders;
};

#pragma once

#include "templates/SJKWLD/LessonBox.h"
#include "templates/TemplateBase.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class Cartoon;
class LessonBox;
class LessonMovieLoad;

namespace engine::display {
class DisplayObject;
class Sprite;
class TextField;
} // namespace engine::display
namespace engine::movie {
class MovieLoader;
}

// SJKWLD, video reading: an intro clip, then the lesson movie under a pop-up control bar (play
// and pause, stop, volume by click and wheel, a timeline with a knob, the elapsed and total
// time) and, when the lesson carries sentences, the sentence list. A click on the lesson shows or
// hides the bar. The lesson runs at its own frame rate on its own clock; the app's rate stays.
// The host has no tear-down call for it: its destruction removes the tooltip and the wheel.
class SJKWLD_Main : public TemplateBase
{
    Q_OBJECT
public:
    static constexpr double LINE_WIDTH = 622;
    static constexpr double LINE_INIT_Y = 458.4;
    static constexpr double LINE_Y = 398.45;
    static constexpr double TIME_INIT_Y = 443.2;
    static constexpr double TIME_Y = 409.2;
    static constexpr double TITLE_Y = -5.7, TITLE_OVER_Y = 20.85;
    static inline const QStringList tips = {QStringLiteral("播放/暂停"), QStringLiteral("停止"),
                                            QStringLiteral("滑动滚轮调节音量"), QStringLiteral("章节内容")};

    SJKWLD_Main();
    ~SJKWLD_Main() override;

    bool hasDisMe() const override { return false; }

    // "mm:ss" for a frame count at `frameRate` frames a second (minutes not limited to two digits).
    static QString toTime(int frames, double frameRate = 12);

    bool isClick() const { return m_isClick; }
    double volums() const { return m_volums; }
    engine::movie::Timeline *movie() const { return m_movie; }
    LessonBox *lessonRead() const { return m_lessonRead; }
    Cartoon *startCartoon() const { return m_cartoon; }
    double lessonFrameRate() const { return m_rate; }
    bool isUpdating() const;
    bool isKnobHeld() const { return m_knobHeld; }
    const QList<QPointer<engine::display::DisplayObject>> &targetArr() const { return m_targetArr; }

    void shutDown() override;
    void dispose() override;

protected:
    void onBuilt() override;
    void onInitFlash(const QString &data) override;

private:
    void init();
    void checkIntro();
    void lessonArrived(engine::movie::MovieLoader *loader);
    void showMenu();
    void stopOwnSteps();
    void fade(engine::display::DisplayObject *o, double seconds, double alpha, double delay, bool elastic);
    void after(double seconds, std::function<void()> fn);
    void hoverIn(engine::display::DisplayObject *o);
    void hoverOut(engine::display::DisplayObject *o);
    void clickHandler(engine::display::DisplayObject *o);
    void clickPlay();
    void controlSound();
    void onWheel(double delta);
    void controlMovieFrame();
    void knobDown();
    void knobMove();
    void knobUp();
    void frameUpdate();
    void writeTime();
    void release();
    engine::display::DisplayObject *img(engine::display::DisplayObject *o) const;

    QPointer<engine::movie::Timeline> m_introView;
    Cartoon *m_cartoon = nullptr;
    QPointer<engine::display::DisplayObject> m_titleK, m_alphaMask, m_playBtnObj, m_ceaseBtn, m_volumeObj,
        m_showRead, m_movieLine, m_line, m_boll, m_txtBox;
    QPointer<engine::movie::Timeline> m_playBtn, m_volume;
    QPointer<engine::display::TextField> m_title, m_currTxt, m_totalTxt;
    QList<QPointer<engine::display::DisplayObject>> m_targetArr;

    bool m_isClick = false;
    double m_volums = 0.8;
    QPointer<engine::movie::Timeline> m_movie;
    QPointer<LessonBox> m_lessonRead;
    double m_rate = 12;
    QPointer<LessonMovieLoad> m_load;
    bool m_lessonReady = false;
    bool m_knobHeld = false;

    FrameHandler *m_introWatch = nullptr;
    FrameHandler *m_update = nullptr;
    QPointer<QObject> m_calls;   // owner of the template's delayed calls
    QPointer<QObject> m_wiring;  // context of the controls' listeners
    QPointer<QObject> m_wheel;   // the stage's wheel while the pointer is over the volume
    QPointer<QObject> m_holding; // the stage's moves and release while the knob is held
    QPointer<engine::display::Sprite> m_stage;
    bool m_released = false;
};

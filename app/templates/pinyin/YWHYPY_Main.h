#pragma once

#include "templates/TemplateBase.h"

#include <QList>
#include <QPointer>

class LessonMovieLoad;

namespace engine::display {
class DisplayObject;
class Sprite;
} // namespace engine::display
namespace engine::movie {
class MovieLoader;
}

// YWHYPY, Hanyu Pinyin: the lesson movie is never shown whole. Frame 1 of the template offers
// its finals (Pronoun_bt), strokes (Strokes_bt), picture with its voice (Icon_bt) and tone chart
// (Tone_bt for lessons of one frame, Tone_bt1 for longer ones), each clip taken out of the lesson
// into the template while it shows; frame 2 (Spell_bt) is the spelling board "pingdu" driven by
// the sectors of the turntable "zhuanpan", with the board title in houseBox.
class YWHYPY_Main : public TemplateBase
{
    Q_OBJECT
public:
    // The text after the first "习" up to the next, cut before a half-width "(" ("" without "习").
    static QString boardTitle(const QString &title);

    QString title() const { return m_title; }
    // Pointer input is taken only once the lesson has been set up.
    bool inputBlocked() const;
    engine::movie::Timeline *lesson() const { return m_lesson; }
    engine::movie::Timeline *finals() const { return m_finals; }
    engine::movie::Timeline *strokes() const { return m_strokes; }
    engine::movie::Timeline *picture() const { return m_picture; }
    engine::movie::Timeline *toneChart() const { return m_tone; }
    engine::movie::Timeline *board() const { return m_board; }
    engine::movie::Timeline *turntable() const { return m_turntable; }
    // The sectors wired on the turntable, by name, and the tap clips of the board's frame.
    QStringList sectors() const { return m_sectorNames; }
    QList<engine::movie::Timeline *> tapClips() const;
    // Whether a clip taken from the lesson shows (is a child of the template).
    bool shows(const engine::display::DisplayObject *clip) const;

protected:
    void onBuilt() override;
    void onInitFlash(const QString &data) override;
    void onDisMe() override;

private:
    void lessonArrived(engine::movie::MovieLoader *loader);
    void setUp();
    void wire(const QString &button, void (YWHYPY_Main::*action)());
    engine::movie::Timeline *take(const QString &name, engine::movie::Timeline *from = nullptr) const;
    void show(engine::display::DisplayObject *clip);
    void hide(engine::display::DisplayObject *clip);
    void hideFinals();
    void hideStrokes();
    void hidePicture();
    void hideTone();
    void tonesToFrame1();
    void forgetTapClips();
    void putAway(QPointer<engine::movie::Timeline> &clip);
    void watch();

    void onPronoun();
    void onStrokes();
    void onIcon();
    void onTone();
    void onSpell();
    void onSector(const QString &sectorName);
    void onBack();

    QString m_title;
    QPointer<LessonMovieLoad> m_load;
    QPointer<engine::movie::Timeline> m_lesson;
    QPointer<engine::movie::Timeline> m_finals, m_strokes, m_picture, m_voice, m_tone, m_board, m_turntable;
    QList<QPointer<engine::movie::Timeline>> m_taps;
    QStringList m_sectorNames;
    // Hidden clips wait here, out of the display list, until they show again or the template goes.
    QPointer<engine::display::Sprite> m_shelf;
    QPointer<QObject> m_wiring, m_boardWiring, m_tapWiring;
    FrameHandler *m_watch = nullptr;
};

/*
 * Takes the text clip and the new-words clip out of a lesson and lets the pupil switch between
 * them. onLessonLoaded shows and starts the text; onWords pauses it and puts the words in its
 * place, and onText swaps them back. m_text stays set while the words are on display, so a test of
 * m_text tells that a lesson is there, not which clip is showing.
 */
#include "templates/KWXS/ChTextAppreciation1.h"

#include "engine/movie/Timeline.h"

using engine::display::DisplayObject;

void ChTextAppreciation1::onBuilt()
{
    setUpTimeKnob(QStringLiteral("movieBoll"), QStringLiteral("movieLine"));
    // The two sliders keep a level each: moved before the lesson arrives, each gives its own
    // level to what it controls once it is there.
    addSlider(QStringLiteral("volumeBoll"), QStringLiteral("volumeLine"), false,
              [this](double level) { setSoundSetting(level); });
    addSlider(QStringLiteral("lightBoll"), QStringLiteral("lightLine"), false, [this](double level) {
        m_light = level;
        applyLight();
    });
    onClick(QStringLiteral("playBtn"), [this] { onPlay(); });
    onClick(QStringLiteral("pauseBtn"), [this] { onPause(); });
    onClick(QStringLiteral("stopBtn"), [this] { onStop(); });
    // onClick tests only m_text, and a lesson may have a text but no words clip, hence the extra
    // test of m_words.
    onClick(QStringLiteral("wordBtn"), [this] {
        if (m_words)
            onWords();
    });
    onClick(QStringLiteral("textBtn"), [this] {
        if (m_words)
            onText();
    });
    setButtonEnabled(QStringLiteral("textBtn"), false);
    // no lesson gives this template a picture clip: the picture panel stays hidden
    if (DisplayObject *box = getChildByName(QStringLiteral("pictureBox")))
        box->setVisible(false);
}

bool ChTextAppreciation1::showsWords() const
{
    // A set m_words is not enough: the clip starts out inside the lesson's holder and stays set
    // after takeOff, so its display parent decides.
    return m_words && m_words->parentSprite() == this;
}

// Does nothing without a text clip or its layer; m_light keeps the level, and onLessonLoaded calls
// this again once m_text is set.
void ChTextAppreciation1::applyLight()
{
    if (DisplayObject *layer = m_text ? m_text->getChildByName(QStringLiteral("touming")) : nullptr)
        layer->setAlpha(m_light);
}

void ChTextAppreciation1::placeText()
{
    DisplayObject *mask = getChildByName(QStringLiteral("contentMask"));
    // A mask at (40, 30) puts the text at (35, 24); without a mask it goes to (0, 0).
    putOnTop(m_text, mask ? mask->x() - 5 : 0, mask ? mask->y() - 6 : 0, mask);
}

void ChTextAppreciation1::onLessonLoaded(engine::movie::Timeline *lesson)
{
    auto *holder = lesson->child<engine::movie::Timeline>(QStringLiteral("qwe"));
    if (!holder)
        return;
    // The holder is put on frame 1 before its children are looked up, so the clips are the ones of
    // that frame.
    holder->gotoAndStop(1);
    auto *text = holder->child<engine::movie::Timeline>(QStringLiteral("wenzi_mc"));
    if (!text)
        return;
    // May be null. It is set only after the text was found, so a lesson without text leaves both
    // members untouched.
    m_words = holder->child<engine::movie::Timeline>(QStringLiteral("shz_mc"));
    m_text = text;
    placeText();
    startFrames();
    setSoundSetting(m_volume);
    applyLight();
    text->gotoAndPlay(1);
    setButtonEnabled(QStringLiteral("playBtn"), false);
    setButtonEnabled(QStringLiteral("pauseBtn"), true);
    setButtonEnabled(QStringLiteral("stopBtn"), true);
}

void ChTextAppreciation1::onPlay()
{
    startFrames();
    m_text->play();
    setButtonEnabled(QStringLiteral("pauseBtn"), true);
    setButtonEnabled(QStringLiteral("playBtn"), false);
}

void ChTextAppreciation1::onPause()
{
    stopFrames();
    m_text->stop();
    setButtonEnabled(QStringLiteral("pauseBtn"), false);
    setButtonEnabled(QStringLiteral("playBtn"), true);
}

void ChTextAppreciation1::onStop()
{
    stopFrames();
    m_text->gotoAndStop(1);
    setButtonEnabled(QStringLiteral("pauseBtn"), false);
    setButtonEnabled(QStringLiteral("playBtn"), true);
}

void ChTextAppreciation1::onWords()
{
    // Pausing comes first because step tests only m_text: a handler left running would go on
    // moving the knob for a text that is off the display.
    onPause();
    setButtonEnabled(QStringLiteral("wordBtn"), false);
    setButtonEnabled(QStringLiteral("textBtn"), true);
    takeOff(m_text);
    DisplayObject *mask = getChildByName(QStringLiteral("contentMask"));
    // Placed by the middle of the mask: a mask at (100, 50) sized 300 by 200 gives x = 100 + 150 +
    // 0.5 = 250.5 and y = 50 + 100 + 20.5 = 170.5.
    putOnTop(m_words, mask ? mask->x() + mask->width() / 2 + 0.5 : 0,
             mask ? mask->y() + mask->height() / 2 + 20.5 : 0, mask);
}

void ChTextAppreciation1::onText()
{
    setButtonEnabled(QStringLiteral("wordBtn"), true);
    setButtonEnabled(QStringLiteral("textBtn"), false);
    takeOff(m_words);
    placeText();
    // Only the frame handler starts here; a text stopped by onPause stays on its frame until play
    // is pressed.
    startFrames();
}

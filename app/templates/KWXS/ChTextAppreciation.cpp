/*
 * Plays a lesson's text clip and picture clip over the template's backdrop and starts, pauses and
 * stops the two together. onBuilt wires the knob, sliders and buttons before any lesson exists;
 * onLessonLoaded later moves the clips onto the template and starts them. From then on the base's
 * frame handler watches the text clip and calls onStop when it reaches its last frame. The
 * playback methods use m_text unchecked, so they rely on callers that test it first, as onClick
 * and step do.
 */
#include "templates/KWXS/ChTextAppreciation.h"

#include "engine/display/TextField.h"
#include "engine/movie/Timeline.h"

using engine::display::DisplayObject;

void ChTextAppreciation::onBuilt()
{
    setUpTimeKnob(QStringLiteral("bollBtn"), QStringLiteral("lineBg"));
    // addSlider returns a slider even when the knob or line is missing, and the base owns it, so
    // m_volumeSlider and m_contrastSlider can be used unchecked from here on.
    m_volumeSlider = addSlider(QStringLiteral("volumeBoll"), QStringLiteral("volumeLine"), true,
                               [this](double level) { setSoundSetting(level); });
    m_contrastSlider =
        addSlider(QStringLiteral("contrastBoll"), QStringLiteral("contrastLine"), true, [this](double level) {
            m_contrast = level;
            if (DisplayObject *box = getChildByName(QStringLiteral("movieBox")))
                box->setAlpha(level); // at once, lesson or not
        });
    m_volumeSlider->responds = m_contrastSlider->responds = false;
    onClick(QStringLiteral("playBtn"), [this] { onPlay(); });
    onClick(QStringLiteral("pauseBtn"), [this] { onPause(); });
    onClick(QStringLiteral("stopBtn"), [this] { onStop(); });
    // The last argument lets this button work before the lesson arrives; a level set that early is
    // kept in m_volume and reaches the clip in onLessonLoaded.
    onClick(
        QStringLiteral("volumeBtn"),
        [this] {
            showPair(QStringLiteral("volumeLine"), QStringLiteral("volumeBoll"), m_volumeSlider,
                     !m_volumeSlider->responds);
        },
        false);
    onClick(
        QStringLiteral("contrastBtn"),
        [this] {
            showPair(QStringLiteral("contrastLine"), QStringLiteral("contrastBoll"), m_contrastSlider,
                     !m_contrastSlider->responds);
        },
        false);
    // the new-words button has no clip to show: no lesson gives this template one
}

void ChTextAppreciation::readTitle(const QJsonObject &lesson)
{
    if (auto *title = child<engine::display::TextField>(QStringLiteral("titleTxt")))
        title->setText(lesson.value(QStringLiteral("title")).toString());
}

// Keeps visibility and `responds` equal, because the buttons read `responds` to decide whether the
// next click shows or hides the pair.
void ChTextAppreciation::showPair(const QString &line, const QString &knob, Slider *slider, bool show)
{
    for (const QString &name : {line, knob})
        if (DisplayObject *o = getChildByName(name))
            o->setVisible(show);
    slider->responds = show;
}

void ChTextAppreciation::onLessonLoaded(engine::movie::Timeline *lesson)
{
    auto *text = lesson->child<engine::movie::Timeline>(QStringLiteral("wz"));
    if (!text)
        return;
    // Must be set before setSoundSetting below, which passes the volume on only when m_text is
    // there.
    m_text = text;
    startFrames();
    DisplayObject *box = getChildByName(QStringLiteral("movieBox"));
    DisplayObject *boxMask = getChildByName(QStringLiteral("movieMask"));
    if (box && boxMask)
        box->setMask(boxMask);
    putOnTop(text, box ? box->x() : 0, box ? box->y() : 0);
    text->play();
    setSoundSetting(m_volume);
    if (box)
        box->setAlpha(m_contrast);
    if (auto *picture = lesson->child<engine::movie::Timeline>(QStringLiteral("tp"))) {
        m_picture = picture;
        DisplayObject *picMask = getChildByName(QStringLiteral("picMask"));
        // Places the picture by the mask's right edge and middle: a mask at (100, 50) sized 200 by
        // 80 gives x = 100 + 200 - 7 = 293 and y = 50 + 40 = 90.
        const double x = picMask ? picMask->x() + picMask->width() - 7 : 0;
        const double y = picMask ? picMask->y() + picMask->height() / 2 : 0;
        putOnTop(picture, x, y, picMask);
        picture->play();
    }
    for (const QString &name : {QStringLiteral("volumeLine"), QStringLiteral("volumeBoll"),
                                QStringLiteral("contrastLine"), QStringLiteral("contrastBoll")})
        if (DisplayObject *o = getChildByName(name)) {
            // Added again after the clips, so that the sliders lie above them and not underneath.
            addChild(o);
            o->setVisible(false);
        }
    // Matches the hiding above; if a slider still responded, the first click on its button would
    // hide it again.
    m_volumeSlider->responds = m_contrastSlider->responds = false;
}

void ChTextAppreciation::showPlayButton(bool play)
{
    if (DisplayObject *b = getChildByName(QStringLiteral("playBtn")))
        b->setVisible(play);
    if (DisplayObject *b = getChildByName(QStringLiteral("pauseBtn")))
        b->setVisible(!play);
}

void ChTextAppreciation::onPlay()
{
    startFrames();
    m_text->play();
    if (m_picture)
        m_picture->play();
    showPlayButton(false);
}

void ChTextAppreciation::onPause()
{
    stopFrames();
    m_text->stop();
    if (m_picture)
        m_picture->stop();
    showPlayButton(true);
}

void ChTextAppreciation::onStop()
{
    stopFrames();
    // When step calls this at the end of the text, it places the knob afterwards and so finds
    // frame 1.
    m_text->gotoAndStop(1);
    if (m_picture)
        m_picture->gotoAndStop(1);
    showPlayButton(true);
}

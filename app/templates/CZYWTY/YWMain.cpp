/*
 * The text page comes up in stages: onBuilt looks up the layout's parts, onInitFlash sets the
 * title and starts loading the lesson, and lessonArrived puts the page behind the window, wires
 * the pointer and starts the music. Until that last stage the knob and the music toggle do
 * nothing. A press on the knob sets m_dragging, and each move then recomputes the page's y through
 * pageY. onDisMe undoes the wiring, the drag, the music and the load.
 */
#include "templates/CZYWTY/YWMain.h"

#include "templates/LessonLoads.h"

#include "engine/display/MouseEvent.h"
#include "engine/display/TextField.h"
#include "engine/media/SoundSystem.h"
#include "engine/movie/MovieLoader.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/movie/MovieSounds.h"
#include "engine/movie/Timeline.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTemplates, "qx.templates")

using engine::display::Event;
using engine::display::MouseEvent;

double YWMain::pageY(double knobY, double trackY, double trackHeight, double knobHeight, double maskY,
                     double maskHeight, double pageHeight)
{
    // r is the knob's share of its travel, 0 at the top. With a track at y 100 and 300 high, a
    // knob 49.5 high, a window at y 80 and 400 high and a page 1000 high, span is 250; a knob at
    // 225 gives r = 0.5 and y = 0.5 * (80 - 1000 + 200) + 80 = -280. A span of 0 would divide by
    // zero, so the page then stays at maskY.
    const double span = trackHeight - knobHeight - 0.5;
    const double r = span != 0 ? (knobY - trackY) / span : 0;
    return r * (maskY - pageHeight + maskHeight * 0.5) + maskY;
}

void YWMain::onBuilt()
{
    m_title = child<engine::display::TextField>(QStringLiteral("title"));
    m_mask = getChildByName(QStringLiteral("mc_mask"));
    m_track = getChildByName(QStringLiteral("yueshu"));
    m_knob = getChildByName(QStringLiteral("huakuai"));
    m_toggle = child<engine::movie::Timeline>(QStringLiteral("closeMp3"));
    if (m_toggle) {
        m_toggle->setMouseChildren(false);
        m_toggle->setHandCursor(true);
    }
    if (m_knob)
        m_knob->setHandCursor(true);
    m_wiring = new QObject(this);
}

bool YWMain::musicPlaying() const
{
    return runtime() && runtime()->sounds()->isPlaying(QStringLiteral("bgSound"));
}

void YWMain::playMusic()
{
    // Stopping first keeps a second start from overlapping one that still sounds.
    stopMusic();
    if (runtime())
        runtime()->sounds()->play(QStringLiteral("bgSound"), this, 0, 1);
}

void YWMain::stopMusic()
{
    if (!runtime())
        return;
    // also a start still waiting for the sound to be ready
    const int symbol = runtime()->document().findLinkage(QStringLiteral("bgSound"));
    if (symbol >= 0)
        runtime()->sounds()->stopEvent(symbol);
}

void YWMain::onInitFlash(const QString &data)
{
    stopMusic();
    const QJsonObject lesson = parseData(data);
    if (m_title)
        m_title->setText(lesson.value(QStringLiteral("title")).toString());
    m_load = newMovieLoad();
    m_load->start(
        lesson.value(QStringLiteral("url")).toString(),
        [this](engine::movie::MovieLoader *loader) { lessonArrived(loader); }, [] {});
}

void YWMain::lessonArrived(engine::movie::MovieLoader *loader)
{
    engine::movie::Timeline *lesson = loader->content();
    engine::display::DisplayObject *page = lesson ? lesson->getChildByName(QStringLiteral("ball")) : nullptr;
    if (!page)
        return; // a lesson without its page: the title alone shows
    m_page = page;
    addChild(page);
    page->setMask(m_mask);
    if (m_knob && m_track) {
        m_knob->addEventListener(MouseEvent::MouseDown, m_wiring, [this](Event &) {
            const double h = m_track->height() - m_knob->height();
            // The zero width lets the knob move vertically alone.
            m_knob->startDrag(QRectF(m_track->x() - 2.2, m_track->y(), 0, h));
            m_dragging = true;
        });
        addEventListener(MouseEvent::MouseMove, m_wiring, [this](Event &) {
            if (m_dragging)
                followKnob();
        });
        // only a release over the template ends the drag
        addEventListener(MouseEvent::MouseUp, m_wiring, [this](Event &) {
            if (!m_dragging)
                return;
            m_dragging = false;
            m_knob->stopDrag();
        });
    }
    playMusic();
    if (m_toggle)
        m_toggle->addEventListener(MouseEvent::Click, m_wiring, [this](Event &) { onToggle(); });
}

void YWMain::followKnob()
{
    if (!m_page || !m_knob || !m_track || !m_mask)
        return;
    m_page->setY(pageY(m_knob->y(), m_track->y(), m_track->height(), m_knob->height(), m_mask->y(),
                       m_mask->height(), m_page->height()));
}

void YWMain::onToggle()
{
    // The label's text is the toggle's state and names what a click will do: MUSIC_OFF, the offer
    // to switch on, stands while the music is off. Music that has played to its end leaves the
    // label as it was, so the next click then changes the text alone.
    auto *label = m_toggle ? m_toggle->child<engine::display::TextField>(QStringLiteral("label")) : nullptr;
    if (!label)
        return;
    if (label->text() == MUSIC_OFF) {
        label->setText(MUSIC_ON);
        playMusic(); // from its beginning, once
    } else {
        label->setText(MUSIC_OFF);
        stopMusic();
    }
}

void YWMain::onDisMe()
{
    // Deleting the context first drops the listeners, so no pointer event reaches a handler while
    // the parts are let go.
    delete m_wiring.data();
    if (m_dragging && m_knob)
        m_knob->stopDrag();
    m_dragging = false;
    stopMusic();
    if (m_page)
        m_page->removeFromParent(true);
    m_page = nullptr;
    m_knob = m_track = nullptr;
    m_toggle = nullptr;
    if (m_load)
        m_load->cancel();
    qCDebug(lcTemplates).noquote() << QStringLiteral("成语积累模板销毁");
}

/*
 * Loading is a chain in which each arrival starts the next request: pictures one by one, then the
 * labels, then the sound, whose arrival sets m_ready and starts playback. From then on step runs
 * per frame, moves the knob to the playback position and turns the page when its time is over.
 * While a channel exists it gives the position; without one, m_stoppedAt does. The play, stop and
 * knob handlers therefore go through playFrom and stopPlayback, which keep the two in step.
 */
#include "templates/KWLDMB/KWLD_Main.h"

#include "templates/KWLDMB/PageBox.h"
#include "templates/LessonAddress.h"
#include "templates/LessonLoads.h"

#include "tool/JsonText.h"

#include "engine/display/MouseEvent.h"
#include "engine/display/TextField.h"
#include "engine/media/SoundSystem.h"
#include "engine/services/Services.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

using engine::display::Event;
using engine::display::MouseEvent;

namespace {

int g_maxPages = 100;

} // namespace

int KWLD_Main::maxPages()
{
    return g_maxPages;
}

void KWLD_Main::setMaxPages(int pages)
{
    // With a limit of 0 requestPicture goes straight to the labels. The limit is shared by all
    // instances.
    g_maxPages = std::max(0, pages);
}

KWLD_Main::KWLD_Main() = default;

KWLD_Main::~KWLD_Main() = default;

void KWLD_Main::onBuilt()
{
    m_title = child<engine::display::TextField>(QStringLiteral("title"));
    m_playBtn = getChildByName(QStringLiteral("playBtn"));
    m_stopBtn = getChildByName(QStringLiteral("stopBtn"));
    m_prevBtn = getChildByName(QStringLiteral("prevBtn"));
    m_nextBtn = getChildByName(QStringLiteral("nextBtn"));
    m_volumeBtn = child<engine::movie::Timeline>(QStringLiteral("volumeBtn"));
    m_showLine = child<engine::movie::Timeline>(QStringLiteral("showLine"));
    m_boll = m_showLine ? m_showLine->getChildByName(QStringLiteral("boll")) : nullptr;
    if (auto *view = child<engine::movie::Timeline>(QStringLiteral("pageBox")))
        m_pageBox = new PageBox(view);
    if (m_title)
        m_title->setMouseEnabled(false);
    if (m_volumeBtn) {
        m_volumeBtn->gotoAndStop(1);
        m_volumeBtn->setMouseChildren(false);
        m_volumeBtn->setHandCursor(true);
    }
    if (m_boll) {
        m_boll->setHandCursor(true);
        if (auto *sprite = qobject_cast<engine::display::Sprite *>(m_boll.data()))
            sprite->setMouseChildren(false);
    }
    m_frames = new FrameHandler(this, juggler(), [this] { step(); });
    m_wiring = new QObject(this);
    // Wires a button that may be absent. The listener tests m_ready at the click, so the button
    // stays inert until onSoundLoaded.
    auto onClick = [this](engine::display::DisplayObject *o, void (KWLD_Main::*fn)()) {
        if (o)
            o->addEventListener(MouseEvent::Click, m_wiring, [this, fn](Event &) {
                if (m_ready)
                    (this->*fn)();
            });
    };
    onClick(m_playBtn, &KWLD_Main::onPlay);
    onClick(m_stopBtn, &KWLD_Main::onStop);
    onClick(m_volumeBtn, &KWLD_Main::onVolume);
    onClick(m_prevBtn, &KWLD_Main::onPrev);
    onClick(m_nextBtn, &KWLD_Main::onNext);
    if (m_boll)
        m_boll->addEventListener(MouseEvent::MouseDown, m_wiring, [this](Event &) {
            if (m_ready)
                onKnobDown();
        });
    // play shows, inert, until the sound has loaded
    showPlaying(false);
}

PageBox *KWLD_Main::pageView() const
{
    return m_pageBox;
}

bool KWLD_Main::isPlaying() const
{
    return m_channel && m_channel->isPlaying();
}

double KWLD_Main::lengthSeconds() const
{
    return m_sound ? m_sound->length() / 1000.0 : 0.0;
}

void KWLD_Main::onInitFlash(const QString &data)
{
    const QJsonObject lesson = parseData(data);
    if (m_title)
        m_title->setText(LOADING);
    const std::optional<QString> path =
        LessonAddress::readPath(lesson.value(QStringLiteral("url")).toString());
    if (!path)
        return; // nothing to load: the loading text stays
    m_path = *path;
    m_pngIndex = 1;
    m_pictureLoad = newPictureLoad();
    requestPicture();
}

void KWLD_Main::requestPicture()
{
    // Here m_pngIndex is the number of the next picture, counted from 1. If page 1 and page 2 come
    // and page 3 does not, two pictures are kept and the labels follow.
    if (m_pngIndex > maxPages()) {
        requestLabels();
        return;
    }
    const QString page = LessonAddress::replaceFirstSwf(m_path, QStringLiteral("page%1.png").arg(m_pngIndex));
    m_pictureLoad->start(
        LessonAddress::encode(page),
        [this](const QImage &picture) {
            m_pictures.append(picture);
            ++m_pngIndex;
            requestPicture();
        },
        // the first picture that does not come is the end of the pictures
        [this] { requestLabels(); });
}

void KWLD_Main::requestLabels()
{
    m_labelLoad = newTextLoad();
    m_labelLoad->start(
        LessonAddress::encode(LessonAddress::replaceFirstSwf(m_path, QStringLiteral(".txt"))),
        [this](const QString &text) {
            QJsonParseError error;
            const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
            const QJsonValue list = doc.object().value(QStringLiteral("labelArray"));
            if (error.error != QJsonParseError::NoError || !list.isArray())
                return; // not a label list: the template stays loading
            const QJsonArray entries = list.toArray();
            m_labels.clear();
            // Entry 0 of the list is skipped, so m_labels[0] is entry 1. With one entry or none
            // there are no labels: the sound still plays, but no page shows.
            for (qsizetype i = 1; i < entries.size(); ++i) {
                const QJsonObject e = entries[i].toObject();
                m_labels.append({e.value(QStringLiteral("name")).toString(),
                                 JsonText::of(e.value(QStringLiteral("frame"))).toDouble()});
            }
            requestSound();
        },
        [] {});
}

void KWLD_Main::requestSound()
{
    const QString file = LessonAddress::replaceFirstSwf(m_path, QStringLiteral("sound1.mp3"));
    m_soundLoad = newSoundLoad();
    m_soundLoad->start(
        LessonAddress::encode(file), file, [this](engine::media::Sound *sound) { onSoundLoaded(sound); },
        [] {});
}

void KWLD_Main::onSoundLoaded(engine::media::Sound *sound)
{
    m_sound = sound;
    if (m_title)
        m_title->setText({});
    m_ready = true;
    playFrom(0);
    m_frames->start();
    showPlaying(true);
    // From here on m_pngIndex is an index into m_labels, no longer a picture number.
    m_pngIndex = 0;
    showPage(0);
}

double KWLD_Main::readingTime(int i) const
{
    if (i < 0 || i >= m_labels.size())
        return 0;
    // The last label has no successor and lasts until the sound ends. Frames 0, 72 and 192 in a 10
    // s sound give 3 s, 5 s and 10 - 192 / 24 = 2 s.
    if (i == m_labels.size() - 1)
        return lengthSeconds() - m_labels[i].frame / kLabelRate;
    return (m_labels[i + 1].frame - m_labels[i].frame) / kLabelRate;
}

double KWLD_Main::turnTime(int i) const
{
    // Counted from the first label's frame: frames 0, 72 and 192 give 3 s and 8 s. The last label,
    // like an index out of range, gives the sound's whole length.
    if (i >= 0 && i < m_labels.size() - 1)
        return (m_labels[i + 1].frame - m_labels[0].frame) / kLabelRate;
    return lengthSeconds();
}

void KWLD_Main::showPage(int index)
{
    // an index without a label, or a label without its picture, shows no new page
    if (!m_pageBox || index < 0 || index >= m_labels.size())
        return;
    bool ok = false;
    // The picture number follows the first four characters of the name: "page3" gives 3 and so
    // m_pictures[2]. Labels may therefore repeat or skip pictures.
    const int number = m_labels[index].name.mid(4).trimmed().toInt(&ok);
    if (!ok || number < 1 || number > m_pictures.size())
        return;
    m_pageBox->setPage({m_pictures[number - 1], readingTime(index)});
}

void KWLD_Main::step()
{
    const double length = lengthSeconds();
    // At 15 s of 60 s the knob stands at 500 * 15 / 60 = 125; a length of 0 puts it at 0 instead
    // of dividing by zero.
    const double position = (m_channel ? m_channel->position() : m_stoppedAt) / 1000.0;
    if (m_boll)
        m_boll->setX(length > 0 ? kLineLength * position / length : 0);
    const int last = int(m_labels.size()) - 1;
    // At most one page turns per call, so a position several pages ahead is caught up over the
    // next frames.
    if (m_pngIndex < last && position > turnTime(m_pngIndex)) {
        ++m_pngIndex;
        showPage(m_pngIndex);
    }
}

void KWLD_Main::playFrom(qint64 ms)
{
    // Stopping writes the old channel's position to m_stoppedAt, so ms must be stored after it. ms
    // is a copy, which lets onPlay pass m_stoppedAt itself.
    stopPlayback();
    if (!m_sound)
        return;
    m_channel = engine::services::Services::sound().play(m_sound, std::max<qint64>(0, ms), 1, m_volume);
    m_stoppedAt = ms;
    if (m_channel)
        connect(m_channel, &engine::media::Channel::completed, m_wiring, [this] { onSoundEnd(); });
}

void KWLD_Main::stopPlayback()
{
    if (!m_channel)
        return;
    // The position is read before the stop. The channel is also forgotten and disconnected first,
    // so that a completed signal raised by stopping could not run onSoundEnd and go back to the
    // first page.
    m_stoppedAt = m_channel->position();
    engine::media::Channel *channel = m_channel;
    m_channel = nullptr;
    channel->disconnect(m_wiring);
    channel->stop();
}

void KWLD_Main::onSoundEnd()
{
    m_channel = nullptr;
    // The full length marks the narration as ended; onPlay compares with it to begin again at 0.
    m_stoppedAt = m_sound ? m_sound->length() : 0;
    m_frames->stop();
    showPlaying(false);
    if (m_boll)
        m_boll->setX(0);
    m_pngIndex = 0;
    showPage(0);
    // This must follow showPage: setPage clears the pause, and the first page would otherwise
    // scroll without narration.
    if (m_pageBox)
        m_pageBox->pausePage();
}

void KWLD_Main::showPlaying(bool playing)
{
    if (m_stopBtn)
        m_stopBtn->setVisible(playing);
    if (m_playBtn)
        m_playBtn->setVisible(!playing);
}

void KWLD_Main::onPlay()
{
    if (m_pageBox)
        m_pageBox->playPage();
    showPlaying(true);
    const qint64 length = m_sound ? m_sound->length() : 0;
    // after the end the narration starts again from its beginning
    playFrom(m_stoppedAt == length ? 0 : m_stoppedAt);
    m_frames->start();
}

void KWLD_Main::onStop()
{
    if (m_pageBox)
        m_pageBox->pausePage();
    showPlaying(false);
    stopPlayback();
    m_frames->stop();
}

void KWLD_Main::onVolume()
{
    if (!m_volumeBtn)
        return;
    // The clip's frame holds the mute state, 1 for sounding and 2 for muted. m_volume carries it
    // to the next playFrom, so a new channel starts muted too.
    const bool on = m_volumeBtn->currentFrame() == 1;
    m_volume = on ? 0 : 1;
    m_volumeBtn->gotoAndStop(on ? 2 : 1);
    if (m_channel)
        m_channel->setVolume(m_volume);
}

void KWLD_Main::onPrev()
{
    // Turning by hand changes the page view alone; the narration is not moved.
    if (m_pngIndex <= 0)
        return;
    --m_pngIndex;
    showPage(m_pngIndex);
}

void KWLD_Main::onNext()
{
    if (m_pngIndex >= m_pictures.size() - 1)
        return;
    ++m_pngIndex;
    showPage(m_pngIndex);
}

void KWLD_Main::onKnobDown()
{
    stopPlayback();
    // A running step would keep writing the knob's x against the drag.
    m_frames->stop();
    m_knobHeld = true;
    m_boll->startDrag(QRectF(0, m_boll->y(), kLineLength, 0));
    // A release anywhere ends the drag as a release on the knob would: let go off the knob, it
    // would otherwise leave the narration stopped and the knob following the pointer.
    delete m_holding.data();
    m_holding = new QObject(m_wiring);
    if (engine::display::Sprite *top = stageRoot())
        top->addEventListener(MouseEvent::MouseUp, m_holding, [this](Event &) { onKnobUp(); });
}

void KWLD_Main::onKnobUp()
{
    if (!m_knobHeld)
        return;
    m_knobHeld = false;
    // Deleted later because this method runs inside the listener whose context the object is.
    m_holding->deleteLater();
    m_holding = nullptr;
    if (m_boll)
        m_boll->stopDrag();
    // The knob at 125 in a 10 s sound gives 125 * 10000 / 500 = 2500 ms, which is label frame 60
    // below.
    const qint64 start = m_boll && m_sound ? qint64(m_boll->x() * m_sound->length() / kLineLength) : 0;
    playFrom(start);
    showPlaying(true);
    m_frames->start();
    const int f = int(start / 1000.0 * kLabelRate);
    // Searching from the back finds the latest label that has begun: with labels at 0, 72 and 192,
    // frame 60 gives label 0. A time before the first label leaves the page as it is.
    for (int i = int(m_labels.size()) - 1; i >= 0; --i) {
        if (int(m_labels[i].frame) <= f) {
            m_pngIndex = i;
            showPage(i);
            break;
        }
    }
}

void KWLD_Main::onDisMe()
{
    m_frames->stop();
    delete m_wiring.data(); // the buttons', the knob's and the stage's listeners
    m_knobHeld = false;
    if (m_boll)
        m_boll->stopDrag();
    // Stopped while the channel still exists, since the load deleted next takes it along.
    stopPlayback();
    delete m_soundLoad.data(); // the sound and its channels
    m_sound = nullptr;
    m_ready = false;
    if (m_pageBox)
        m_pageBox->destory();
}

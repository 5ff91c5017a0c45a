/*
 * Shows one chat message in a bubble as text, voice, picture or failure line. setMessage() picks
 * the form by the message's kind. Text and voice stand at once, a picture is first decoded on the
 * thread pool, and a stored file is fetched so that its body can go through showForm() in turn.
 * Each form that is finished emits shown. m_shows holds the current form and decides what a touch
 * does: playVoice() for a voice, openViewer() for a picture. destroy() cuts off pending decodes,
 * the fetch and the sound.
 */
#include "comp/studyCircle/ChatItem.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "comm/COMM_URL.h"
#include "comp/studyCircle/ChatScreen.h"
#include "comp/studyCircle/OnlineUserRecord.h"
#include "comp/studyCircle/VoiceWav.h"
#include "overlay/PicturePanel.h"

#include "engine/display/Event.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Scale9Image.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/media/SoundSystem.h"
#include "engine/net/Request.h"
#include "engine/net/Transport.h"
#include "engine/services/Services.h"

#include <QtConcurrent/QtConcurrentRun>

using engine::display::DisplayObject;
using engine::display::Image;
using engine::display::MovieClip;
using engine::display::Scale9Image;
using engine::display::Sprite;
using engine::display::TextField;
using engine::display::TouchEvent;
using engine::display::TouchPhase;
using engine::services::Services;

namespace {

// A decode on the thread pool; the bubble hears of it only while it lives.
template <typename F> QFutureWatcher<QImage> *decodeOffThread(QObject *owner, F decode)
{
    // The owner is the watcher's parent, so the watcher goes when the bubble does.
    auto *watcher = new QFutureWatcher<QImage>(owner);
    watcher->setFuture(QtConcurrent::run(std::move(decode)));
    return watcher;
}

void abandon(QFutureWatcher<QImage> *&watcher)
{
    if (!watcher)
        return;
    // Cut before the deletion, which comes later: this also runs inside the watcher's own finished
    // handler, where deleting the sender directly would not do.
    watcher->disconnect();
    // The decode finishes on its own; nothing is told of it.
    watcher->deleteLater();
    // The caller's pointer is cleared through the reference, so isLoading() and openViewer() see
    // at once that no decode is pending.
    watcher = nullptr;
}

} // namespace

ChatItem::ChatItem(Side side, ChatScreen *screen, QObject *parent)
    : Sprite(parent), m_side(side), m_screenObject(screen ? screen->screenObject() : nullptr),
      m_screen(screen)
{
    setName(side == Side::Mine ? QStringLiteral("myItem") : QStringLiteral("otherItem"));
    build();
}

ChatItem::~ChatItem()
{
    destroy();
}

void ChatItem::build()
{
    engine::assets::AssetBuilder *builder = Global::FRIEND_SWF;
    Sprite *art = builder ? builder->createSprite(m_side == Side::Mine ? QStringLiteral("spr_mymsg")
                                                                       : QStringLiteral("spr_othermsg"))
                          : nullptr;
    // Without its art the bubble stays empty: m_txt is never set, and setMessage() returns at its
    // first check.
    if (!art)
        return;
    m_art = art;
    addChild(art);
    m_photo = art->child<MovieClip>(QStringLiteral("photoMc"));
    m_time = art->child<TextField>(QStringLiteral("timeTxt"));
    m_txt = art->child<TextField>(QStringLiteral("txt"));
    m_bg = art->child<Scale9Image>(QStringLiteral("msgBg"));
    m_voiceBtn = art->child<MovieClip>(QStringLiteral("voiceBtn"));
    m_voiceTxt = art->child<TextField>(QStringLiteral("voiceTxt"));
    if (m_photo)
        m_photo->stop();
    if (m_voiceBtn) {
        m_voiceBtn->stop();
        m_voiceBtn->setVisible(false);
    }
    if (m_voiceTxt)
        m_voiceTxt->setVisible(false);
    for (TextField *t : {m_time.data(), m_txt.data(), m_voiceTxt.data()})
        if (t)
            t->setFontName(Global::fontName);
    // One listener serves the whole bubble; onTouch() sorts by form and target.
    addEventListener(TouchEvent::Touch, this, [this](engine::display::Event &e) { onTouch(e); });
}

void ChatItem::setMessage(const ChatMsgRecord &record)
{
    if (!m_txt || !m_bg || m_destroyed)
        return;
    m_record = record;
    // The partner's bubble shows the pupil's avatar, the pupil's bubble the partner's: so it always
    // was, and the pupils know it so.
    const QJsonValue avatar = m_side == Side::Other
                                  ? Global::userinfo.value_or(QJsonObject()).value(QStringLiteral("ImgId"))
                                  : QJsonValue(m_screen ? m_screen->currIcon() : QString());
    // Kept to the clip's last frame: with 3 frames, an avatar frame of 3 would show frame 2.
    if (m_photo)
        m_photo->setCurrentFrame(std::min(OnlineUserRecord::avatarFrame(avatar), m_photo->numFrames() - 1));
    // Where the pupil's own text ends, whatever its width (its place, x of msgBg + 162 - width - 15).
    m_anchorRight = m_bg->x() + 162 - 15;
    if (m_time)
        m_time->setText(record.DateTime);
    showForm(ChatMsgContent::kindOf(record.Msg), record.Msg);
}

void ChatItem::showForm(ChatMsgContent::Kind kind, const QString &msg)
{
    switch (kind) {
    case ChatMsgContent::Kind::Voice:
        showVoice(msg);
        break;
    case ChatMsgContent::Kind::Picture:
        decodePicture(msg);
        break;
    case ChatMsgContent::Kind::StoredFile:
        fetchStoredFile(msg);
        break;
    case ChatMsgContent::Kind::Text: {
        // A message of the text kind can still fail to give a text; then the failure line stands
        // in its place.
        const auto text = ChatMsgContent::text(msg);
        if (text)
            showText(*text);
        else
            showFailure(LOAD_FAILED, Shows::LoadFailed);
        break;
    }
    }
}

void ChatItem::showText(const QString &text)
{
    m_shows = Shows::Text;
    m_txt->setVisible(true);
    // The text is measured on one line first. Only when it comes out wider than WRAP_WIDTH is it
    // set again at that fixed width, growing downwards, so short messages keep a narrow bubble.
    m_txt->setAutoSize(engine::display::TextAutoSize::BothDirections);
    m_txt->setWordWrap(false);
    m_txt->setText(text);
    if (m_txt->width() > WRAP_WIDTH) {
        m_txt->setAutoSize(engine::display::TextAutoSize::Vertical);
        m_txt->setWordWrap(true);
        m_txt->setWidth(WRAP_WIDTH);
    }
    // Comes after the wrapping, since the background takes its size from the final text.
    sizeBackground();
    emit shown();
}

// The form's text stands in the bubble, 10 from each side of its background.
void ChatItem::sizeBackground()
{
    m_bg->setWidth(m_txt->width() + 20);
    m_bg->setHeight(m_txt->height() + 20);
    // The pupil's text keeps its right edge: with msgBg at x 100, a text 80 wide goes to 100 + 162
    // - 80 - 15 = 167 and ends at 247, the same place as m_anchorRight.
    if (m_side == Side::Mine)
        m_txt->setX(m_bg->x() + 162 - m_txt->width() - 15);
}

void ChatItem::showVoice(const QString &msg)
{
    m_shows = Shows::Voice;
    // The message as it came (shared, not copied): the decoder takes its marker off when it plays.
    m_payload = msg;
    if (m_voiceTxt) {
        m_voiceTxt->setAutoSize(engine::display::TextAutoSize::Horizontal);
        m_voiceTxt->setText(VOICE_LABEL);
        m_voiceTxt->setVisible(true);
    }
    m_txt->setText(QString());
    // The hidden text field still gives sizeBackground() its measure. Automatic sizing is turned
    // off first, or the width would follow the empty text instead of staying at VOICE_WIDTH.
    m_txt->setAutoSize(engine::display::TextAutoSize::None);
    m_txt->setWidth(VOICE_WIDTH);
    m_txt->setVisible(false);
    if (m_voiceBtn) {
        m_voiceBtn->setVisible(true);
        m_voiceBtn->stop();
    }
    sizeBackground();
    emit shown();
}

void ChatItem::decodePicture(const QString &msg)
{
    // Stays Nothing until the thumbnail arrives, so openViewer() refuses a tap made during the
    // decode.
    m_shows = Shows::Nothing;
    m_txt->setVisible(false);
    // The message as it came (shared, not copied): the decoder takes its markers off.
    m_payload = msg;
    m_listensForTaps = true;
    // A decode still running for an earlier message is dropped, so its picture cannot land in this
    // one.
    abandon(m_thumbnailWatcher);
    // The worker gets its own handle on the message and never touches the bubble, which may clear
    // m_payload or be deleted meanwhile.
    const QString payload = m_payload;
    m_thumbnailWatcher = decodeOffThread(this, [payload] {
        return ChatMsgContent::thumbnail(payload, int(THUMBNAIL_WIDTH)).value_or(QImage());
    });
    connect(m_thumbnailWatcher, &QFutureWatcherBase::finished, this, [this] {
        // Taken before abandon(), which clears the pointer.
        const QImage thumbnail = m_thumbnailWatcher->result();
        abandon(m_thumbnailWatcher);
        onThumbnail(thumbnail);
    });
}

void ChatItem::onThumbnail(const QImage &thumbnail)
{
    if (m_destroyed)
        return;
    // A decode that failed arrives as a null image. Taps are switched off then, as there is no
    // picture to open.
    if (thumbnail.isNull()) {
        m_listensForTaps = false;
        showFailure(ChatMsgContent::PICTURE_FAILED, Shows::PictureFailed);
        return;
    }
    m_shows = Shows::Picture;
    m_thumbnail = new Image(engine::display::Texture::fromImage(thumbnail));
    m_thumbnail->setName(QStringLiteral("picture"));
    m_thumbnail->setOwnsTexture(true);
    m_thumbnail->setSmoothing(true);
    // Only scaled down: a picture narrower than THUMBNAIL_WIDTH keeps its own size.
    if (m_thumbnail->width() > THUMBNAIL_WIDTH)
        m_thumbnail->setScale(THUMBNAIL_WIDTH / m_thumbnail->width());
    // The pupil's picture ends where the text is anchored.
    const double x = m_side == Side::Mine ? m_anchorRight - m_thumbnail->width() : m_txt->x();
    m_thumbnail->setPosition(x, m_txt->y());
    // Put in at the index of the hidden text, so it lies above the parts that are below the text.
    m_art->addChildAt(m_thumbnail, m_art->getChildIndex(m_txt));
    m_bg->setWidth(m_thumbnail->width() + 20);
    m_bg->setHeight(m_thumbnail->height() + 20);
    // The picture's size is known only now, after the decode, so the screen is told to place its
    // messages anew.
    if (m_screen && m_screenObject)
        m_screen->updateMsgPos();
    emit shown();
}

void ChatItem::fetchStoredFile(const QString &address)
{
    m_shows = Shows::Nothing;
    m_txt->setVisible(false);
    // Only the store's own files are fetched: the address comes from another pupil.
    if (!ChatMsgContent::isSafeStoredFile(address, COMM_URL::FARM_URL())) {
        showFailure(LOAD_FAILED, Shows::LoadFailed);
        return;
    }
    engine::net::Request *r = Services::transport().fetchText(engine::net::HttpRequest::get(address));
    m_fetch = r;
    connect(r, &engine::net::Request::text, this, [this](const QString &body) {
        // Cleared before the form is shown, so isLoading() no longer counts the fetch when shown
        // goes out.
        m_fetch.clear();
        const ChatMsgContent::Kind kind = ChatMsgContent::kindOfBody(body);
        // A body in the text form is no form a stored file has: it shows nothing.
        if (kind != ChatMsgContent::Kind::Text)
            showForm(kind, body);
    });
    connect(r, &engine::net::Request::failed, this, [this](int) {
        m_fetch.clear();
        showFailure(LOAD_FAILED, Shows::LoadFailed);
    });
}

void ChatItem::showFailure(const QString &text, Shows shows)
{
    m_shows = shows;
    m_txt->setVisible(true);
    m_txt->setAutoSize(engine::display::TextAutoSize::BothDirections);
    m_txt->setText(text);
    sizeBackground();
    emit shown();
}

bool ChatItem::isLoading() const
{
    // Covers the thumbnail and the stored file; the full decode for the viewer does not count as
    // loading.
    return m_thumbnailWatcher || m_fetch;
}

void ChatItem::onTouch(engine::display::Event &event)
{
    const auto &touch = static_cast<const TouchEvent &>(event);
    DisplayObject *target = event.target();
    if (m_shows == Shows::Voice) {
        // Only a touch that ends on the voice button or its label plays; the rest of the bubble
        // does nothing.
        const bool onControl = (m_voiceBtn && target == m_voiceBtn) || (m_voiceTxt && target == m_voiceTxt);
        if (touch.phase() == TouchPhase::Ended && onControl)
            playVoice();
        return;
    }
    if (!m_listensForTaps)
        return;
    // Only the height is kept: down at y 300 and up at y 300 opens the picture, up at y 304 counts
    // as a drag.
    if (touch.phase() == TouchPhase::Began) {
        m_touchStartY = touch.stageY();
    } else if (touch.phase() == TouchPhase::Ended && touch.stageY() == m_touchStartY) {
        // A touch that ends where it began (sideways is fine) is a tap; one that dragged the list is not.
        openViewer();
    }
}

void ChatItem::playVoice()
{
    if (m_destroyed || m_shows != Shows::Voice)
        return;
    // The voice is decoded at the first tap, and the sound is kept for later ones. When decoding
    // fails, no sound is kept and the message stays, so the next tap tries again.
    if (!m_sound) {
        const auto wav = ChatMsgContent::voice(m_payload);
        const auto playable = wav ? VoiceWav::forPlayback(*wav) : std::nullopt;
        if (!playable) {
            if (m_voiceTxt)
                m_voiceTxt->setText(LOAD_FAILED);
            return;
        }
        m_sound = Services::sound().loadBytes(*playable, QStringLiteral("voice.wav"), this);
        // The sound takes over from here, so the message text is no longer needed.
        m_payload.clear();
        // Runs playVoice() a second time once the data is loaded, but only if a tap is still
        // waiting for it.
        connect(m_sound, &engine::media::Sound::loaded, this, [this] {
            if (m_playWhenLoaded)
                playVoice();
        });
    }
    // A tap during playback starts the voice over instead of laying a second one on top.
    stopVoice();
    if (!m_sound->isReady()) {
        // Only a sound still loading is waited for; in any other state that is not ready, the tap
        // has no effect.
        m_playWhenLoaded = m_sound->state() == engine::media::Sound::State::Loading;
        return;
    }
    m_playWhenLoaded = false;
    m_channel = Services::sound().play(m_sound);
    // Without a channel the button's clip stays stopped, so it does not move while nothing is
    // heard.
    if (!m_channel)
        return;
    connect(m_channel, &engine::media::Channel::completed, this, &ChatItem::voiceEnded);
    if (m_voiceBtn)
        m_voiceBtn->play();
}

bool ChatItem::isPlaying() const
{
    return m_channel && m_channel->isPlaying();
}

void ChatItem::stopVoice()
{
    if (m_channel) {
        // Cut before stopping, so a completed signal sent by the stop cannot lead back here
        // through voiceEnded().
        disconnect(m_channel, nullptr, this, nullptr);
        m_channel->stop();
    }
    m_channel.clear();
    if (m_voiceBtn)
        m_voiceBtn->stop();
}

void ChatItem::voiceEnded()
{
    stopVoice();
}

void ChatItem::openViewer()
{
    // Needs a finished thumbnail, and a running decode blocks another, so quick repeated taps open
    // one viewer.
    if (m_destroyed || m_shows != Shows::Picture || m_pictureWatcher)
        return;
    // The message is decoded again because the bubble holds only the thumbnail, not the full
    // picture.
    const QString payload = m_payload;
    m_pictureWatcher =
        decodeOffThread(this, [payload] { return ChatMsgContent::picture(payload).value_or(QImage()); });
    connect(m_pictureWatcher, &QFutureWatcherBase::finished, this, [this] {
        const QImage picture = m_pictureWatcher->result();
        abandon(m_pictureWatcher);
        showViewer(picture);
    });
}

void ChatItem::showViewer(const QImage &picture)
{
    engine::display::Stage *stage = Global::stage;
    // The bubble or the stage may have gone during the decode, and a failed decode gives a null
    // picture; no viewer opens then.
    if (m_destroyed || picture.isNull() || !stage)
        return;
    auto *viewer = new PicturePanel;
    if (!viewer->isValid()) {
        delete viewer;
        return;
    }
    m_viewer = viewer;
    viewer->showOn(stage->overlayRoot());
    viewer->setSource(picture);
    // The screen takes touches again when the viewer closes, even when this bubble is long gone.
    if (m_screen && m_screenObject) {
        // The listener captures the screen itself and is tied to m_screenObject, not to this
        // bubble, so that it still works after the bubble is deleted.
        ChatScreen *screen = m_screen;
        m_screen->setScreenTouchable(false);
        viewer->addEventListener(Mode::CLOSE, m_screenObject,
                                 [screen](engine::display::Event &) { screen->setScreenTouchable(true); });
    }
}

void ChatItem::destroy()
{
    if (m_destroyed)
        return;
    // Set first: calls that come back during the teardown, and the destructor's own call, find the
    // bubble closed.
    m_destroyed = true;
    // The channel is stopped before the sound it plays is deleted further down.
    stopVoice();
    abandon(m_thumbnailWatcher);
    abandon(m_pictureWatcher);
    if (m_fetch) {
        // Disconnected before the fetch is given up, so that no failed signal from it can write a
        // failure line into a bubble being taken down.
        disconnect(m_fetch, nullptr, this, nullptr);
        m_fetch->abandon();
    }
    m_fetch.clear();
    delete m_sound.data();
    m_payload.clear();
    m_listensForTaps = false;
    removeEventListeners();
    // From here on nothing in the bubble reaches the screen; a viewer that is still open has its
    // own pointer to it.
    m_screen = nullptr;
    m_screenObject.clear();
    if (m_art)
        m_art->removeFromParent(true);
    m_art.clear();
    removeFromParent(true);
}

#pragma once

#include "comp/studyCircle/ChatMsgContent.h"
#include "comp/studyCircle/ChatMsgRecord.h"

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Scale9Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/media/SoundSystem.h"
#include "engine/net/Request.h"
#include "overlay/PicturePanel.h"

#include <QByteArray>
#include <QFutureWatcher>
#include <QImage>
#include <QPointer>

class ChatScreen;

// One message of the chat as a bubble: its time and its content as a text, a voice control that
// plays the recording, or a thumbnail of a picture or GIF that opens the picture viewer; a stored
// file is fetched from the farm server first and shown as its body's form. OtherItem and MyItem are
// its two sides: the partner's messages on the left, the pupil's own on the right (their art lies
// left of their origin, which is the message panel's right edge).
//
// Pictures are decoded off the main thread, as a thumbnail at most 200 wide; the whole picture only
// for the viewer. A voice is inflated on its first play only, and later plays reuse the sound.
// Nothing of a bubble runs once it is destroyed: what is still decoding or fetching is dropped.
//
// Parts of the art ("spr_othermsg", "spr_mymsg" of the friend pack): photoMc (avatar clip), timeTxt,
// txt (the text, also the error texts), msgBg, voiceBtn (clip, at rest on frame 0), voiceTxt.
class ChatItem : public engine::display::Sprite
{
    Q_OBJECT
public:
    enum class Side
    {
        Other,
        Mine
    };
    enum class Shows
    {
        Nothing, // before a message, or a stored file still loading
        Text,
        Voice,
        Picture,
        PictureFailed, // "图片加载失败"
        LoadFailed     // "消息加载失败"
    };

    static constexpr double WRAP_WIDTH = 1034;
    static constexpr double THUMBNAIL_WIDTH = 200;
    static constexpr double VOICE_WIDTH = 157;
    static inline const QString VOICE_LABEL = QStringLiteral("语音消息");
    static inline const QString LOAD_FAILED = QStringLiteral("消息加载失败");

    ChatItem(Side side, ChatScreen *screen, QObject *parent = nullptr);
    ~ChatItem() override;

    Side side() const { return m_side; }
    // Sets the message to show, once, right after construction.
    void setMessage(const ChatMsgRecord &record);
    const ChatMsgRecord &message() const { return m_record; }
    Shows shows() const { return m_shows; }
    // Whether a picture is still being decoded or a stored file fetched.
    bool isLoading() const;

    // A touch on the voice control or its label: (re)starts the voice.
    void playVoice();
    bool isPlaying() const;
    // Whether the voice has been inflated (it is, from its first play on).
    bool isVoiceInflated() const { return m_sound != nullptr; }
    // A tap on the picture: the viewer with the whole picture.
    void openViewer();
    PicturePanel *viewer() const { return m_viewer; }

    void destroy();

    engine::display::Sprite *art() const { return m_art; }
    engine::display::MovieClip *photoMc() const { return m_photo; }
    engine::display::TextField *timeTxt() const { return m_time; }
    engine::display::TextField *txt() const { return m_txt; }
    engine::display::Scale9Image *msgBg() const { return m_bg; }
    engine::display::MovieClip *voiceBtn() const { return m_voiceBtn; }
    engine::display::TextField *voiceTxt() const { return m_voiceTxt; }
    engine::display::Image *thumbnail() const { return m_thumbnail; }

signals:
    // The form is known and shown (a picture's thumbnail is in, or it failed).
    void shown();

private:
    void build();
    void showForm(ChatMsgContent::Kind kind, const QString &msg);
    void showText(const QString &text);
    void showVoice(const QString &msg);
    void decodePicture(const QString &msg);
    void onThumbnail(const QImage &thumbnail);
    void fetchStoredFile(const QString &address);
    void showFailure(const QString &text, Shows shows);
    void sizeBackground();
    void onTouch(engine::display::Event &event);
    void stopVoice();
    void voiceEnded();
    void showViewer(const QImage &picture);

    Side m_side;
    QPointer<QObject> m_screenObject;
    ChatScreen *m_screen;
    ChatMsgRecord m_record;
    Shows m_shows = Shows::Nothing;
    QString m_payload; // the form's content, its marker still on
    QPointer<engine::display::Sprite> m_art;
    QPointer<engine::display::MovieClip> m_photo, m_voiceBtn;
    QPointer<engine::display::TextField> m_time, m_txt, m_voiceTxt;
    QPointer<engine::display::Scale9Image> m_bg;
    QPointer<engine::display::Image> m_thumbnail;
    double m_anchorRight = 0; // MyItem: where its text ends
    QPointer<engine::media::Sound> m_sound;
    QPointer<engine::media::Channel> m_channel;
    bool m_playWhenLoaded = false;
    QPointer<engine::net::Request> m_fetch;
    QFutureWatcher<QImage> *m_thumbnailWatcher = nullptr;
    QFutureWatcher<QImage> *m_pictureWatcher = nullptr;
    QPointer<PicturePanel> m_viewer;
    double m_touchStartY = 0;
    bool m_listensForTaps = false;
    bool m_destroyed = false;
};

// A message of the chat partner, on the left.
class OtherItem : public ChatItem
{
    Q_OBJECT
public:
    explicit OtherItem(ChatScreen *screen, QObject *parent = nullptr) : ChatItem(Side::Other, screen, parent)
    {}
};

// A message of the pupil's own, on the right.
class MyItem : public ChatItem
{
    Q_OBJECT
public:
    explicit MyItem(ChatScreen *screen, QObject *parent = nullptr) : ChatItem(Side::Mine, screen, parent) {}
};

#pragma once

#include "Screen.h"
#include "comp/studyCircle/ChatMsgRecord.h"
#include "comp/studyCircle/ChatScreen.h"
#include "comp/studyCircle/VoiceBar.h"
#include "overlay/VideoPanel.h"

#include "engine/display/Button.h"
#include "engine/display/InputText.h"
#include "engine/display/ScrollContainer.h"

#include <QDateTime>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QPointer>

#include <functional>

class ChatItem;
class ChatStoreLoader;
class FarmLoader;
class FriendList;
class HeadTab;

// The study circle's chat screen (mode "studyCircle"): a strip of tabs, one per open chat; the
// messages of the selected chat as bubbles; a multi-line input; the contact list; and the back,
// send, voice, photo album and camera buttons. At most one tab is selected, and it is the chat in
// currCardNo().
//
// A chat's history comes from the farm server; every message the pupil sends is kept by the message
// store ("LX" for an offline partner, "LS" and then "sendMsg" on the bus for an online one) and shown
// at once. Live messages of the open chat come from the contact list.
//
// Skin ("spr_studyCircle" of the friend pack): friendList, backBtn, sendBtn, voiceBtn, faceBtn (the
// photo album), photoBtn (the camera), and the places of the tab strip (headHolder), the message
// panel (msgHolder) and the input (inputTxt).
class StudyCircle : public Screen, public ChatScreen
{
    Q_OBJECT
public:
    static constexpr double MESSAGE_GAP = 10;
    static constexpr double SCROLL_DELAY = 0.2;
    static constexpr double HISTORY_SCROLL_DELAY = 0.5;
    static constexpr double RELOAD_DELAY = 0.5;
    static constexpr double INPUT_FONT_SIZE = 22;
    // The chat column's least distance from a screen edge that cuts the skin.
    static constexpr double COLUMN_MARGIN = 10;
    static inline const QString NO_ALBUM = QStringLiteral("当前设备不支持访问相册！");
    static inline const QString ALBUM_REFUSED = QStringLiteral("相册不可用！");
    static inline const QString PICTURE_FAILED = QStringLiteral("图片加载失败！");
    static inline const QString ALBUM_ERROR = QStringLiteral("图片无法使用");
    static inline const QString PICK_DESCRIPTION = QStringLiteral("Images(*.jpg, *.jpeg, *.gif, *.png)");

    explicit StudyCircle(engine::display::Sprite *skin);
    ~StudyCircle() override;

    // ChatScreen
    QObject *screenObject() override { return this; }
    void openChat(const QString &name, bool isClick = false) override;
    void acceptMsg(const QJsonObject &frame) override;
    void updateHeadBtn() override;
    QStringList headNames() const override;
    void showHeadTip(int index) override;
    QString currCardNo() const override { return m_currCardNo; }
    void updateMsgPos() override;
    QString currIcon() const override { return m_currIcon; }
    void setScreenTouchable(bool touchable) override { setTouchable(touchable); }

    // The offline mark of the open chat: its `dk`, "null" while the partner is offline.
    QString currIp() const { return m_currIp; }
    bool hasChat() const { return m_hasChat; }

    // Picks a picture file in the device's file browser and sends it. None of the buttons opens it.
    void showSelectWindow();

    void destroy() override;

    // The buttons, as a tap on them does.
    void back();
    void sendPressed();
    void voicePressed();
    void albumPressed();
    void cameraPressed();
    // The close button of a tab.
    void closeTab(HeadTab *tab);

    // What the local echo of a message reads as its time (tests set their own clock).
    void setNow(std::function<QDateTime()> now) { m_now = std::move(now); }

    engine::display::Sprite *skin() const { return m_skin; }
    const QList<HeadTab *> &headArr() const { return m_headArr; }
    HeadTab *selectedTab() const;
    const QList<QPointer<ChatItem>> &bubbles() const { return m_bubbles; }
    engine::display::ScrollContainer *headStrip() const { return m_strip; }
    engine::display::ScrollContainer *messagePanel() const { return m_panel; }
    engine::display::InputText *input() const { return m_input; }
    engine::display::Button *button(const QString &name) const;
    FriendList *friendList() const { return m_friendList; }
    VoiceBar *voiceBar() const { return m_voiceBar; }
    VideoPanel *videoPanel() const { return m_videoPanel; }

private:
    void build();
    void keepColumnOnScreen();
    void start();
    void wireButtons();
    void setChatButtonsEnabled(bool enabled);
    HeadTab *tabFor(const QString &cardNo) const;
    void placeTabs();
    void onTabTouch(HeadTab *tab, engine::display::Event &event);
    void selectTab(HeadTab *tab, bool reloadNow);
    void deselectOthers(HeadTab *except, bool keepTipped);
    void setCurrent(const QJsonObject &record);
    void clearCurrent();
    void loadHistory();
    void onHistory(const QJsonObject &answer);
    void clearBubbles();
    ChatItem *addBubble(const ChatMsgRecord &record);
    void scrollToEndSoon(double seconds);
    void scrollStripToEnd();
    void send(const QString &content);
    void sendText();
    void sendVoice();
    void closeVoiceBar();
    void sendPicture(const QImage &picture);
    void openAlbum();
    void onPhoto(const engine::display::Event &event);
    void closeVideoPanel();

    QPointer<engine::display::Sprite> m_skin;
    QPointer<engine::display::ScrollContainer> m_strip;
    QPointer<engine::display::ScrollContainer> m_panel;
    QPointer<engine::display::InputText> m_input;
    FriendList *m_friendList = nullptr;
    ChatStoreLoader *m_store = nullptr;
    FarmLoader *m_loader = nullptr;
    QList<HeadTab *> m_headArr;
    QList<QPointer<ChatItem>> m_bubbles;
    QPointer<VoiceBar> m_voiceBar;
    QPointer<VideoPanel> m_videoPanel;
    QString m_currCardNo;
    QString m_currIp = QStringLiteral("null");
    QString m_currIcon;
    bool m_hasChat = false;
    bool m_started = false;
    bool m_destroyed = false;
    bool m_waitingForAlbumPermission = false;
    std::function<QDateTime()> m_now = [] { return QDateTime::currentDateTime(); };
    struct TabTouch
    {
        QPointF began;
        bool onClose = false;
    };
    QHash<HeadTab *, TabTouch> m_tabTouches;
};

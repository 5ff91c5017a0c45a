#pragma once

#include "comp/studyCircle/SearchPanel.h"

#include "engine/display/Button.h"
#include "engine/display/MovieClip.h"
#include "engine/display/ScrollContainer.h"
#include "engine/display/Sprite.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QVariant>

class ChatScreen;
class FarmLoader;

// The chat screen's contact panel: it slides in from the screen's right edge, with a tab for the
// teachers and one for the pupil's friends, each contact with its online state. A tap on a contact
// opens its chat; offline messages and live messages of chats that are not open become chat tabs; the
// friend requests that wait are shown one notice at a time; the add button opens the user search.
//
// It drives the chat screen's child "friendList" (buttons showBtn, hideBtn, addBtn; tab clips
// teacherBtn and studentBtn, frame 1 chosen) and draws its rows ("spr_friend") in a scroll panel.
// On the stage it hears "activate", "getFriends" and "showMsgTip", and 1.5 s later loads the
// teachers, then the friends.
class FriendList : public QObject
{
    Q_OBJECT
public:
    static constexpr double TEACHER_DELAY = 1.5;
    static constexpr double SHOW_OFFLINE_DELAY = 1;
    static constexpr double REQUESTS_DELAY = 2;
    static constexpr double WALK_DELAY = 1;
    static constexpr double UNKNOWN_SENDER_DELAY = 0.5;
    static constexpr double SLIDE_SECONDS = 0.4;
    static constexpr double MOOD_FONT_SIZE = 18;
    static inline const QString TEACHER = QStringLiteral("teacher");
    static inline const QString STUDENT = QStringLiteral("student");
    static inline const QString ASKS_TO_BE_FRIENDS = QStringLiteral("请求加你为好友！是否同意？");
    static inline const QString NO_SERVER = QStringLiteral("无法连接服务器！");

    explicit FriendList(engine::display::Sprite *spr, QObject *parent = nullptr);
    ~FriendList() override;

    // The chat screen, set by it right after construction.
    ChatScreen *studyCircle = nullptr;
    QString currentState = TEACHER;
    QJsonArray teacherArr;
    QJsonArray friendArr;
    // The last online list, the own account taken out; the chat screen colours its tabs by it.
    QJsonArray onlineArr;
    QJsonArray askArr;
    QJsonArray outlineMsgArr;

    // The steps, as their events and delays run them.
    void getTeacher();
    void getFriends();
    void onOnlineList(const QJsonArray &list);
    void initFriend();
    void getOutlineMsg();
    void showOutMsg();
    void getAskedMsg();
    void checkAskedMsg();
    void addFriend();
    void deleteAskMsg();
    void onMsgTip(const QVariant &payload);
    void onActivate();
    void chooseTab(const QString &state);
    void showSearchPanel();

    // The hide and show buttons: the panel slides out (50 of it stays on the screen) or in.
    void hide();
    void show();
    bool isShown() const { return m_shown; }

    void destroy();

    engine::display::Sprite *skin() const { return m_skin; }
    engine::display::ScrollContainer *panel() const { return m_panel; }
    QList<engine::display::Sprite *> rows() const;
    SearchPanel *searchPanel() const { return m_search; }
    engine::display::MovieClip *teacherBtn() const { return m_teacherBtn; }
    engine::display::MovieClip *studentBtn() const { return m_studentBtn; }
    engine::display::Button *button(const QString &name) const;
    // Where the skin stands shown and hidden.
    double shownX() const;
    double hiddenX() const;

private:
    void start();
    void placeShown();
    void merge(QJsonArray &contacts) const;
    const QJsonArray &shownList() const;
    QJsonObject contactFor(const QString &cardNo) const;
    void onPanelTouch(engine::display::Event &event);
    void onSkinTouch(engine::display::Event &event);
    void slide(bool shown);
    void slideTo(double x);
    void closeSearchPanel();
    void noServer();
    engine::display::Sprite *chatSkin() const;

    QPointer<engine::display::Sprite> m_skin;
    QPointer<engine::display::ScrollContainer> m_panel;
    QPointer<engine::display::MovieClip> m_teacherBtn, m_studentBtn;
    QPointer<SearchPanel> m_search;
    FarmLoader *m_loader;
    bool m_shown = true;
    bool m_started = false;
    bool m_destroyed = false;
    QPointF m_rowTouchStart;
    QPointer<engine::display::DisplayObject> m_rowTouched;
};

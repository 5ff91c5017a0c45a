#include "comp/studyCircle/FriendList.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "comm/COMM_URL.h"
#include "comm/Comm.h"
#include "comm/FarmLoader.h"
#include "comm/FriendInterface.h"
#include "comm/HistoricalList.h"
#include "comm/ServerDictonary.h"
#include "comp/studyCircle/ChatMsgRecord.h"
#include "comp/studyCircle/ChatScreen.h"
#include "comp/studyCircle/OnlineUserRecord.h"
#include "comp/studyCircle/SearchPanel.h"
#include "tool/AdaptiveImg.h"
#include "tool/JsonText.h"
#include "tool/OnStage.h"

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/display/Event.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

using engine::anim::Juggler;
using engine::display::Button;
using engine::display::DisplayObject;
using engine::display::MovieClip;
using engine::display::ScrollContainer;
using engine::display::ScrollPolicy;
using engine::display::Sprite;
using engine::display::TextField;
using engine::display::TouchEvent;
using engine::display::TouchPhase;

namespace {

constexpr double kPanelX = 113.75, kPanelY = 110.6, kPanelW = 470, kPanelH = 735.8;

void later(QObject *owner, double seconds, std::function<void()> fn)
{
    if (Juggler *juggler = Juggler::main())
        juggler->delayedCall(owner, seconds, std::move(fn));
}

// The contact with that card number, searching from the last one; an empty record for none.
QJsonObject findFromLast(const QJsonArray &contacts, const QString &cardNo)
{
    for (qsizetype i = contacts.size() - 1; i >= 0; --i) {
        const QJsonObject c = contacts.at(i).toObject();
        if (OnlineUserRecord::cardNoOf(c) == cardNo)
            return c;
    }
    return {};
}

} // namespace

FriendList::FriendList(Sprite *spr, QObject *parent)
    : QObject(parent), m_skin(spr), m_loader(new FarmLoader(this))
{
    if (!spr)
        return;
    if (Sprite *parentSprite = spr->parentSprite())
        parentSprite->setChildIndex(spr, parentSprite->numChildren() - 1);
    m_panel = new ScrollContainer(kPanelW, kPanelH);
    m_panel->setName(QStringLiteral("friendPanel"));
    m_panel->setHorizontalScrollPolicy(ScrollPolicy::Off);
    m_panel->setVerticalScrollPolicy(ScrollPolicy::Auto);
    m_panel->setPosition(kPanelX, kPanelY);
    spr->addChild(m_panel);
    m_panel->addEventListener(TouchEvent::Touch, this,
                              [this](engine::display::Event &e) { onPanelTouch(e); });
    m_teacherBtn = spr->child<MovieClip>(QStringLiteral("teacherBtn"));
    m_studentBtn = spr->child<MovieClip>(QStringLiteral("studentBtn"));
    for (MovieClip *clip : {m_teacherBtn.data(), m_studentBtn.data()})
        if (clip)
            clip->stop();
    placeShown();
    chooseTab(TEACHER);
    spr->addEventListener(TouchEvent::Touch, this, [this](engine::display::Event &e) { onSkinTouch(e); });
    if (Button *b = button(QStringLiteral("hideBtn")))
        b->addEventListener(Button::Triggered, this, [this](engine::display::Event &) { hide(); });
    if (Button *b = button(QStringLiteral("showBtn")))
        b->addEventListener(Button::Triggered, this, [this](engine::display::Event &) { show(); });
    if (Button *b = button(QStringLiteral("addBtn")))
        b->addEventListener(Button::Triggered, this, [this](engine::display::Event &) { showSearchPanel(); });
    whenOnStage(spr, this, [this] { start(); });
}

FriendList::~FriendList()
{
    destroy();
}

Button *FriendList::button(const QString &name) const
{
    return m_skin ? m_skin->child<Button>(name) : nullptr;
}

Sprite *FriendList::chatSkin() const
{
    return m_skin ? m_skin->parentSprite() : nullptr;
}

void FriendList::start()
{
    if (m_started || m_destroyed)
        return;
    m_started = true;
    placeShown();
    Global::addEventListener(Mode::ACTIVATE, this, [this](const ObjEvent &) { onActivate(); });
    Global::addEventListener(Mode::GET_FRIENDS, this,
                             [this](const ObjEvent &e) { onOnlineList(e.obj.toJsonArray()); });
    Global::addEventListener(Mode::SHOW_MSGTIP, this, [this](const ObjEvent &e) { onMsgTip(e.obj); });
    later(this, TEACHER_DELAY, [this] { getTeacher(); });
}

// ---- place and slide ----------------------------------------------------------------------

// The stage's right edge in the chat skin's space.
double FriendList::shownX() const
{
    Sprite *parent = chatSkin();
    if (!m_skin || !parent)
        return 0;
    const double stageWidth = Global::stage ? Global::stage->gpuSize().width() : 1920;
    const double edge = parent->globalToLocal(QPointF(stageWidth, 0)).x();
    return edge - m_skin->bounds(m_skin).width() * m_skin->scaleX() + 10;
}

double FriendList::hiddenX() const
{
    Sprite *parent = chatSkin();
    if (!m_skin || !parent)
        return 0;
    const double stageWidth = Global::stage ? Global::stage->gpuSize().width() : 1920;
    return parent->globalToLocal(QPointF(stageWidth, 0)).x() - 50;
}

void FriendList::placeShown()
{
    if (!m_skin)
        return;
    m_skin->setX(m_shown ? shownX() : hiddenX());
    if (Button *b = button(QStringLiteral("showBtn")))
        b->setVisible(!m_shown);
    if (Button *b = button(QStringLiteral("hideBtn")))
        b->setVisible(m_shown);
}

void FriendList::slideTo(double x)
{
    if (m_skin)
        engine::anim::Tweener::to(m_skin, SLIDE_SECONDS, {{"x", x}}, {engine::anim::Ease::QuadOut});
}

void FriendList::hide()
{
    slide(false);
}

void FriendList::show()
{
    slide(true);
}

void FriendList::slide(bool shown)
{
    if (m_destroyed)
        return;
    m_shown = shown;
    if (Button *b = button(QStringLiteral("showBtn")))
        b->setVisible(!shown);
    if (Button *b = button(QStringLiteral("hideBtn")))
        b->setVisible(shown);
    slideTo(shown ? shownX() : hiddenX());
}

// ---- the contacts -------------------------------------------------------------------------

void FriendList::getTeacher()
{
    if (m_destroyed)
        return;
    RequestCallbacks cb;
    const QPointer<FriendList> self(this);
    cb.onSucc = [self](const QVariant &answer) {
        if (!self || self->m_destroyed)
            return;
        self->teacherArr = {};
        for (const QJsonValue &v : HistoricalList::teachersOf(answer.toJsonObject())) {
            const QJsonObject t = v.toObject();
            self->teacherArr.append(OnlineUserRecord::contact(JsonText::of(t.value(QStringLiteral("CardNo"))),
                                                              t.value(QStringLiteral("Name")),
                                                              t.value(QStringLiteral("avatarid"))));
        }
        self->getFriends();
    };
    Comm::server_comm(COMM_URL::STUDYCIRCLE_ACCESS, cb, {HistoricalList::Teacher()});
}

void FriendList::getFriends()
{
    if (m_destroyed)
        return;
    RequestCallbacks cb;
    const QPointer<FriendList> self(this);
    cb.onSucc = [self](const QVariant &answer) {
        if (!self || self->m_destroyed)
            return;
        self->friendArr = {};
        for (const QJsonValue &v : FriendInterface::friendListsOf(answer.toJsonObject())) {
            const QJsonObject f = v.toObject();
            self->friendArr.append(OnlineUserRecord::contact(JsonText::of(f.value(QStringLiteral("CardNo"))),
                                                             f.value(QStringLiteral("name")),
                                                             f.value(QStringLiteral("avatarid"))));
        }
        self->merge(self->friendArr);
        if (self->currentState == STUDENT)
            self->initFriend();
        else
            // The online list the app already holds: the teachers are drawn and the waiting messages
            // and requests fetched without waiting for the chat server.
            Global::dispatchEvent(Mode::GET_FRIENDS, Global::onlineArr);
    };
    const QString student =
        Global::userinfo ? JsonText::of(Global::userinfo->value(QStringLiteral("pk_student"))) : QString();
    Comm::server_comm(COMM_URL::FARMFRIENDS, cb, {FriendInterface::List(student, FriendInterface::CONTACTS)});
}

void FriendList::onOnlineList(const QJsonArray &list)
{
    if (m_destroyed)
        return;
    // A copy of its own: the hub's list stays as the chat connection gave it.
    onlineArr = list;
    for (qsizetype i = onlineArr.size() - 1; i >= 0; --i) {
        if (OnlineUserRecord::cardNoOf(onlineArr.at(i).toObject()) == Global::cardNo) {
            onlineArr.removeAt(i);
            break;
        }
    }
    merge(currentState == STUDENT ? friendArr : teacherArr);
    if (!Global::isActivte)
        return;
    initFriend();
    getOutlineMsg();
}

// Every contact offline first, then the online list's entry in its place.
void FriendList::merge(QJsonArray &contacts) const
{
    for (qsizetype i = 0; i < contacts.size(); ++i) {
        QJsonObject c = contacts.at(i).toObject();
        c.insert(QStringLiteral("dk"), OnlineUserRecord::OFFLINE);
        const QString cardNo = OnlineUserRecord::cardNoOf(c);
        for (const QJsonValue &v : onlineArr)
            if (OnlineUserRecord::cardNoOf(v.toObject()) == cardNo) {
                c = v.toObject();
                break;
            }
        contacts[i] = c;
    }
}

const QJsonArray &FriendList::shownList() const
{
    return currentState == STUDENT ? friendArr : teacherArr;
}

QList<Sprite *> FriendList::rows() const
{
    QList<Sprite *> found;
    if (!m_panel)
        return found;
    for (DisplayObject *child : m_panel->children())
        if (auto *row = qobject_cast<Sprite *>(child))
            found.append(row);
    return found;
}

void FriendList::initFriend()
{
    if (m_destroyed || !m_panel)
        return;
    m_panel->removeChildren(true);
    m_rowTouched.clear();
    const QJsonArray &list = shownList();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonObject contact = list.at(i).toObject();
        // The pupil's own slot stays empty.
        if (OnlineUserRecord::cardNoOf(contact) == Global::cardNo)
            continue;
        Sprite *row =
            Global::FRIEND_SWF ? Global::FRIEND_SWF->createSprite(QStringLiteral("spr_friend")) : nullptr;
        if (!row)
            return;
        m_panel->addChildAt(row, 0);
        row->setY(double(i) * (row->height() - 2));
        row->setName(OnlineUserRecord::text(contact));
        row->setMouseChildren(false);
        auto *mood = row->child<TextField>(QStringLiteral("mood"));
        auto *txt = row->child<TextField>(QStringLiteral("txt"));
        auto *photo = row->child<MovieClip>(QStringLiteral("photoMc"));
        if (mood) {
            mood->setFontName(Global::fontName);
            mood->setFontSize(MOOD_FONT_SIZE);
        }
        if (txt) {
            txt->setFontName(Global::fontName);
            txt->setText(OnlineUserRecord::field(contact, QStringLiteral("name")));
        }
        if (photo) {
            photo->stop();
            photo->setCurrentFrame(
                std::min(OnlineUserRecord::avatarFrame(contact.value(QStringLiteral("avatarid"))),
                         photo->numFrames() - 1));
        }
        const bool offline =
            OnlineUserRecord::field(contact, QStringLiteral("dk")) == OnlineUserRecord::OFFLINE;
        if (mood)
            mood->setText(offline ? OnlineUserRecord::LEAVE_A_MESSAGE
                                  : OnlineUserRecord::field(contact, QStringLiteral("grade")));
        for (const auto &[name, on] : {std::pair{QStringLiteral("tipRed"), false},
                                       {QStringLiteral("tipGreen"), !offline},
                                       {QStringLiteral("tipAsh"), offline}})
            if (DisplayObject *dot = row->getChildByName(name))
                dot->setVisible(on);
        Global::set_grayFilter(photo, offline);
    }
    if (studyCircle)
        studyCircle->updateHeadBtn();
}

// A tap on a row: it ends at the same x as it began and not above it, on a row.
void FriendList::onPanelTouch(engine::display::Event &event)
{
    const auto &touch = static_cast<const TouchEvent &>(event);
    auto rowOf = [this](DisplayObject *target) -> DisplayObject * {
        while (target && target->parentSprite() != m_panel)
            target = target->parentSprite();
        return target;
    };
    if (touch.phase() == TouchPhase::Began) {
        m_rowTouchStart = touch.stagePos();
        m_rowTouched = rowOf(event.target());
        return;
    }
    if (touch.phase() != TouchPhase::Ended)
        return;
    DisplayObject *row = rowOf(event.target());
    const bool tap = row && row == m_rowTouched && touch.stageX() == m_rowTouchStart.x() &&
                     touch.stageY() >= m_rowTouchStart.y();
    m_rowTouched.clear();
    if (!tap || !studyCircle)
        return;
    if (auto *sprite = qobject_cast<Sprite *>(row))
        if (DisplayObject *red = sprite->getChildByName(QStringLiteral("tipRed")))
            red->setVisible(false);
    studyCircle->openChat(row->name(), true);
}

// The tabs: a touch that ends on one of them.
void FriendList::onSkinTouch(engine::display::Event &event)
{
    const auto &touch = static_cast<const TouchEvent &>(event);
    if (touch.phase() != TouchPhase::Ended)
        return;
    if (m_teacherBtn && m_teacherBtn->bounds(nullptr).contains(touch.stagePos())) {
        chooseTab(TEACHER);
        initFriend();
    } else if (m_studentBtn && m_studentBtn->bounds(nullptr).contains(touch.stagePos())) {
        chooseTab(STUDENT);
        getFriends();
    }
}

void FriendList::chooseTab(const QString &state)
{
    currentState = state;
    if (m_teacherBtn)
        m_teacherBtn->setCurrentFrame(state == TEACHER ? 1 : 0);
    if (m_studentBtn)
        m_studentBtn->setCurrentFrame(state == STUDENT ? 1 : 0);
}

void FriendList::onActivate()
{
    if (m_destroyed)
        return;
    initFriend();
    getOutlineMsg();
}

// ---- waiting messages ---------------------------------------------------------------------

void FriendList::noServer()
{
    Global::showNotice(NO_SERVER);
}

void FriendList::getOutlineMsg()
{
    if (m_destroyed)
        return;
    m_loader->fetch(
        HistoricalList::PAGE, HistoricalList::Offlien(Global::cardNo),
        [this](const QJsonObject &answer) {
            outlineMsgArr = HistoricalList::listOf(answer);
            for (const QJsonValue &v : std::as_const(Global::msgArr))
                outlineMsgArr.append(v);
            Global::msgArr = {};
            if (outlineMsgArr.isEmpty())
                getAskedMsg();
            else
                later(this, SHOW_OFFLINE_DELAY, [this] { showOutMsg(); });
        },
        [this] { noServer(); });
}

QJsonObject FriendList::contactFor(const QString &cardNo) const
{
    const QJsonObject teacher = findFromLast(teacherArr, cardNo);
    return teacher.isEmpty() ? findFromLast(friendArr, cardNo) : teacher;
}

void FriendList::showOutMsg()
{
    if (m_destroyed)
        return;
    for (qsizetype i = outlineMsgArr.size() - 1; i >= 0; --i) {
        const QString sender = JsonText::of(outlineMsgArr.at(i).toObject().value(QStringLiteral("ICardNo")));
        const QJsonObject contact = contactFor(sender);
        if (contact.isEmpty())
            continue;
        outlineMsgArr.removeAt(i);
        if (studyCircle)
            studyCircle->openChat(OnlineUserRecord::text(contact), false);
    }
    const QJsonArray unknown = outlineMsgArr;
    outlineMsgArr = {};
    for (qsizetype i = unknown.size() - 1; i >= 0; --i) {
        const QString sender = JsonText::of(unknown.at(i).toObject().value(QStringLiteral("ICardNo")));
        if (!sender.isEmpty() && studyCircle)
            studyCircle->openChat(OnlineUserRecord::text(OnlineUserRecord::unknownSender(sender)), false);
    }
    later(this, REQUESTS_DELAY, [this] { getAskedMsg(); });
}

// ---- friend requests, one at a time ---------------------------------------------------------

void FriendList::getAskedMsg()
{
    if (m_destroyed)
        return;
    m_loader->fetch(
        FriendInterface::PAGE, FriendInterface::SelTF(Global::cardNo),
        [this](const QJsonObject &answer) {
            askArr = FriendInterface::friendListsOf(answer);
            checkAskedMsg();
        },
        [this] { noServer(); });
}

void FriendList::checkAskedMsg()
{
    if (m_destroyed || askArr.isEmpty())
        return;
    const QString asker = JsonText::of(askArr.first().toObject().value(QStringLiteral("IcardNo")));
    const QPointer<FriendList> self(this);
    NoticeHandlers &h = Global::noticeHandlers();
    h.sureNoticeHandler = [self](const QVariantList &) {
        if (self && !self->m_destroyed)
            later(self, WALK_DELAY, [self] { self->addFriend(); });
    };
    h.closeNoticeHandler = [self] {
        if (self && !self->m_destroyed)
            self->deleteAskMsg();
    };
    Global::showNotice(asker + ASKS_TO_BE_FRIENDS);
}

void FriendList::addFriend()
{
    if (m_destroyed || askArr.isEmpty())
        return;
    const QString asker = JsonText::of(askArr.first().toObject().value(QStringLiteral("IcardNo")));
    m_loader->fetch(
        FriendInterface::PAGE, FriendInterface::Add(Global::cardNo, asker),
        [this](const QJsonObject &answer) {
            const QPointer<FriendList> self(this);
            NoticeHandlers &h = Global::noticeHandlers();
            h.sureNoticeHandler = nullptr;
            h.closeNoticeHandler = [self] {
                if (self && !self->m_destroyed)
                    self->deleteAskMsg();
            };
            Global::showNotice(ServerDictonary::dictonary(FriendInterface::codeOf(answer)));
        },
        [this] { noServer(); });
}

void FriendList::deleteAskMsg()
{
    if (m_destroyed || askArr.isEmpty())
        return;
    const QString asker = JsonText::of(askArr.first().toObject().value(QStringLiteral("IcardNo")));
    m_loader->fetch(FriendInterface::PAGE, FriendInterface::DelTF(asker, Global::cardNo), {},
                    [this] { noServer(); });
    askArr.removeFirst();
    later(this, WALK_DELAY, [this] { checkAskedMsg(); });
}

// ---- live messages ------------------------------------------------------------------------

void FriendList::onMsgTip(const QVariant &payload)
{
    if (m_destroyed || payload.typeId() != QMetaType::QJsonObject)
        return;
    const QJsonObject frame = payload.toJsonObject();
    const QJsonValue senderValue = frame.value(QStringLiteral("YCardNo"));
    if (!senderValue.isString() || senderValue.toString().isEmpty())
        return;
    const QString sender = senderValue.toString();
    if (!Global::isActivte) {
        Global::msgArr.append(ChatMsgRecord::fromLiveFrame(frame, Global::cardNo).toJson());
        return;
    }
    if (!studyCircle)
        return;
    if (studyCircle->currCardNo() == sender) {
        studyCircle->acceptMsg(frame);
        return;
    }
    const QStringList tabs = studyCircle->headNames();
    for (qsizetype i = tabs.size() - 1; i >= 0; --i) {
        if (OnlineUserRecord::cardNoOf(OnlineUserRecord::parse(tabs.at(i))) == sender) {
            studyCircle->showHeadTip(int(i));
            return;
        }
    }
    const QJsonObject contact = contactFor(sender);
    if (!contact.isEmpty()) {
        studyCircle->openChat(OnlineUserRecord::text(contact), false);
        return;
    }
    later(this, UNKNOWN_SENDER_DELAY, [this, sender] {
        if (studyCircle)
            studyCircle->openChat(OnlineUserRecord::text(OnlineUserRecord::unknownSender(sender)), false);
    });
}

// ---- the user search ----------------------------------------------------------------------

void FriendList::showSearchPanel()
{
    if (m_destroyed || m_search || !Global::stage)
        return;
    Sprite *chat = chatSkin();
    auto *panel = new SearchPanel;
    if (!panel->isValid()) {
        delete panel;
        return;
    }
    m_search = panel;
    Global::stage->gpuRoot()->addChild(panel);
    Global::set_blurFilter(chat, true);
    AdaptiveImg::FULL_IMG(panel, true, false);
    if (chat)
        panel->setScale(chat->scaleX());
    panel->addEventListener(Mode::OPEN_CHAT, this, [this](engine::display::Event &e) {
        if (studyCircle)
            studyCircle->openChat(e.data().toString(), true);
    });
    panel->addEventListener(Mode::CLOSE, this, [this](engine::display::Event &) { closeSearchPanel(); });
}

void FriendList::closeSearchPanel()
{
    if (!m_search)
        return;
    SearchPanel *panel = m_search;
    m_search.clear();
    panel->removeEventListeners(Mode::OPEN_CHAT);
    panel->removeEventListeners(Mode::CLOSE);
    Global::set_blurFilter(chatSkin(), false);
    panel->destroy();
}

// ---- the end ------------------------------------------------------------------------------

void FriendList::destroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    for (const QString &name : {Mode::ACTIVATE, Mode::GET_FRIENDS, Mode::SHOW_MSGTIP})
        Global::removeEventListener(name, this);
    if (Juggler *juggler = Juggler::main())
        juggler->cancelAll(this);
    m_loader->abandon();
    closeSearchPanel();
    if (m_skin) {
        engine::anim::Tweener::killTweensOf(m_skin);
        m_skin->removeEventListeners(TouchEvent::Touch);
        for (const QString &name :
             {QStringLiteral("hideBtn"), QStringLiteral("showBtn"), QStringLiteral("addBtn")})
            if (Button *b = button(name))
                b->removeEventListeners(Button::Triggered);
    }
    if (m_panel)
        m_panel->removeFromParent(true);
    m_panel.clear();
    teacherArr = friendArr = onlineArr = askArr = outlineMsgArr = QJsonArray();
    studyCircle = nullptr;
}

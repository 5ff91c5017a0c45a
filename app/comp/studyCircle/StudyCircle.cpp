/*
 * Runs the chat screen: a strip of tabs, one for each open chat, above the bubbles of the selected
 * one. openChat() adds or marks a tab; selecting one sets the current partner through setCurrent()
 * and reloads the bubbles with loadHistory(). Text, voice and pictures all end in send(), which
 * picks the route by m_currIp, stores the message and shows its own bubble at once. Answers and
 * delayed calls can outlive a change of chat, so they compare the card number they started with
 * against m_currCardNo. destroy() takes everything down, the shared friend pack last.
 */
#include "comp/studyCircle/StudyCircle.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "MEvent/ModeChangeRequest.h"
#include "comm/COMM_URL.h"
#include "comm/Comm.h"
#include "comm/FarmLoader.h"
#include "comm/HistoricalList.h"
#include "comp/studyCircle/ChatItem.h"
#include "comp/studyCircle/ChatMsgContent.h"
#include "comp/studyCircle/ChatStoreLoader.h"
#include "comp/studyCircle/ChatTime.h"
#include "comp/studyCircle/FriendList.h"
#include "comp/studyCircle/HeadTab.h"
#include "comp/studyCircle/OnlineUserRecord.h"
#include "comp/studyCircle/VoiceBar.h"
#include "overlay/VideoPanel.h"
#include "tool/AdaptiveImg.h"
#include "tool/OnStage.h"

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/display/Event.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/media/Camera.h"
#include "engine/media/FilePicker.h"
#include "engine/media/MediaDevices.h"
#include "engine/media/Microphone.h"
#include "engine/media/PhotoLibrary.h"
#include "engine/services/Services.h"

#include <QJsonArray>
#include <QLoggingCategory>

#include <algorithm>
#include <limits>

Q_LOGGING_CATEGORY(lcStudyCircle, "qx.studycircle")

using engine::anim::Juggler;
using GpuButton = engine::display::Button;
using engine::display::DisplayObject;
using engine::display::ScrollContainer;
using engine::display::ScrollPolicy;
using engine::display::Sprite;
using engine::display::TouchEvent;
using engine::display::TouchPhase;
using engine::media::Permission;
using engine::media::PickRequest;
using engine::services::Services;

namespace {

// The buttons that need an open chat. The back button is not among them, so the screen can be left
// with no chat open.
const QStringList kChatButtons = {QStringLiteral("sendBtn"), QStringLiteral("voiceBtn"),
                                  QStringLiteral("faceBtn"), QStringLiteral("photoBtn")};

// A place of the skin that the screen fills: its rect, and the placeholder taken out.
QRectF takePlace(Sprite *skin, const QString &name, int *index)
{
    DisplayObject *place = skin->getChildByName(name);
    if (!place)
        return {};
    // Read before the placeholder is freed. The index lets the replacement take the same depth in
    // the skin; a missing placeholder leaves the index unchanged and gives an empty rect.
    const QRectF rect(place->x(), place->y(), place->width(), place->height());
    *index = skin->getChildIndex(place);
    skin->removeChild(place, true);
    return rect;
}

} // namespace

StudyCircle::StudyCircle(Sprite *skin) : m_skin(skin)
{
    setName(QStringLiteral("studyCircle"));
    // Without a skin nothing is built or started, and the later methods stop at their null checks.
    if (!skin)
        return;
    addChild(skin);
    build();
    whenOnStage(this, this, [this] { start(); });
}

StudyCircle::~StudyCircle()
{
    destroy();
}

void StudyCircle::build()
{
    // Comes first, because keepColumnOnScreen() below measures with the transform that the fit
    // leaves on the skin.
    AdaptiveImg::FULL_IMG(m_skin.data());

    // Each replacement is put in before the next placeholder is taken, so the child count is whole
    // again and the next index is right.
    int index = 0;
    const QRectF stripRect = takePlace(m_skin, QStringLiteral("headHolder"), &index);
    m_strip = new ScrollContainer(stripRect.width(), stripRect.height());
    m_strip->setName(QStringLiteral("headStrip"));
    m_strip->setHorizontalScrollPolicy(ScrollPolicy::Auto);
    m_strip->setVerticalScrollPolicy(ScrollPolicy::Off);
    m_strip->setPosition(stripRect.x(), stripRect.y());
    m_skin->addChildAt(m_strip, index);

    const QRectF panelRect = takePlace(m_skin, QStringLiteral("msgHolder"), &index);
    m_panel = new ScrollContainer(panelRect.width(), panelRect.height());
    m_panel->setName(QStringLiteral("msgPanel"));
    m_panel->setHorizontalScrollPolicy(ScrollPolicy::Off);
    m_panel->setVerticalScrollPolicy(ScrollPolicy::Auto);
    m_panel->setPosition(panelRect.x(), panelRect.y());
    m_skin->addChildAt(m_panel, index);

    const QRectF inputRect = takePlace(m_skin, QStringLiteral("inputTxt"), &index);
    m_input = new engine::display::InputText(inputRect.width(), inputRect.height());
    m_input->setName(QStringLiteral("inputTxt"));
    m_input->setMultiline(true);
    m_input->setWordWrap(true);
    m_input->setHAlign(Qt::AlignLeft);
    m_input->setVAlign(Qt::AlignTop);
    m_input->setFontName(Global::fontName);
    m_input->setFontSize(INPUT_FONT_SIZE);
    m_input->setColor(Qt::black);
    m_input->setPosition(inputRect.x(), inputRect.y());
    m_skin->addChildAt(m_input, index);

    // Has to follow the three replacements, since it measures and moves the skin's children as
    // they stand now.
    keepColumnOnScreen();

    m_friendList = new FriendList(m_skin->child<Sprite>(QStringLiteral("friendList")), this);
    m_friendList->studyCircle = this;
    m_store = new ChatStoreLoader(m_skin);
    m_loader = new FarmLoader(this);
    wireButtons();
}

// The fit covers the screen, so a screen narrower than the design (4:3) loses the skin's sides. The
// chat column (everything but the background and the contact list, which keeps to the screen's
// right edge itself) moves right as far as it must to stand whole on the screen.
void StudyCircle::keepColumnOnScreen()
{
    // The screen stands at the origin of the GPU layer, so the skin's parent space is the stage's.
    bool invertible = false;
    // The inverse takes stage points into the skin's coordinates. A skin scaled to 0 has no
    // inverse, and the column then stays where it is.
    const QTransform toSkin = m_skin->transformToParent().inverted(&invertible);
    if (!Global::stage || !invertible)
        return;
    // For a skin at x = -100 with scale 0.8, the screen's left edge lies at (0 + 100) / 0.8 = 125
    // in the skin.
    const double visibleLeft = toSkin.map(QPointF(0, 0)).x();
    const double visibleRight = toSkin.map(QPointF(Global::stage->gpuSize().width(), 0)).x();
    QList<DisplayObject *> column;
    double left = std::numeric_limits<double>::max(), right = std::numeric_limits<double>::lowest();
    for (DisplayObject *child : m_skin->children()) {
        if (child->name() == QLatin1String("bg") || child->name() == QLatin1String("friendList"))
            continue;
        const QRectF r = child->bounds(m_skin);
        left = std::min(left, r.left());
        right = std::max(right, r.right());
        column << child;
    }
    if (column.isEmpty())
        return;
    // The smaller of what the left side needs and what the right side has room for. If the left
    // side should stand at 120 but stands at 40, it needs 80; with the right side at 1750 and the
    // edge at 1800 there is room for 50, so the column moves by 50. Zero or less moves nothing.
    const double shift = std::min(visibleLeft + COLUMN_MARGIN - left, visibleRight - right);
    if (shift <= 0)
        return;
    for (DisplayObject *child : column)
        child->setX(child->x() + shift);
}

void StudyCircle::start()
{
    // Coming onto the stage again must not replay the entrance, and a destroyed screen has no skin
    // to animate.
    if (m_started || m_destroyed || !m_skin)
        return;
    m_started = true;
    // The fitted scale is not 1 in general, so the entrance is measured from it: a skin at 0.8
    // starts from 0.9.
    const double s = m_skin->scaleX();
    engine::anim::Tweener::from(m_skin, Global::TS_GAP, {{"scaleX", s + 0.1}, {"scaleY", s + 0.1}},
                                {engine::anim::Ease::QuadOut});
}

engine::display::Button *StudyCircle::button(const QString &name) const
{
    return m_skin ? m_skin->child<GpuButton>(name) : nullptr;
}

void StudyCircle::wireButtons()
{
    // Pairs each button's name with its method. A button the skin lacks is passed over, and the
    // rest still work.
    const QList<std::pair<QString, void (StudyCircle::*)()>> buttons = {
        {QStringLiteral("backBtn"), &StudyCircle::back},
        {QStringLiteral("sendBtn"), &StudyCircle::sendPressed},
        {QStringLiteral("voiceBtn"), &StudyCircle::voicePressed},
        {QStringLiteral("faceBtn"), &StudyCircle::albumPressed},
        {QStringLiteral("photoBtn"), &StudyCircle::cameraPressed},
    };
    for (const auto &[name, action] : buttons) {
        if (GpuButton *b = button(name))
            b->addEventListener(GpuButton::Triggered, this,
                                [this, action = action](engine::display::Event &) { (this->*action)(); });
    }
    // No chat is open yet; openChat() enables these buttons, and closing the last tab disables
    // them again.
    setChatButtonsEnabled(false);
}

void StudyCircle::setChatButtonsEnabled(bool enabled)
{
    for (const QString &name : kChatButtons)
        if (GpuButton *b = button(name))
            b->setEnabled(enabled);
}

// ---- tabs ---------------------------------------------------------------------------------

QStringList StudyCircle::headNames() const
{
    // In the order of m_headArr, so a position found in this list is a valid index for
    // showHeadTip().
    QStringList names;
    for (const HeadTab *tab : m_headArr)
        names << tab->skin()->name();
    return names;
}

void StudyCircle::showHeadTip(int index)
{
    // An index of -1, as a failed search in headNames() gives, is ignored.
    if (index >= 0 && index < m_headArr.size())
        m_headArr.at(index)->showTip();
}

HeadTab *StudyCircle::tabFor(const QString &cardNo) const
{
    // Card numbers are unique among the tabs, because openChat() looks here before it makes a new
    // one.
    for (HeadTab *tab : m_headArr)
        if (tab->cardNo() == cardNo)
            return tab;
    return nullptr;
}

HeadTab *StudyCircle::selectedTab() const
{
    for (HeadTab *tab : m_headArr)
        if (tab->isSelected())
            return tab;
    return nullptr;
}

void StudyCircle::openChat(const QString &name, bool isClick)
{
    if (m_destroyed || !m_strip)
        return;
    const QJsonObject record = OnlineUserRecord::parse(name);
    const QString cardNo = OnlineUserRecord::cardNoOf(record);
    // A text that is no record, or has no card number, opens nothing and leaves the buttons as
    // they were.
    if (cardNo.isEmpty())
        return;
    setChatButtonsEnabled(true);
    HeadTab *tab = tabFor(cardNo);
    bool selected = false;
    if (tab) {
        if (tab->isSelected()) {
            tab->select();
            setCurrent(record);
            loadHistory();
            selected = true;
        } else {
            // Another chat stays open: the tab only shows its mark, also for a tap.
            tab->showTip();
        }
    }
    if (m_friendList)
        m_friendList->hide();
    if (tab) {
        // An existing tab ends here, selected or marked. `isClick` makes a difference only for a
        // new tab.
        if (selected)
            deselectOthers(tab, true);
        return;
    }

    Sprite *skin =
        Global::FRIEND_SWF ? Global::FRIEND_SWF->createSprite(QStringLiteral("spr_headbtn")) : nullptr;
    if (!skin)
        return;
    tab = new HeadTab(skin, record, this);
    m_strip->addChild(skin);
    // Appended before the tabs are placed and counted: placeTabs() positions it with the rest, and
    // the size of 1 tested below means this tab is the first.
    m_headArr.append(tab);
    placeTabs();
    if (GpuButton *close = tab->closeBtn())
        close->addEventListener(GpuButton::Triggered, this,
                                [this, tab](engine::display::Event &) { closeTab(tab); });
    skin->addEventListener(TouchEvent::Touch, this,
                           [this, tab](engine::display::Event &e) { onTabTouch(tab, e); });

    // The first tab becomes the current chat even when nobody tapped, as no other chat would be
    // interrupted. Later ones opened without a tap just get the unread mark.
    if (isClick || m_headArr.size() == 1) {
        tab->select();
        setCurrent(record);
        tab->setGrey(OnlineUserRecord::isOffline(record));
        loadHistory();
        if (Juggler *juggler = Juggler::main())
            juggler->delayedCall(this, SCROLL_DELAY, [this] { scrollStripToEnd(); });
        deselectOthers(tab, true);
    } else {
        tab->showTip();
    }
}

void StudyCircle::placeTabs()
{
    for (int i = 0; i < m_headArr.size(); ++i) {
        Sprite *skin = m_headArr.at(i)->skin();
        // Tabs stand one unit apart: at a width of 200 they start at 0, 201 and 402. Each uses its
        // own width, so this relies on all the tabs being equally wide.
        skin->setPosition(i * (skin->width() + 1), 0);
    }
}

void StudyCircle::scrollStripToEnd()
{
    // The range is read when the delayed call runs, so tabs added or closed in the meantime are
    // counted.
    if (m_strip)
        m_strip->scrollTo(m_strip->maxHorizontalScrollPosition(), 0);
}

void StudyCircle::deselectOthers(HeadTab *except, bool keepTipped)
{
    // With `keepTipped`, a tab with an unread mark is left alone and so keeps its highlight
    // colour, which deselect() would turn plain.
    for (HeadTab *other : std::as_const(m_headArr))
        if (other != except && !(keepTipped && other->isTipShown()))
            other->deselect();
}

void StudyCircle::setCurrent(const QJsonObject &record)
{
    m_currCardNo = OnlineUserRecord::cardNoOf(record);
    const QString dk = OnlineUserRecord::field(record, QStringLiteral("dk"));
    // An empty `dk` becomes OFFLINE, since send() compares with that one value to choose its
    // route.
    m_currIp = dk.isEmpty() ? OnlineUserRecord::OFFLINE : dk;
    m_currIcon = OnlineUserRecord::field(record, QStringLiteral("avatarid"));
    m_hasChat = true;
}

void StudyCircle::clearCurrent()
{
    // The counterpart of setCurrent(): the four fields change together, and m_hasChat false makes
    // send() do nothing.
    m_currCardNo.clear();
    m_currIp = OnlineUserRecord::OFFLINE;
    m_currIcon.clear();
    m_hasChat = false;
}

// A tap: it began and ended on the tab, ended at the same x and not above where it began, and not on
// the close button.
void StudyCircle::onTabTouch(HeadTab *tab, engine::display::Event &event)
{
    const auto &touch = static_cast<const TouchEvent &>(event);
    engine::display::Button *close = tab->closeBtn();
    const bool onClose = close && close->contains(event.target());
    switch (touch.phase()) {
    case TouchPhase::Began:
        // Kept for each tab, with whether the touch began on the close button; a new touch on the
        // same tab replaces an older entry.
        m_tabTouches.insert(tab, {touch.stagePos(), onClose});
        break;
    case TouchPhase::Ended: {
        // An end without a beginning, such as a touch that slid in from elsewhere, is ignored.
        const auto it = m_tabTouches.find(tab);
        if (it == m_tabTouches.end())
            break;
        const TabTouch began = *it;
        m_tabTouches.erase(it);
        // The x must be equal, because a sideways move scrolls the strip. Begun at (300, 40), a
        // touch ending at (300, 46) selects the tab, while (304, 40) and (300, 38) do not.
        // Touching the close button at either end rules it out.
        if (onClose || began.onClose || touch.stageX() != began.began.x() || touch.stageY() < began.began.y())
            break;
        selectTab(tab, true);
        break;
    }
    case TouchPhase::Cancelled:
        m_tabTouches.remove(tab);
        break;
    case TouchPhase::Moved:
        break;
    }
}

void StudyCircle::selectTab(HeadTab *tab, bool reloadNow)
{
    // Runs even if `tab` is already selected, so no other tab keeps a selection frame or
    // highlight.
    for (HeadTab *other : std::as_const(m_headArr))
        if (other != tab)
            other->deselect();
    // A tap on the chat already shown leaves its bubbles alone and asks the server for nothing.
    if (tab->isSelected())
        return;
    tab->select();
    setCurrent(tab->record());
    if (reloadNow)
        loadHistory();
}

void StudyCircle::closeTab(HeadTab *tab)
{
    if (m_destroyed)
        return;
    int at = -1;
    // Looked up by card number. A second press before the tab is deleted finds no entry and
    // returns below.
    for (int i = int(m_headArr.size()) - 1; i >= 0; --i)
        if (m_headArr.at(i)->cardNo() == tab->cardNo()) {
            at = i;
            break;
        }
    if (at < 0)
        return;
    HeadTab *closed = m_headArr.takeAt(at);
    // Read before another tab is selected; closing a tab in the background must not touch the
    // bubbles shown.
    const bool wasSelected = closed->isSelected();
    if (wasSelected) {
        clearBubbles();
        if (!m_headArr.isEmpty()) {
            // The tab that moved into the gap, or else the new last one. Of three tabs, closing
            // index 1 selects the former third; closing index 2 takes min(2, 1) = 1.
            HeadTab *next = m_headArr.at(std::min<int>(at, int(m_headArr.size()) - 1));
            next->select();
            setCurrent(next->record());
            if (Juggler *juggler = Juggler::main()) {
                const QString chat = m_currCardNo;
                juggler->delayedCall(this, RELOAD_DELAY, [this, chat] {
                    // A later choice of chat has loaded its own.
                    if (m_currCardNo == chat)
                        loadHistory();
                });
            }
        }
    }
    placeTabs();
    // The map is keyed by the tab's pointer, so the entry must go before the tab does.
    m_tabTouches.remove(closed);
    if (closed->skin())
        closed->skin()->removeFromParent(true);
    // Deferred, because this call can come from the tab's own close button, whose listener is
    // still running.
    closed->deleteLater();
    // With the last chat gone there is no partner: the buttons are disabled and send() has nobody
    // to write to.
    if (m_headArr.isEmpty()) {
        clearBubbles();
        setChatButtonsEnabled(false);
        clearCurrent();
    }
}

void StudyCircle::updateHeadBtn()
{
    const QJsonArray online = m_friendList ? m_friendList->onlineArr : QJsonArray();
    for (HeadTab *tab : std::as_const(m_headArr)) {
        QJsonObject record = tab->record();
        // The value for a contact missing from the online list: the tab then counts as offline.
        QString dk = OnlineUserRecord::OFFLINE;
        bool found = false;
        for (const QJsonValue &v : online) {
            const QJsonObject entry = v.toObject();
            if (OnlineUserRecord::cardNoOf(entry) == tab->cardNo()) {
                dk = OnlineUserRecord::field(entry, QStringLiteral("dk"));
                found = true;
                break;
            }
        }
        record.insert(QStringLiteral("dk"), dk);
        tab->setRecord(record);
        // Grey follows whether the contact is in the list at all, not what its `dk` says.
        tab->setGrey(!found);
        // Kept in step for the open chat, so the next send() takes the route that fits the
        // partner's new state.
        if (tab->isSelected())
            m_currIp = dk;
    }
}

// ---- history and bubbles ------------------------------------------------------------------

void StudyCircle::loadHistory()
{
    // Cleared before the request, so the previous chat's bubbles are not seen under the new tab
    // while the answer is on its way.
    clearBubbles();
    if (m_currCardNo.isEmpty())
        return;
    RequestCallbacks cb;
    cb.onGpuLayer = true;
    cb.onErrorNotice = true;
    cb.onNoticeBlurTarget = m_skin.data();
    const QPointer<StudyCircle> self(this);
    // If the user changes chat before the answer comes, the numbers differ and the old history is
    // dropped.
    const QString chat = m_currCardNo;
    cb.onSucc = [self, chat](const QVariant &answer) {
        if (self && !self->m_destroyed && self->m_currCardNo == chat)
            self->onHistory(answer.toJsonObject());
    };
    Comm::server_comm(COMM_URL::STUDYCIRCLE_ACCESS, cb, {HistoricalList::List(Global::cardNo, m_currCardNo)});
}

void StudyCircle::onHistory(const QJsonObject &answer)
{
    clearBubbles();
    // The bubbles are made once the answer's text and its parse have gone (a history of photos and
    // voices is large): on the next turn of the event loop, for the chat it was asked for.
    const QJsonArray list = HistoricalList::listOf(answer);
    // The chat can change again before the queued call runs, so its number is captured and checked
    // a second time. With `this` as the context, Qt drops the call if the screen has been deleted.
    const QString chat = m_currCardNo;
    QMetaObject::invokeMethod(
        this,
        [this, list, chat] {
            if (m_destroyed || m_currCardNo != chat)
                return;
            // Two answers for the same chat may both be queued; clearing here as well keeps the
            // history from showing twice.
            clearBubbles();
            // The server lists the newest first; the oldest stands at the top.
            for (qsizetype i = list.size() - 1; i >= 0; --i)
                addBubble(ChatMsgRecord::fromJson(list.at(i).toObject()));
            scrollToEndSoon(HISTORY_SCROLL_DELAY);
            // The partner's waiting messages have been seen: the store forgets their offline marks.
            m_loader->fetch(HistoricalList::PAGE, HistoricalList::Offliendelete(Global::cardNo, m_currCardNo),
                            {}, {});
        },
        Qt::QueuedConnection);
}

void StudyCircle::clearBubbles()
{
    // Each bubble ends its own work before the panel frees it; one that is already gone has left a
    // null pointer.
    for (const QPointer<ChatItem> &bubble : std::as_const(m_bubbles))
        if (bubble)
            bubble->destroy();
    m_bubbles.clear();
    if (m_panel) {
        m_panel->removeChildren(true);
        // Back to the top, so the next chat does not start at the scroll position of the last one.
        m_panel->scrollTo(0, 0);
    }
}

ChatItem *StudyCircle::addBubble(const ChatMsgRecord &record)
{
    if (!m_panel)
        return nullptr;
    // The sender decides the side: the pupil's own messages stand at the right, all others at the
    // left.
    const bool mine = record.ICardNo == Global::cardNo;
    ChatItem *bubble = mine ? static_cast<ChatItem *>(new MyItem(this)) : new OtherItem(this);
    bubble->setMessage(record);
    ChatItem *last = nullptr;
    // From the end to the newest bubble that still exists, as deleted ones remain in the list as
    // null.
    for (auto it = m_bubbles.crbegin(); it != m_bubbles.crend() && !last; ++it)
        last = *it;
    m_panel->addChild(bubble);
    bubble->setX(mine ? m_panel->viewportSize().width() : 0);
    // Below the last bubble: one at y 100 with a height of 60 puts the next at 160 plus the gap.
    // The first stands at 0.
    bubble->setY(last ? last->y() + last->height() + MESSAGE_GAP : 0);
    m_bubbles.append(bubble);
    return bubble;
}

void StudyCircle::updateMsgPos()
{
    // Stacks the bubbles again from their present heights; without this, a bubble that grew after
    // it was added would cover the one below.
    double y = 0;
    bool first = true;
    for (const QPointer<ChatItem> &bubble : std::as_const(m_bubbles)) {
        if (!bubble)
            continue;
        bubble->setY(first ? 0 : y);
        y = bubble->y() + bubble->height() + MESSAGE_GAP;
        first = false;
    }
    scrollToEndSoon(SCROLL_DELAY);
}

void StudyCircle::scrollToEndSoon(double seconds)
{
    // The end is worked out when the call runs, not now, so bubbles added or resized during the
    // delay are included.
    if (Juggler *juggler = Juggler::main())
        juggler->delayedCall(this, seconds, [this] {
            if (m_panel)
                m_panel->scrollTo(0, m_panel->maxVerticalScrollPosition());
        });
}

void StudyCircle::acceptMsg(const QJsonObject &frame)
{
    // The bubble goes into whichever chat is shown, without comparing the sender with
    // m_currCardNo, so the caller must have matched the two.
    if (m_destroyed)
        return;
    // The frame names its sender in YCardNo, whatever it holds in ICardNo.
    addBubble(ChatMsgRecord::fromLiveFrame(frame, Global::cardNo));
    scrollToEndSoon(SCROLL_DELAY);
}

// ---- sending ------------------------------------------------------------------------------

void StudyCircle::send(const QString &content)
{
    if (!m_hasChat || m_currCardNo.isEmpty() || !m_store)
        return;
    // An offline partner's message is just stored. Otherwise it is stored first, and the record
    // that the store hands back is dispatched as SENDMSG.
    if (m_currIp == OnlineUserRecord::OFFLINE) {
        m_store->storeOffline(Global::cardNo, m_currCardNo, content);
    } else {
        m_store->storeHistory(Global::cardNo, m_currCardNo, content, [](const QJsonObject &record) {
            Global::dispatchEvent(Mode::SENDMSG, record);
        });
    }
    // The pupil's bubble does not wait for the store. The own card number in ICardNo is what makes
    // addBubble() put it on the right.
    ChatMsgRecord echo;
    echo.ICardNo = Global::cardNo;
    echo.Msg = content;
    echo.DateTime = ChatTime::echo(m_now());
    addBubble(echo);
    scrollToEndSoon(SCROLL_DELAY);
}

void StudyCircle::back()
{
    ModeChangeRequest::send(Mode::MENU);
}

void StudyCircle::sendPressed()
{
    // One button, two uses: while the voice bar is open it sends the recording, and typed text
    // stays in the field.
    if (m_voiceBar)
        sendVoice();
    else
        sendText();
}

void StudyCircle::sendText()
{
    if (!m_input)
        return;
    // What is being typed counts: the field takes the input's text first.
    if (m_input->isEditing()) {
        m_input->setEditable(false);
        m_input->setEditable(true);
    }
    // Text that makes no content sends nothing and stays in the field, which is emptied after a
    // send.
    const auto content = ChatMsgContent::fromText(m_input->text());
    if (!content)
        return;
    send(*content);
    m_input->setText(QString());
}

void StudyCircle::voicePressed()
{
    // One recording at a time: further presses are ignored while the bar is open.
    if (m_voiceBar || m_destroyed)
        return;
    engine::media::Microphone &microphone = Services::mediaDevices().microphone();
    // No microphone at all: nothing to ask for, nothing to record.
    if (!microphone.isAvailable())
        return;
    // This press just asks. Recording starts with a later press, once the permission has been
    // granted.
    if (microphone.permission() != Permission::Granted) {
        microphone.requestPermission();
        return;
    }
    Sprite *skin =
        Global::FRIEND_SWF ? Global::FRIEND_SWF->createSprite(QStringLiteral("spr_recordvoice")) : nullptr;
    if (!skin)
        return;
    m_voiceBar = new VoiceBar(skin, microphone, this);
    m_skin->addChild(skin);
    const double designWidth = 1920;
    GpuButton *voiceBtn = button(QStringLiteral("voiceBtn"));
    // Centred on the design width, just above the voice button: a bar of 600 by 200 over a button
    // at y 900 stands at (660, 695). Without the button, the skin's lower edge is used.
    skin->setPosition((designWidth - skin->width()) / 2,
                      (voiceBtn ? voiceBtn->y() : m_skin->height()) - skin->height() - 5);
    connect(m_voiceBar, &VoiceBar::cancelled, this, &StudyCircle::closeVoiceBar);
    m_voiceBar->open();
}

void StudyCircle::sendVoice()
{
    if (!m_voiceBar)
        return;
    // A recording that yields no data sends nothing, but the bar closes all the same.
    const std::optional<QByteArray> wav = m_voiceBar->finish();
    if (wav)
        send(ChatMsgContent::fromVoice(*wav));
    closeVoiceBar();
}

void StudyCircle::closeVoiceBar()
{
    if (!m_voiceBar)
        return;
    VoiceBar *bar = m_voiceBar;
    // Cleared before cancel(), whose `cancelled` signal is connected to this method: a call coming
    // back in finds no bar and returns.
    m_voiceBar.clear();
    bar->cancel();
    if (bar->skin())
        bar->skin()->removeFromParent(true);
    // Deferred, since the bar may be the one whose signal is being handled.
    bar->deleteLater();
}

void StudyCircle::sendPicture(const QImage &picture)
{
    // onPhoto() passes an empty image when the event carries none, and that ends here without a
    // message.
    if (picture.isNull())
        return;
    send(ChatMsgContent::fromPicture(picture));
}

void StudyCircle::cameraPressed()
{
    if (m_videoPanel || m_destroyed || !Global::stage)
        return;
    engine::media::Camera &camera = Services::mediaDevices().camera();
    // Permission is asked for only if there is a camera; without one the panel is opened anyway.
    // As with the microphone, the button must be pressed again after a grant.
    if (camera.isAvailable() && camera.permission() != Permission::Granted) {
        camera.requestPermission();
        return;
    }
    auto *panel = new VideoPanel;
    // The panel has not been shown yet, so it can be deleted at once, and m_videoPanel stays empty
    // for the next press.
    if (!panel->isValid()) {
        delete panel;
        return;
    }
    m_videoPanel = panel;
    panel->addEventListener(VideoPanel::SENDPHOTO, this, [this](engine::display::Event &e) { onPhoto(e); });
    // The panel stands on the overlay, not in the skin, so it does not go with the skin and
    // destroy() has to close it by itself.
    panel->showOn(Global::stage->overlayRoot());
}

void StudyCircle::onPhoto(const engine::display::Event &event)
{
    // The picture is taken out of the event before the panel that raised it is closed.
    const QVariant obj = event.data();
    const QImage picture = obj.canConvert<QImage>() ? obj.value<QImage>() : QImage();
    closeVideoPanel();
    sendPicture(picture);
}

void StudyCircle::closeVideoPanel()
{
    if (!m_videoPanel)
        return;
    VideoPanel *panel = m_videoPanel;
    // Cleared first, so that a second call during the teardown returns at once. The deletion is
    // deferred because onPhoto() runs inside the panel's own event.
    m_videoPanel.clear();
    panel->removeFromParent();
    panel->destroy();
    panel->deleteLater();
}

void StudyCircle::albumPressed()
{
    if (m_destroyed)
        return;
    engine::media::PhotoLibrary &album = Services::mediaDevices().photoLibrary();
    if (!album.isSupported()) {
        Global::showNotice(NO_ALBUM);
        return;
    }
    if (album.permission() == Permission::Granted) {
        openAlbum();
        return;
    }
    // Repeated presses must not connect again, or one grant would open the album several times.
    // Unlike the microphone and camera, the album opens by itself once permission is given.
    if (!m_waitingForAlbumPermission) {
        m_waitingForAlbumPermission = true;
        connect(
            &album, &engine::media::PhotoLibrary::permissionChanged, this,
            [this](Permission p) {
                // The connection is used up by its first signal, so the flag is reset whatever the
                // answer, and a later press can connect anew.
                m_waitingForAlbumPermission = false;
                if (p == Permission::Granted)
                    openAlbum();
                else if (p == Permission::Refused)
                    Global::showNotice(ALBUM_REFUSED);
            },
            Qt::SingleShotConnection);
    }
    album.requestPermission();
}

void StudyCircle::openAlbum()
{
    PickRequest *pick = nullptr;
    try {
        pick = Services::mediaDevices().photoLibrary().browse(ChatMsgContent::limits().maxPictureBytes);
    } catch (...) {
        // A library that fails to open is as if it had not been asked.
        qCDebug(lcStudyCircle) << "the photo library did not open";
        return;
    }
    // Without a request there is nothing to connect to, and the press ends without a notice.
    if (!pick)
        return;
    // Shared by the handlers below and outliving this function: each one closes the loading
    // display only if `loading` had opened it.
    auto loading = std::make_shared<bool>(false);
    connect(pick, &PickRequest::loading, this, [loading] {
        *loading = true;
        Global::showLoading(Mode::SHOW_LOADING);
    });
    connect(pick, &PickRequest::picked, this, [this, loading](const QByteArray &bytes) {
        if (*loading)
            Global::showLoading(Mode::CLOSE_LOADING);
        // Bytes that give no usable picture lead to the same notice as a failed pick.
        const auto picture = ChatMsgContent::pictureToSend(bytes);
        if (!picture)
            Global::showNotice(PICTURE_FAILED);
        else
            sendPicture(*picture);
    });
    connect(pick, &PickRequest::failed, this, [loading] {
        if (*loading)
            Global::showLoading(Mode::CLOSE_LOADING);
        Global::showNotice(PICTURE_FAILED);
    });
    connect(pick, &PickRequest::error, this, [loading](const QString &) {
        if (*loading)
            Global::showLoading(Mode::CLOSE_LOADING);
        Global::showNotice(ALBUM_ERROR);
    });
}

void StudyCircle::showSelectWindow()
{
    if (m_destroyed)
        return;
    PickRequest *pick = Services::mediaDevices().filePicker().pick(
        PICK_DESCRIPTION,
        {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.gif"), QStringLiteral("*.png")},
        ChatMsgContent::limits().maxPictureBytes);
    if (!pick)
        return;
    connect(pick, &PickRequest::picked, this, [this](const QByteArray &bytes, const QString &fileName) {
        // Told by the file name in any letter case, not by the content. A GIF is passed on as
        // bytes, because a QImage holds a single frame and would lose the animation.
        if (fileName.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive)) {
            send(ChatMsgContent::fromGif(bytes));
            return;
        }
        const auto picture = ChatMsgContent::pictureToSend(bytes);
        if (!picture)
            Global::showNotice(PICTURE_FAILED);
        else
            sendPicture(*picture);
    });
    connect(pick, &PickRequest::failed, this, [] { Global::showNotice(PICTURE_FAILED); });
}

// ---- the end ------------------------------------------------------------------------------

void StudyCircle::destroy()
{
    if (m_destroyed)
        return;
    // Set first: the steps below can call back into this object, and the guards then turn those
    // calls away.
    m_destroyed = true;
    if (Juggler *juggler = Juggler::main())
        juggler->cancelAll(this);
    if (m_skin)
        engine::anim::Tweener::killTweensOf(m_skin);
    // Done while m_skin is still set, since button() finds nothing without it.
    for (const QString &name :
         {QStringLiteral("backBtn"), QStringLiteral("sendBtn"), QStringLiteral("voiceBtn"),
          QStringLiteral("faceBtn"), QStringLiteral("photoBtn")})
        if (GpuButton *b = button(name))
            b->removeEventListeners(GpuButton::Triggered);
    // The voice bar's skin is a child of m_skin and is taken out before m_skin itself is freed.
    closeVoiceBar();
    closeVideoPanel();
    // The contact list works on a part of m_skin, so it too ends before the skin.
    if (m_friendList) {
        m_friendList->destroy();
        delete m_friendList;
        m_friendList = nullptr;
    }
    clearBubbles();
    qDeleteAll(m_headArr);
    m_headArr.clear();
    // Its keys point to the tabs just deleted.
    m_tabTouches.clear();
    // Messages on their way to the store still reach the partner.
    if (m_store)
        m_store->releaseWhenDone();
    // Dropped, not deleted: messages may still be under way in it.
    m_store = nullptr;
    for (DisplayObject *part :
         {static_cast<DisplayObject *>(m_input.data()), static_cast<DisplayObject *>(m_strip.data()),
          static_cast<DisplayObject *>(m_panel.data())})
        if (part)
            part->removeFromParent(true);
    if (m_skin)
        m_skin->removeFromParent(true);
    removeFromParent(true);
    // Last, after the tabs and bars made from the pack are gone. The pack is shared through
    // Global, so the pointer is set to null, which users such as openChat() and SearchPanel test
    // before they create a sprite.
    if (Global::FRIEND_SWF) {
        Global::FRIEND_SWF->dispose();
        Global::FRIEND_SWF->deleteLater();
        Global::FRIEND_SWF = nullptr;
    }
}

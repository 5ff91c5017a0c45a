/*
 * Shows a list of pupils in a dropped-in panel and turns touches on it into friend requests or
 * chat events. The constructor builds the parts, and start() wires them once the panel is on the
 * stage, then shows the online pupils after a delay. A search replaces those rows through the same
 * clearRows() and addRows(). Each row carries its contact's record as its name, and both ask() and
 * the tap event take the contact from there. After destroy() the m_destroyed flag stops late
 * answers and calls.
 */
#include "comp/studyCircle/SearchPanel.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "TextInputRequest.h"
#include "comm/COMM_URL.h"
#include "comm/Comm.h"
#include "comm/FriendInterface.h"
#include "comp/studyCircle/OnlineUserRecord.h"
#include "tool/OnStage.h"

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/display/Event.h"
#include "engine/display/MovieClip.h"

using engine::anim::Juggler;
using engine::display::Button;
using engine::display::DisplayObject;
using engine::display::ScrollContainer;
using engine::display::ScrollPolicy;
using engine::display::Sprite;
using engine::display::TextField;
using engine::display::TouchEvent;
using engine::display::TouchPhase;

namespace {

// In the skin's own coordinates, since the scroll panel is added to the skin and moves with it.
constexpr double kPanelX = 130.5, kPanelY = 253, kPanelW = 713, kPanelH = 325;
const QString kFocusOut = QStringLiteral("focusOut");
const QString kHiddenName = QStringLiteral("MQTA");

} // namespace

SearchPanel::SearchPanel(QObject *parent) : Sprite(parent)
{
    setName(QStringLiteral("searchPanel"));
    Sprite *skin =
        Global::FRIEND_SWF ? Global::FRIEND_SWF->createSprite(QStringLiteral("spr_searchpanel")) : nullptr;
    // Without the skin nothing is wired: m_skin stays null, isValid() is false and start() is not
    // even registered.
    if (!skin)
        return;
    m_skin = skin;
    addChild(skin);
    m_input = skin->child<TextField>(QStringLiteral("inputTxt"));
    m_result = skin->child<TextField>(QStringLiteral("resultTxt"));
    m_panel = new ScrollContainer(kPanelW, kPanelH);
    m_panel->setName(QStringLiteral("searchList"));
    m_panel->setHorizontalScrollPolicy(ScrollPolicy::Off);
    m_panel->setVerticalScrollPolicy(ScrollPolicy::Auto);
    m_panel->setPosition(kPanelX, kPanelY);
    skin->addChild(m_panel);
    m_panel->addEventListener(TouchEvent::Touch, this,
                              [this](engine::display::Event &e) { onPanelTouch(e); });
    whenOnStage(this, this, [this] { start(); });
}

SearchPanel::~SearchPanel()
{
    destroy();
}

Button *SearchPanel::button(const QString &name) const
{
    return m_skin ? m_skin->child<Button>(name) : nullptr;
}

void SearchPanel::start()
{
    // Coming onto the stage a second time must not add the listeners again, or one press would
    // search twice.
    if (m_started || m_destroyed || !m_skin)
        return;
    m_started = true;
    // TEACHER_IDS ends with a bar, so the pupil's number becomes an id of its own: card 1001 gives
    // "...|reporterror|1001".
    teacherNum = TEACHER_IDS + Global::cardNo;
    engine::anim::Tweener::from(m_skin, DROP_SECONDS, {{"y", QStringLiteral("-%1").arg(DROP_FROM)}},
                                {engine::anim::Ease::ElasticOut});
    if (m_input) {
        m_input->setFontName(Global::fontName);
        m_input->setText(PROMPT);
        m_input->addEventListener(TouchEvent::Touch, this,
                                  [this](engine::display::Event &e) { onInputTouch(e); });
    }
    if (m_result) {
        m_result->setFontName(Global::fontName);
        m_result->setVisible(false);
    }
    if (Button *b = button(QStringLiteral("closeBtn")))
        b->addEventListener(Button::Triggered, this,
                            [this](engine::display::Event &) { dispatchEventWith(Mode::CLOSE); });
    if (Button *b = button(QStringLiteral("searchBtn")))
        b->addEventListener(Button::Triggered, this, [this](engine::display::Event &) { search(); });
    // The typed text comes back through Global, not from the field, so this listener has to be
    // taken off Global in destroy().
    Global::addEventListener(kFocusOut, this, [this](const ObjEvent &e) { onFocusOut(e.obj.toString()); });
    if (Juggler *juggler = Juggler::main())
        juggler->delayedCall(this, ONLINE_DELAY, [this] { showOnline(); });
}

// Whole ids only: a card number that is a part of one is no teacher and not the pupil.
bool SearchPanel::isHidden(const QString &cardNo) const
{
    // The empty parts are dropped, so an entry without a card number matches nothing here and
    // stays listed.
    const QStringList ids = teacherNum.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    return ids.contains(cardNo);
}

void SearchPanel::showOnline()
{
    if (m_destroyed)
        return;
    clearRows();
    // A copy: the hub's online list stays whole for the other screens.
    QJsonArray online = Global::onlineArr;
    // From the end, because removeAt() moves the later entries down; going forwards, the neighbour
    // of a removed entry would be skipped.
    for (qsizetype i = online.size() - 1; i >= 0; --i)
        if (isHidden(OnlineUserRecord::cardNoOf(online.at(i).toObject())))
            online.removeAt(i);
    addRows(online);
}

void SearchPanel::clearRows()
{
    // The remembered row goes with the rows, so a touch begun on an old row cannot end as a tap on
    // a new one.
    m_rowTouched.clear();
    if (m_panel)
        m_panel->removeChildren(true);
}

QList<Sprite *> SearchPanel::rows() const
{
    QList<Sprite *> found;
    if (!m_panel)
        return found;
    for (DisplayObject *child : m_panel->children())
        if (auto *row = qobject_cast<Sprite *>(child))
            found.append(row);
    return found;
}

void SearchPanel::addRows(const QJsonArray &entries)
{
    // Rows are placed from the top down without regard to rows already there, so callers clear the
    // list first.
    if (!m_panel || !Global::FRIEND_SWF)
        return;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QJsonObject entry = entries.at(i).toObject();
        Sprite *row = Global::FRIEND_SWF->createSprite(QStringLiteral("spr_frienditem"));
        if (!row)
            return;
        const QString cardNo = OnlineUserRecord::cardNoOf(entry);
        // The rebuilt record has `dk` "null" whichever list the entry came from, and drops other
        // fields such as `grade`.
        const QJsonObject contact = OnlineUserRecord::contact(cardNo, entry.value(QStringLiteral("name")),
                                                              entry.value(QStringLiteral("avatarid")));
        row->setName(OnlineUserRecord::text(contact));
        m_panel->addChild(row);
        // The height is read before the texts are filled in. With rows 80 high, the third one (i =
        // 2) stands at 160.
        row->setY(double(i) * row->height());
        if (auto *txt = row->child<TextField>(QStringLiteral("txt"))) {
            txt->setFontName(Global::fontName);
            txt->setText(OnlineUserRecord::field(contact, QStringLiteral("name")) + QLatin1Char('(') +
                         cardNo + QLatin1Char(')'));
        }
        if (auto *photo = row->child<engine::display::MovieClip>(QStringLiteral("photoMc"))) {
            photo->stop();
            // Frames count from 0. An `avatarid` of 3 in a clip of two frames shows frame 1, the
            // last one.
            photo->setCurrentFrame(
                std::min(OnlineUserRecord::avatarFrame(entry.value(QStringLiteral("avatarid"))),
                         photo->numFrames() - 1));
        }
        if (auto *add = row->child<Button>(QStringLiteral("addBtn"))) {
            // Copied into the listener, so a press does not depend on the row's pointer.
            const QString name = row->name();
            add->addEventListener(Button::Triggered, this,
                                  [this, name](engine::display::Event &) { ask(name); });
        }
    }
}

// A touch that begins on the field hands it to the app's text input, laid over it.
void SearchPanel::onInputTouch(engine::display::Event &event)
{
    const auto &touch = static_cast<const TouchEvent &>(event);
    if (touch.phase() != TouchPhase::Began || !m_input || m_destroyed)
        return;
    TextInputRequest request = TextInputRequest::over(m_input);
    request.maxChars = MAX_CHARS;
    request.displayAsPassword = false;
    // Hidden while the app's input lies over it; onFocusOut() shows it again with the text that
    // was entered.
    m_input->setVisible(false);
    Global::dispatchEvent(Mode::SHOWTEXT, QVariant::fromValue(request));
}

void SearchPanel::onFocusOut(const QString &text)
{
    if (!m_input || m_destroyed)
        return;
    m_input->setText(text);
    m_input->setVisible(true);
}

void SearchPanel::search()
{
    if (m_destroyed || !m_input)
        return;
    const QString text = m_input->text();
    // An empty field sends no request: the online list comes back, together with a notice.
    if (text.isEmpty()) {
        showOnline();
        Global::showNotice(EMPTY_SEARCH, nullptr, false);
        return;
    }
    RequestCallbacks cb;
    cb.onGpuLayer = true;
    cb.onErrorNotice = true;
    // The answer can arrive after the panel has been deleted or destroyed, so the callback holds a
    // guarded pointer and checks both cases.
    const QPointer<SearchPanel> self(this);
    cb.onSucc = [self](const QVariant &answer) {
        if (!self || self->m_destroyed)
            return;
        self->clearRows();
        QJsonArray found = FriendInterface::friendListsOf(answer.toJsonObject());
        for (qsizetype i = found.size() - 1; i >= 0; --i) {
            const QJsonObject entry = found.at(i).toObject();
            // The pupil's own account is left out, as nobody befriends or chats with themselves
            // here.
            if (OnlineUserRecord::field(entry, QStringLiteral("name")) == kHiddenName ||
                OnlineUserRecord::cardNoOf(entry) == Global::cardNo)
                found.removeAt(i);
        }
        // Decided after the filter: an answer that held nothing but left-out accounts also counts
        // as nothing found.
        if (self->m_result)
            self->m_result->setVisible(found.isEmpty());
        self->addRows(found);
    };
    // The field's text as it stands: the prompt too, when nothing was typed.
    Comm::server_comm(COMM_URL::FARMFRIENDS, cb, {FriendInterface::Sel(text)});
}

void SearchPanel::ask(const QString &rowName)
{
    if (m_destroyed)
        return;
    // A name that is no record, or a record without a card number, gives an empty text, and no
    // request goes out.
    const QString cardNo = OnlineUserRecord::cardNoOf(OnlineUserRecord::parse(rowName));
    if (cardNo.isEmpty())
        return;
    RequestCallbacks cb;
    cb.onGpuLayer = true;
    cb.onErrorNotice = true;
    // The request channel shows "请求信息发送成功！" or "请求信息已发送！" itself.
    Comm::server_comm(COMM_URL::FARMFRIENDS, cb, {FriendInterface::AddTF(cardNo, Global::cardNo)});
}

// A tap on a row (not on its add button): it ends at the height where it began.
void SearchPanel::onPanelTouch(engine::display::Event &event)
{
    const auto &touch = static_cast<const TouchEvent &>(event);
    DisplayObject *target = event.target();
    DisplayObject *row = target;
    // The target may be a text or picture deep inside a row, so this climbs to the panel's direct
    // child. A touch on the bare panel climbs past the root and leaves `row` null.
    while (row && row->parentSprite() != m_panel)
        row = row->parentSprite();
    auto *rowSprite = qobject_cast<Sprite *>(row);
    DisplayObject *add = rowSprite ? rowSprite->getChildByName(QStringLiteral("addBtn")) : nullptr;
    const bool onAdd = add && qobject_cast<Sprite *>(add) && static_cast<Sprite *>(add)->contains(target);
    if (touch.phase() == TouchPhase::Began) {
        m_rowTouchStartY = touch.stageY();
        // A touch that begins on the add button remembers no row, so it cannot open a chat even if
        // it ends beside the button.
        m_rowTouched = onAdd ? nullptr : row;
        return;
    }
    if (touch.phase() != TouchPhase::Ended)
        return;
    // The heights must be equal: a touch that went down at 300 and came up at 301 counts as
    // scrolling, not as a tap.
    const bool tap = row && !onAdd && row == m_rowTouched && touch.stageY() == m_rowTouchStartY;
    // Cleared before the event goes out, since its handler may rebuild the list or close the
    // panel.
    m_rowTouched.clear();
    if (tap)
        dispatchEventWith(Mode::OPEN_CHAT, row->name());
}

void SearchPanel::destroy()
{
    if (m_destroyed)
        return;
    // Set before anything is taken down, so a call that comes back in here, or a late answer,
    // stops at its guard.
    m_destroyed = true;
    if (Juggler *juggler = Juggler::main())
        juggler->cancelAll(this);
    Global::removeEventListener(kFocusOut, this);
    if (m_skin) {
        engine::anim::Tweener::killTweensOf(m_skin);
        // button() looks the names up in the skin, so the listeners must go while m_skin is still
        // set.
        for (const QString &name : {QStringLiteral("closeBtn"), QStringLiteral("searchBtn")})
            if (Button *b = button(name))
                b->removeEventListeners(Button::Triggered);
    }
    if (m_input)
        m_input->removeEventListeners(TouchEvent::Touch);
    // Needs m_panel, so it runs before the panel is removed and its pointer cleared.
    clearRows();
    if (m_panel)
        m_panel->removeFromParent(true);
    m_panel.clear();
    if (m_skin)
        m_skin->removeFromParent(true);
    m_skin.clear();
    removeFromParent(true);
}

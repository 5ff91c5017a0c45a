/*
 * Builds a drawer and a search panel from skins and fills both with rows made from server answers.
 * A reload runs as a chain: getFriendInfo asks for the friends, onList rebuilds the drawer rows,
 * getAskedMsg fetches the waiting requests, and checkAskedMsg starts asking about them. The search
 * panel exists from openSearch to closeSearch, and its late answers check m_search before they
 * touch it. Events on Global tie the class to the rest of the farm: a tapped row sends
 * LAND_USER_CHANGE, while GET_FRIENDS, UPDATE_FRIENDLIST and "focusOut" come in. destroy undoes
 * these links before it takes the skin away.
 */
#include "game/farm/UI/FriendListUI.h"

#include "Global.h"
#include "MEvent/Mode.h"
#include "TextInputRequest.h"
#include "comm/COMM_URL.h"
#include "comm/Comm.h"
#include "comm/ServerDictonary.h"
#include "game/farm/FarmGlobal.h"
#include "game/farm/UI/controls/FriendLabelUI.h"
#include "game/farm/UI/tools/FarmPopup.h"
#include "game/farm/UI/tools/FarmServices.h"
#include "game/farm/UI/tools/FarmTap.h"
#include "game/farm/UI/vo/UserLandVO.h"
#include "game/farm/events/UIEvent.h"
#include "tool/AdaptiveImg.h"

#include "engine/anim/Juggler.h"
#include "engine/anim/Tween.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"

#include <cmath>
#include <utility>

using engine::display::DisplayObject;
using engine::display::MovieClip;
using engine::display::ScrollContainer;
using engine::display::ScrollPolicy;
using engine::display::Sprite;
using engine::display::TextField;

namespace {

// Follows the asker's card number in the notice, so the finished sentence says who wants to become
// a friend and asks for consent.
const QString kAsks = QStringLiteral("请求加你为好友！是否同意？");
// The prompts a search field may show; none of them is search text.
const QStringList kPrompts = {FriendListUI::PROMPT, QStringLiteral("请输入名字")};
const QColor kTyped(0x4a, 0x32, 0x22);
const QColor kPrompt(0xb8, 0xa1, 0x8c);

// Online pupils, recent partners and found accounts carry their card number under the same key, so
// one reader serves openingList and showSearchList.
QString cardOf(const QJsonValue &entry)
{
    return FarmValue::text(entry.toObject().value(QStringLiteral("cardNo")));
}

// Makes a list area that scrolls vertically only. It has no display parent yet; the caller must
// add it to its skin.
ScrollContainer *column(double width, double height, double x, double y)
{
    auto *panel = new ScrollContainer(width, height);
    panel->setHorizontalScrollPolicy(ScrollPolicy::Off);
    panel->setVerticalScrollPolicy(ScrollPolicy::On);
    panel->setPosition(x, y);
    return panel;
}

} // namespace

// Builds the closed drawer and subscribes to the events, but asks the server for nothing; the rows
// stay empty until getFriendInfo runs.
FriendListUI::FriendListUI(Sprite *parent) : QObject(parent), m_parent(parent)
{
    m_skin = FarmPopup::skin(QStringLiteral("spr_friendListUI"));
    m_skin->setName(QStringLiteral("FriendListUI"));
    m_showListBtn = m_skin->child<MovieClip>(QStringLiteral("showListBtn"));
    if (m_showListBtn)
        m_showListBtn->gotoAndStop(0);
    m_rows = column(469, 721, 115, 126);
    m_rows->setName(QStringLiteral("rows"));
    m_skin->addChild(m_rows);
    FarmTap::onTap(m_showListBtn, this, [this] { toggleDrawer(); });
    FarmTap::onTap(m_skin->getChildByName(QStringLiteral("searchBtn")), this, [this] { openSearch(); });

    // The height is measured in the skin's own coordinates and so is multiplied by the scale. With
    // a farm scale of 1.0 the drawer gets 0.9: on a stage 1000 wide it rests closed at floor(1000
    // - 76.5) = 923 and opens 486 further left, at 437.
    const double scale = FarmGlobal::scale - 0.1;
    m_skin->setScale(scale);
    const double height = m_skin->bounds(m_skin).height() * scale;
    m_closedX = std::floor(FarmPopup::stageWidth() - 85 * scale);
    m_openX = m_closedX - 540 * scale;
    m_skin->setPosition(m_closedX, std::floor((FarmPopup::stageHeight() - height) / 2) + 23);
    if (parent)
        parent->addChild(m_skin);

    // Starts with the pupils already known to Global; a later GET_FRIENDS replaces them, and a
    // payload that is not an array empties the list.
    m_onlineArr = Global::onlineArr;
    Global::addEventListener(Mode::GET_FRIENDS, this, [this](const ObjEvent &e) {
        m_onlineArr = e.obj.typeId() == QMetaType::QJsonArray ? e.obj.toJsonArray() : QJsonArray();
        showOpeningList();
    });
    Global::addEventListener(UIEvent::UPDATE_FRIENDLIST, this, [this](const ObjEvent &) { getFriendInfo(); });
    Global::addEventListener(QStringLiteral("focusOut"), this, [this](const ObjEvent &e) { onFocusOut(e); });
}

// The rows are held by QPointer, which turns null when a row is deleted elsewhere, so the list
// handed out leaves such entries out.
QList<FriendLabelUI *> FriendListUI::listArr() const
{
    QList<FriendLabelUI *> out;
    for (const QPointer<FriendLabelUI> &row : m_listArr)
        if (row)
            out << row;
    return out;
}

QList<Sprite *> FriendListUI::itemArr() const
{
    QList<Sprite *> out;
    for (const QPointer<Sprite> &row : m_itemArr)
        if (row)
            out << row;
    return out;
}

void FriendListUI::send(const QString &type, const QJsonObject &record,
                        std::function<void(const QJsonObject &)> onAnswer, bool hourglass)
{
    // Passing this as the context ties the answer to the life of the list. An answer that is not a
    // JSON object reaches the handler as an empty one, and a caller that needs no answer may pass
    // an empty function.
    FarmPopup::send(
        type, record, this,
        [onAnswer = std::move(onAnswer)](const QVariant &answer) {
            if (onAnswer)
                onAnswer(answer.typeId() == QMetaType::QJsonObject ? answer.toJsonObject() : QJsonObject());
        },
        hourglass);
}

// ---- the drawer ---------------------------------------------------------------------------

void FriendListUI::toggleDrawer()
{
    // Compares with the exact resting place, so a tap while the skin is still moving counts as a
    // wish to close. That is why m_closedX must be the very value the constructor and the closing
    // tween use.
    m_drawerOpen = m_skin->x() == m_closedX;
    if (m_showListBtn)
        m_showListBtn->gotoAndStop(m_drawerOpen ? 1 : 0);
    if (m_drawerOpen)
        FarmPopup::bringToTop(m_skin);
    engine::anim::TweenOptions opts;
    opts.ease = engine::anim::Ease::ElasticOut;
    engine::anim::Tweener::to(m_skin, 1.0, {{"x", m_drawerOpen ? m_openX : m_closedX}}, opts);
}

void FriendListUI::getFriendInfo()
{
    send(
        COMM_URL::FARMFRIENDS,
        FarmFriendService::List(FarmGlobal::currentUser, FarmFriendService::FARM_FRIENDS),
        [this](const QJsonObject &answer) { onList(answer); }, false);
}

void FriendListUI::clearRows()
{
    for (const QPointer<FriendLabelUI> &row : std::as_const(m_listArr))
        if (row)
            row->destroy();
    m_listArr.clear();
}

void FriendListUI::onList(const QJsonObject &answer)
{
    // The answer holds the complete list, so the old rows go first; otherwise each reload would
    // stack a second set over them.
    clearRows();
    const QJsonArray friends = FarmFriendService::friendListsOf(answer);
    for (int i = 0; i < friends.size(); ++i) {
        auto *row = new FriendLabelUI;
        row->setInfo(friends.at(i).toObject());
        // The height is read after setInfo, and each row leaves a gap of one: with a height of 80
        // the rows stand at 0, 81 and 162.
        row->setY((row->height() + 1) * i);
        // The id is copied into the tap handler, which then needs no access to the row when it
        // runs.
        const QString id = row->userId;
        FarmTap::onTap(row, row, [id] { Global::dispatchEvent(UIEvent::LAND_USER_CHANGE, id); });
        m_rows->addChild(row);
        m_listArr << row;
    }
    // Started from here so that the questions about waiting requests follow the fresh rows on each
    // reload.
    getAskedMsg();
}

// ---- the walk through waiting requests ----------------------------------------------------

void FriendListUI::getAskedMsg()
{
    send(COMM_URL::FARMFRIENDS, FarmFriendService::SelTF(Global::cardNo), [this](const QJsonObject &answer) {
        m_askArr = FarmFriendService::friendListsOf(answer);
        checkAskedMsg();
    });
}

// Asks about the first waiting request and ends the walk when none is left. Consent leads to
// acceptFirst, closing the notice to dropFirst; both work on the first entry, so it must stay in
// place until one of them has dealt with it.
void FriendListUI::checkAskedMsg()
{
    if (m_askArr.isEmpty())
        return;
    const QString asker = FarmValue::text(m_askArr.first().toObject().value(QStringLiteral("IcardNo")));
    // The notice handlers are global and can outlive this list, so they hold a guarded pointer
    // instead of a bare this.
    QPointer<FriendListUI> guard(this);
    NoticeHandlers &h = Global::noticeHandlers();
    h.sureNoticeHandler = [guard](const QVariantList &) {
        if (guard)
            guard->acceptFirst();
    };
    h.closeNoticeHandler = [guard] {
        if (guard)
            guard->dropFirst();
    };
    h.sureNoticeParams = {asker};
    // Kept so that destroy can take down this very notice by its text.
    m_notice = asker + kAsks;
    Global::showNotice(m_notice);
}

// Sends the consent but leaves the request at the head of m_askArr. It is removed only when the
// notice with the result is closed, which onAddAnswer wires to dropFirst.
void FriendListUI::acceptFirst()
{
    if (m_askArr.isEmpty())
        return;
    const QString asker = FarmValue::text(m_askArr.first().toObject().value(QStringLiteral("IcardNo")));
    // A failed "Add" ends the walk: the requests stay on the server for the next reload.
    send(COMM_URL::FARMFRIENDS, FarmFriendService::Add(Global::cardNo, asker),
         [this](const QJsonObject &answer) { onAddAnswer(answer); });
}

void FriendListUI::onAddAnswer(const QJsonObject &answer)
{
    QPointer<FriendListUI> guard(this);
    // Must be set before showNotice: without it, closing the result would not remove the accepted
    // request and the walk would stop there.
    Global::noticeHandlers().closeNoticeHandler = [guard] {
        if (guard)
            guard->dropFirst();
    };
    m_notice = ServerDictonary::dictonary(FarmFriendService::codeOf(answer));
    Global::showNotice(m_notice);
}

// The common end of a refused and an accepted request. With A and B waiting, consent to A shows
// the result; closing that deletes A on the server, leaves B in the array, and a second later
// checkAskedMsg asks about B.
void FriendListUI::dropFirst()
{
    if (m_askArr.isEmpty())
        return;
    // Read before removeFirst, since afterwards the first entry would be the next asker. The local
    // removal does not wait for the answer to the deletion.
    const QString asker = FarmValue::text(m_askArr.first().toObject().value(QStringLiteral("IcardNo")));
    send(COMM_URL::FARMFRIENDS, FarmFriendService::DelTF(asker, Global::cardNo), {});
    m_askArr.removeFirst();
    // The next notice comes from a step of its own: a notice clears its handlers after they ran.
    if (engine::anim::Juggler *juggler = engine::anim::Juggler::main())
        juggler->delayedCall(this, WALK_STEP, [this] { checkAskedMsg(); });
}

// ---- the search -----------------------------------------------------------------------------

QJsonObject FriendListUI::recentEntry(const QJsonObject &partner)
{
    // Renames the partner's fields to the keys that cardOf and showSearchList read, so recent
    // partners and online pupils can share one list.
    return {{QStringLiteral("cardNo"), partner.value(QStringLiteral("YCardNo"))},
            {QStringLiteral("name"), partner.value(QStringLiteral("Name"))},
            {QStringLiteral("avatarid"), partner.value(QStringLiteral("avatarid"))},
            {QStringLiteral("dk"), QStringLiteral("null")}};
}

// Changes the caller's `online` as well as returning a list. With online A, own, B and recent B,
// C, `online` becomes A, B and the result is A, B, C: the pupil B, known from both sides, appears
// once, in the online part.
QJsonArray FriendListUI::openingList(QJsonArray &online, const QJsonArray &recent, const QString &ownCardNo)
{
    for (qsizetype i = online.size() - 1; i >= 0; --i) {
        if (cardOf(online.at(i)) == ownCardNo) {
            online.removeAt(i);
            break;
        }
    }
    QStringList onlineCards;
    for (const QJsonValue &v : std::as_const(online))
        onlineCards << cardOf(v);
    QJsonArray all = online;
    for (const QJsonValue &v : recent)
        if (!onlineCards.contains(cardOf(v)))
            all.append(v);
    // For example, a card number "wen" is found within "yuwen" and dropped, while "wen1" is not
    // found and stays.
    QJsonArray list;
    // A text search, as the teachers' numbers are kept: any card number found inside it is out.
    for (const QJsonValue &v : std::as_const(all))
        if (!TEACHERS.contains(cardOf(v)))
            list.append(v);
    return list;
}

// Allows one panel at a time and needs a root to put it on: the stage's if there is a stage, else
// the parent given to the constructor.
void FriendListUI::openSearch()
{
    if (m_search)
        return;
    Sprite *stageRoot = Global::stage ? Global::stage->gpuRoot() : m_parent.data();
    if (!stageRoot)
        return;
    FarmGlobal::set_blackFilter(stageRoot);
    m_search = FarmPopup::skin(QStringLiteral("spr_searchpanel"));
    m_search->setName(QStringLiteral("searchPanel"));
    m_inputTxt = FarmPopup::text(m_search, QStringLiteral("inputTxt"));
    m_resultTxt = FarmPopup::text(m_search, QStringLiteral("resultTxt"));
    if (m_resultTxt)
        m_resultTxt->setText(QString());
    m_searchRows = column(713, 328, 130, 251);
    m_searchRows->setName(QStringLiteral("rows"));
    m_search->addChild(m_searchRows);
    FarmTap::onTap(m_search->getChildByName(QStringLiteral("closeBtn")), m_search, [this] { closeSearch(); });
    FarmTap::onTap(m_search->getChildByName(QStringLiteral("searchBtn")), m_search, [this] { search(); });
    FarmTap::onTap(m_inputTxt, m_search, [this] { editSearchText(); });
    stageRoot->addChild(m_search);
    AdaptiveImg::FULL_IMG(m_search, true, false);
    m_search->setScale(FarmGlobal::scale);
    // Taken after FULL_IMG and the scaling, because dropIn needs the final height at which the
    // panel comes to rest.
    const double restY = m_search->y();
    // The recent partners are fetched once the panel has dropped in. Comparing the remembered
    // panel with m_search keeps a closed panel's callback from asking on behalf of a newer one.
    QPointer<Sprite> panel = m_search;
    FarmPopup::dropIn(m_search, restY, 125, [this, panel] {
        if (panel && panel == m_search)
            send(COMM_URL::STUDYCIRCLE_ACCESS, FarmHistoryService::CardInfo(Global::cardNo),
                 [this](const QJsonObject &answer) { onRecent(answer); });
    });
}

void FriendListUI::onRecent(const QJsonObject &answer)
{
    // Starts from an empty array so that opening the search again does not list the partners
    // twice. The result is kept even when the panel has been closed meanwhile.
    m_recentArr = QJsonArray();
    for (const QJsonValue &v : FarmHistoryService::cardInfoOf(answer))
        m_recentArr.append(recentEntry(v.toObject()));
    showOpeningList();
}

void FriendListUI::showOpeningList()
{
    // Runs before the panel check on purpose: openingList also takes the own entry out of
    // m_onlineArr, which is then correct for onlineArr() with no panel open.
    const QJsonArray list = openingList(m_onlineArr, m_recentArr, Global::cardNo);
    if (!m_search)
        return;
    if (m_resultTxt)
        m_resultTxt->setText(QString());
    // A field with text of the user's own means a search is in progress, and its results must not
    // be replaced by a late opening list.
    const QString typed = m_inputTxt ? m_inputTxt->text() : QString();
    if (typed.isEmpty() || typed == PROMPT)
        showSearchList(list);
}

void FriendListUI::clearSearchRows()
{
    for (const QPointer<Sprite> &row : std::as_const(m_itemArr)) {
        if (!row)
            continue;
        FarmTap::off(row->getChildByName(QStringLiteral("addBtn")));
        row->removeFromParent(true);
    }
    m_itemArr.clear();
}

// Shows the opening list and the search results alike. The old rows are cleared first, so an empty
// array leaves an empty panel.
void FriendListUI::showSearchList(const QJsonArray &entries)
{
    clearSearchRows();
    if (!m_searchRows)
        return;
    int i = 0;
    for (const QJsonValue &v : entries) {
        const QJsonObject entry = v.toObject();
        const QString name = FarmValue::text(entry.value(QStringLiteral("name")));
        // Skipped before i is raised, so no gap is left: with rows 80 high, the entries X, "MQTA",
        // Y give rows at 0 and 80.
        if (name == QLatin1String("MQTA"))
            continue;
        const QString card = cardOf(entry);
        Sprite *row = FarmPopup::skin(QStringLiteral("spr_frienditem"));
        row->setName(card);
        if (auto *txt = FarmPopup::text(row, QStringLiteral("txt")))
            txt->setText(QStringLiteral("%1(%2)").arg(name, card));
        FarmPopup::showFrame(row->child<MovieClip>(QStringLiteral("photoMc")),
                             FriendLabelUI::avatarFrame(entry.value(QStringLiteral("avatarid"))));
        row->setY(row->height() * i++);
        FarmTap::onTap(row->getChildByName(QStringLiteral("addBtn")), row, [this, card] {
            send(COMM_URL::FARMFRIENDS, FarmFriendService::AddTF(card, Global::cardNo), {});
        });
        m_searchRows->addChild(row);
        m_itemArr << row;
    }
    // The previous list may have been scrolled down, and the new one should begin at its first
    // row.
    m_searchRows->scrollTo(0, 0);
}

void FriendListUI::search()
{
    const QString text = m_inputTxt ? m_inputTxt->text() : QString();
    send(COMM_URL::FARMFRIENDS, FarmFriendService::Sel(text),
         [this](const QJsonObject &answer) { onFound(answer); });
}

void FriendListUI::onFound(const QJsonObject &answer)
{
    // The panel may have been closed while the search was under way; the answer then has no place
    // to go.
    if (!m_search)
        return;
    const QJsonArray found = FarmFriendService::friendListsOf(answer);
    if (m_resultTxt)
        m_resultTxt->setText(found.isEmpty() ? QStringLiteral("查找无符合条件") : QString());
    showSearchList(found);
}

void FriendListUI::editSearchText()
{
    // A hidden field means that an edit is already open, so a second tap must not request another.
    if (!m_inputTxt || !m_inputTxt->visible())
        return;
    TextInputRequest request = TextInputRequest::over(m_inputTxt);
    request.maxChars = 22;
    request.displayAsPassword = false;
    // The editor starts empty instead of making the user delete the prompt first.
    if (kPrompts.contains(m_inputTxt->text()))
        request.text.clear();
    request.color = kTyped;
    // Hides the field while the input lies over it. The hidden state also tells onFocusOut that an
    // edit belongs to this panel.
    m_inputTxt->setVisible(false);
    Global::dispatchEvent(Mode::SHOWTEXT, QVariant::fromValue(request));
}

// "focusOut" is a global event, so it counts only while the panel's field is hidden by
// editSearchText. The typed text is put back and the field shown again; an empty text gets the
// prompt colour.
void FriendListUI::onFocusOut(const ObjEvent &e)
{
    if (!m_search || !m_inputTxt || m_inputTxt->visible())
        return;
    const QString typed = e.obj.toString();
    m_inputTxt->setText(typed);
    m_inputTxt->setColor(typed.isEmpty() ? kPrompt : kTyped);
    m_inputTxt->setVisible(true);
}

void FriendListUI::closeSearch()
{
    if (!m_search)
        return;
    clearSearchRows();
    // Stops a drop-in still running, which would otherwise go on moving a panel that is being
    // removed.
    engine::anim::Tweener::killTweensOf(m_search);
    FarmGlobal::set_blackFilter(nullptr, false);
    for (const char *name : {"closeBtn", "searchBtn"})
        FarmTap::off(m_search->getChildByName(QLatin1String(name)));
    FarmTap::off(m_inputTxt);
    m_search->removeFromParent(true);
    // Cleared by hand so that openSearch can build a new panel at once, whenever the old object is
    // really deleted.
    m_search.clear();
    m_inputTxt.clear();
    m_resultTxt.clear();
    m_searchRows.clear();
}

void FriendListUI::destroy()
{
    for (const QString &name : {Mode::GET_FRIENDS, UIEvent::UPDATE_FRIENDLIST, QStringLiteral("focusOut")})
        Global::removeEventListener(name, this);
    // Drops the delayed checkAskedMsg, which could otherwise put up a new question after the
    // hideNotice below.
    if (engine::anim::Juggler *juggler = engine::anim::Juggler::main())
        juggler->cancelAll(this);
    // A question of this list that is still open would outlive the farm.
    Global::hideNotice(std::exchange(m_notice, QString()));
    // Closes the panel separately because it hangs on the stage root or the parent, not on m_skin,
    // and would not go with the skin. This also takes the black filter back.
    closeSearch();
    clearRows();
    if (!m_skin)
        return;
    engine::anim::Tweener::killTweensOf(m_skin);
    FarmTap::off(m_showListBtn);
    FarmTap::off(m_skin->getChildByName(QStringLiteral("searchBtn")));
    m_skin->removeFromParent(true);
}

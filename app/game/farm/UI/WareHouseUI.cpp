/*
 * Lists what the current user owns on three tabs, each built by btnTurn() from the last answer in
 * m_dataObj. The end of the drop, UPDATE_WAREHOUSE and a used decoration all call
 * getWarehouseInfo(), whose answer redraws the current tab and raises UPDATE_USERINFO. Selling is
 * handed over through SELECT_USER_ITEM, and the sale's answer comes back as UPDATE_WAREHOUSE, so
 * the list refreshes on the same tab. m_open guards the overlay and the drawing; m_index remembers
 * the tab.
 */
#include "game/farm/UI/WareHouseUI.h"

#include "Global.h"
#include "comm/COMM_URL.h"
#include "game/farm/FarmGlobal.h"
#include "game/farm/UI/controls/ScrollPaneUI.h"
#include "game/farm/UI/icos/FruitICO.h"
#include "game/farm/UI/icos/MyDecorateIco.h"
#include "game/farm/UI/tools/FarmPopup.h"
#include "game/farm/UI/tools/FarmTap.h"
#include "game/farm/UI/tools/ShopRequest.h"
#include "game/farm/events/UIEvent.h"

#include "engine/anim/Juggler.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"

using engine::display::DisplayObject;
using engine::display::MovieClip;
using engine::display::Sprite;

WareHouseUI::WareHouseUI(Sprite *parent) : QObject(parent), m_parent(parent)
{
    m_skin = FarmPopup::skin(QStringLiteral("spr_warehouse"));
    m_skin->setName(QStringLiteral("WareHouseUI"));
    m_seedBtn = m_skin->child<MovieClip>(QStringLiteral("seedBtn"));
    m_fruitBtn = m_skin->child<MovieClip>(QStringLiteral("fruitBtn"));
    m_decorateBtn = m_skin->child<MovieClip>(QStringLiteral("decorateBtn"));
    m_pane = new ScrollPaneUI;
    if (auto *holder = m_skin->child<Sprite>(QStringLiteral("list_mc")))
        holder->addChild(m_pane);
    FarmTap::onTap(m_skin->getChildByName(QStringLiteral("closeBtn")), this, [this] { close(); });
    FarmTap::onTap(m_seedBtn, this, [this] { btnTurn(SEEDS); });
    FarmTap::onTap(m_fruitBtn, this, [this] { btnTurn(FRUITS); });
    FarmTap::onTap(m_decorateBtn, this, [this] { btnTurn(DECORATIONS); });
    FarmPopup::setTab(m_seedBtn, true);
    FarmPopup::setTab(m_fruitBtn, false);
    FarmPopup::setTab(m_decorateBtn, false);
    if (parent)
        parent->addChild(m_skin);
    FarmPopup::fitToStageHeight(m_skin);
    // Read after the fitting, since this is the height that drops end at and stopDrop() restores.
    m_restY = m_skin->y();
    m_skin->setVisible(false);
    // Active from construction until destroy(), also while the warehouse is closed; the answer is
    // then stored without being drawn.
    Global::addEventListener(UIEvent::UPDATE_WAREHOUSE, this,
                             [this](const ObjEvent &) { getWarehouseInfo(); });
}

bool WareHouseUI::isShown() const
{
    return m_skin && m_skin->visible();
}

// Skips icons that were deleted without passing through clearItems().
QList<FarmItem *> WareHouseUI::list() const
{
    QList<FarmItem *> out;
    for (const QPointer<FarmItem> &item : m_list)
        if (item)
            out << item;
    return out;
}

void WareHouseUI::show()
{
    if (!m_skin)
        return;
    // Each opening starts on the seeds. The index alone is enough, because the answer that follows
    // the drop draws the tab it names.
    m_index = SEEDS;
    m_skin->setVisible(true);
    // Showing an open warehouse again must not add a second overlay, since close() removes it
    // once.
    if (!m_open)
        FarmGlobal::set_blackFilter(m_parent);
    m_open = true;
    FarmPopup::bringToTop(m_skin);
    FarmPopup::dropIn(m_skin, m_restY, 125, [this] { getWarehouseInfo(); });
}

void WareHouseUI::getWarehouseInfo()
{
    FarmPopup::send(COMM_URL::FARMINFO, ShopRequest::warehouse(FarmGlobal::currentUser), this,
                    [this](const QVariant &answer) {
                        // Anything but a JSON object is dropped: the list stays and
                        // UPDATE_USERINFO is not raised.
                        if (answer.typeId() == QMetaType::QJsonObject)
                            onListAnswer(answer.toJsonObject());
                    });
}

void WareHouseUI::onListAnswer(const QJsonObject &answer)
{
    m_dataObj = answer;
    // Redrawing m_index keeps the user's tab: after a fruit is sold, the new answer is drawn on
    // FRUITS again. Closed, the warehouse builds no icons.
    if (m_open)
        btnTurn(m_index);
    // Once per answer: gold, experience and the own farm follow what changed.
    Global::dispatchEvent(UIEvent::UPDATE_USERINFO);
}

// Each icon is destroyed before the list is emptied; entries whose icon is already gone are
// skipped.
void WareHouseUI::clearItems()
{
    for (const QPointer<FarmItem> &item : std::as_const(m_list))
        if (item)
            item->destroy();
    m_list.clear();
}

void WareHouseUI::btnTurn(uint index)
{
    // Always drawn anew, also for the tab on show: it follows the last answer.
    clearItems();
    m_index = index;
    FarmPopup::setTab(m_seedBtn, index == SEEDS);
    FarmPopup::setTab(m_fruitBtn, index == FRUITS);
    FarmPopup::setTab(m_decorateBtn, index == DECORATIONS);
    QList<DisplayObject *> items;
    // Seeds and fruits share one kind of icon. They differ in the list they are read from and in
    // the type given to setVo(), which stays with the item when it is sold.
    if (index == SEEDS || index == FRUITS) {
        const QString key = index == SEEDS ? QStringLiteral("SeedList") : QStringLiteral("FruitList");
        for (const QJsonValue &v : ShopRequest::listOf(m_dataObj, key)) {
            auto *item = new FruitICO;
            item->setVo(v.toObject(), index == SEEDS ? FruitVO::SEED : FruitVO::FRUIT);
            // The icon may be destroyed by a redraw before a tap is handled; the QPointer is then
            // null and nothing is sold.
            QPointer<FruitICO> guard(item);
            FarmTap::onTap(item->sellBtn(), item, [this, guard] {
                if (guard)
                    sell(guard);
            });
            m_list << item;
            items << item;
        }
    } else {
        for (const QJsonValue &v : ShopRequest::listOf(m_dataObj, QStringLiteral("DecorateSList"))) {
            auto *item = new MyDecorateIco;
            item->setVo(v.toObject());
            QPointer<MyDecorateIco> guard(item);
            FarmTap::onTap(item->useBtn(), item, [this, guard] {
                if (guard)
                    useDecoration(guard);
            });
            m_list << item;
            items << item;
        }
    }
    if (m_pane)
        m_pane->initScrollPanel(870, 520, items, 0, false);
}

// Sends no request itself: the sell dialog listens for this event, takes a copy of the item and
// asks for the count.
void WareHouseUI::sell(FruitICO *item)
{
    Global::dispatchEvent(UIEvent::SELECT_USER_ITEM, QVariant::fromValue(item->data));
}

void WareHouseUI::useDecoration(MyDecorateIco *item)
{
    FarmPopup::send(COMM_URL::FARMDECORETA, ShopRequest::decorate(FarmGlobal::currentUser, item->data), this,
                    [this](const QVariant &) {
                        // The farm is told first, so that it can follow the new decoration, and
                        // then the list is asked for again. Whatever the answer holds, both steps
                        // run.
                        Global::dispatchEvent(UIEvent::LAND_USER_CHANGE, FarmGlobal::currentUser);
                        getWarehouseInfo();
                        // Half a second later the decorations are drawn once more from whatever
                        // m_dataObj holds by then. The call is tied to this object, so that
                        // close() and destroy() can cancel it, and it checks m_open as well.
                        if (engine::anim::Juggler *juggler = engine::anim::Juggler::main())
                            juggler->delayedCall(this, 0.5, [this] {
                                if (m_open)
                                    btnTurn(DECORATIONS);
                            });
                    });
}

void WareHouseUI::close()
{
    // Without this check a second close would take the overlay off again.
    if (!m_open)
        return;
    m_open = false;
    FarmPopup::stopDrop(m_skin, m_restY);
    // Cancels the redraw that useDecoration() may have left waiting, which would otherwise run
    // into a later opening.
    if (engine::anim::Juggler *juggler = engine::anim::Juggler::main())
        juggler->cancelAll(this);
    clearItems();
    m_skin->setVisible(false);
    FarmGlobal::set_blackFilter(m_parent, false);
}

void WareHouseUI::destroy()
{
    // The listener, the waiting calls and the icons are dealt with before the skin check, so they
    // are cleaned up even if the skin has already been deleted.
    Global::removeEventListener(UIEvent::UPDATE_WAREHOUSE, this);
    if (engine::anim::Juggler *juggler = engine::anim::Juggler::main())
        juggler->cancelAll(this);
    clearItems();
    if (m_pane)
        m_pane->destroy();
    if (!m_skin)
        return;
    // The tap handlers come off while the parts still exist; removing the skin below disposes of
    // it.
    for (DisplayObject *part :
         {m_skin->getChildByName(QStringLiteral("closeBtn")), static_cast<DisplayObject *>(m_seedBtn.data()),
          static_cast<DisplayObject *>(m_fruitBtn.data()),
          static_cast<DisplayObject *>(m_decorateBtn.data())})
        FarmTap::off(part);
    m_skin->removeFromParent(true);
}

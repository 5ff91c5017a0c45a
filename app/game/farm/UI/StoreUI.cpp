/*
 * Shows what the server offers for sale on two tabs that share one scroll pane. show() starts the
 * drop, onDropEnd() asks for the goods, onSeedAnswer() stores them in m_dataObj, and btnTurn()
 * builds the icons of one tab from that stored answer, so changing tabs needs no request. Buying a
 * seed hands over to SELECT_SEED_EVENT, while a decoration is bought here by a request. m_open
 * tracks the overlay and m_shopIndex the tab whose icons are built.
 */
#include "game/farm/UI/StoreUI.h"

#include "Global.h"
#include "comm/COMM_URL.h"
#include "game/farm/FarmGlobal.h"
#include "game/farm/UI/controls/ScrollPaneUI.h"
#include "game/farm/UI/icos/DecorateICO.h"
#include "game/farm/UI/icos/SeedICO.h"
#include "game/farm/UI/tools/FarmPopup.h"
#include "game/farm/UI/tools/FarmTap.h"
#include "game/farm/UI/tools/ShopRequest.h"
#include "game/farm/UI/vo/UserLandVO.h"
#include "game/farm/events/UIEvent.h"

#include "engine/display/Button.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"

using engine::display::DisplayObject;
using engine::display::MovieClip;
using engine::display::Sprite;

StoreUI::StoreUI(Sprite *parent) : QObject(parent), m_parent(parent)
{
    m_skin = FarmPopup::skin(QStringLiteral("spr_StoreUI"));
    m_skin->setName(QStringLiteral("StoreUI"));
    m_seedBtn = m_skin->child<MovieClip>(QStringLiteral("seedBtn"));
    m_decorateBtn = m_skin->child<MovieClip>(QStringLiteral("decoratebtn"));
    m_pane = new ScrollPaneUI;
    if (auto *holder = m_skin->child<Sprite>(QStringLiteral("list_mc")))
        holder->addChild(m_pane);
    FarmTap::onTap(m_skin->getChildByName(QStringLiteral("closeBtn")), this, [this] { close(); });
    FarmTap::onTap(m_seedBtn, this, [this] { btnTurn(SEEDS); });
    FarmTap::onTap(m_decorateBtn, this, [this] { btnTurn(DECORATIONS); });
    FarmPopup::setTab(m_seedBtn, true);
    FarmPopup::setTab(m_decorateBtn, false);
    if (parent)
        parent->addChild(m_skin);
    FarmPopup::fitToStageHeight(m_skin);
    // Read after the fitting, so that drops end, and a stopped drop is put back, at the fitted
    // height.
    m_restY = m_skin->y();
    m_skin->setVisible(false);
}

bool StoreUI::isShown() const
{
    return m_skin && m_skin->visible();
}

// Icons deleted elsewhere are left out, so the result can be shorter than m_list.
QList<FarmItem *> StoreUI::list() const
{
    QList<FarmItem *> out;
    for (const QPointer<FarmItem> &item : m_list)
        if (item)
            out << item;
    return out;
}

void StoreUI::show()
{
    if (!m_skin)
        return;
    // btnTurn() returns early for the tab it already has. Closing clears the icons but not the
    // index, so without this reset a tap on the last used tab would leave the pane empty.
    m_shopIndex = NONE;
    m_skin->setVisible(true);
    // A second show while open keeps the one overlay it has.
    if (!m_open)
        FarmGlobal::set_blackFilter(m_parent);
    m_open = true;
    FarmPopup::bringToTop(m_skin);
    FarmPopup::dropIn(m_skin, m_restY, 125, [this] { onDropEnd(); });
}

void StoreUI::onDropEnd()
{
    FarmPopup::send(COMM_URL::FARMINFO, ShopRequest::seedShop(FarmGlobal::currentUser), this,
                    [this](const QVariant &answer) {
                        // An answer that is not a JSON object is dropped, and the tab and its
                        // icons stay as they are.
                        if (answer.typeId() == QMetaType::QJsonObject)
                            onSeedAnswer(answer.toJsonObject());
                    });
}

void StoreUI::onSeedAnswer(const QJsonObject &answer)
{
    // Kept even when the store is closed. On a later opening, a tab tapped before the new answer
    // arrives is built from this older one.
    m_dataObj = answer;
    if (!m_open)
        return; // closed while it was on its way: the next opening asks again
    // The answer shows the seed tab even when a tap during the drop had already chosen it (with
    // nothing yet to show).
    m_shopIndex = NONE;
    btnTurn(SEEDS);
}

void StoreUI::clearItems()
{
    for (const QPointer<FarmItem> &item : std::as_const(m_list))
        if (item)
            item->destroy();
    m_list.clear();
}

// Destroys the icons of the old tab, then builds the new ones. Each icon goes into m_list, for
// clearing, and into `items`, for the pane.
void StoreUI::btnTurn(uint index)
{
    if (index == m_shopIndex)
        return;
    clearItems();
    m_shopIndex = index;
    FarmPopup::setTab(m_seedBtn, index == SEEDS);
    FarmPopup::setTab(m_decorateBtn, index == DECORATIONS);
    QList<DisplayObject *> items;
    if (index == SEEDS) {
        for (const QJsonValue &v : ShopRequest::listOf(m_dataObj, QStringLiteral("SeedList"))) {
            auto *item = new SeedICO;
            item->setVo(v.toObject());
            // The handler holds a QPointer, which turns null with the icon, so a tap that comes
            // late finds nothing to buy.
            QPointer<SeedICO> guard(item);
            FarmTap::onTap(item->buyBtn(), item, [this, guard] {
                if (guard)
                    buySeed(guard);
            });
            m_list << item;
            items << item;
        }
    } else {
        for (const QJsonValue &v : ShopRequest::listOf(m_dataObj, QStringLiteral("DecorateSList"))) {
            auto *item = new DecorateICO;
            item->setVo(v.toObject());
            // A decoration already owned gets no tap handler at all; greying the button is done
            // only where the part really is a Button.
            if (!item->owned()) {
                QPointer<DecorateICO> guard(item);
                FarmTap::onTap(item->buyBtn(), item, [this, guard] {
                    if (guard)
                        buyDecoration(guard);
                });
            } else if (auto *button = qobject_cast<engine::display::Button *>(item->buyBtn())) {
                button->setEnabled(false);
            }
            m_list << item;
            items << item;
        }
    }
    if (m_pane)
        m_pane->initScrollPanel(870, 520, items, 0, false);
}

void StoreUI::buySeed(SeedICO *item)
{
    // A negative level is raised to 0 first, because -1 as quint32 would be 4294967295 and lock
    // the seed for everyone. At level 5 a seed needing 5 passes and one needing 6 brings the
    // notice.
    if (FarmGlobal::level >= quint32(std::max(0, item->data.growLevel)))
        Global::dispatchEvent(UIEvent::SELECT_SEED_EVENT, QVariant::fromValue(item->data));
    else
        Global::showNotice(QStringLiteral("达到种子要求的等级才能购买哦！"));
}

void StoreUI::buyDecoration(DecorateICO *item)
{
    const qint64 price = FarmValue::int32(item->data.value(QStringLiteral("price")));
    // Both sides are widened to 64 bits, so signed and unsigned values compare by their true size.
    // Gold equal to the price is refused: with 100 gold a price of 99 is sent and a price of 100
    // is not.
    if (price >= qint64(FarmGlobal::coin)) {
        Global::showNotice(QStringLiteral("金币不足！"));
        return;
    }
    FarmPopup::send(
        COMM_URL::FARMINFO,
        ShopRequest::buyDecoration(FarmGlobal::currentUser, item->data.value(QStringLiteral("ID"))), this,
        [](const QVariant &answer) {
            const QJsonObject o = answer.toJsonObject();
            // This exact text counts as success, and UPDATE_USERINFO then makes the player panel
            // load the record with the new gold. Another SID brings the failure notice.
            if (FarmValue::text(o.value(QStringLiteral("SID"))) == QLatin1String("10?"))
                Global::dispatchEvent(UIEvent::UPDATE_USERINFO);
            else
                Global::showNotice(QStringLiteral("购买失败！"));
        });
}

// The m_open check keeps the overlay from being removed twice. m_dataObj and m_shopIndex are left
// as they are; show() resets the index.
void StoreUI::close()
{
    if (!m_open)
        return;
    m_open = false;
    FarmPopup::stopDrop(m_skin, m_restY);
    clearItems();
    m_skin->setVisible(false);
    FarmGlobal::set_blackFilter(m_parent, false);
}

void StoreUI::destroy()
{
    if (!m_skin)
        return;
    clearItems();
    if (m_pane)
        m_pane->destroy();
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (DisplayObject *part :
         {m_skin->getChildByName(QStringLiteral("closeBtn")), static_cast<DisplayObject *>(m_seedBtn.data()),
          static_cast<DisplayObject *>(m_decorateBtn.data())})
        FarmTap::off(part);
    m_skin->removeFromParent(true);
}

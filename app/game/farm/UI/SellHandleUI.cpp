/*
 * Turns an item announced by SELECT_USER_ITEM into a sale request. onSelectItem() keeps the item
 * in m_fruitVO and loads the counter, onChange() works out the price from those two, and sell()
 * closes the box and sends the count. m_open pairs the overlay's setting with its removal, so
 * hide() and a repeated selection do not upset it.
 */
#include "game/farm/UI/SellHandleUI.h"

#include "Global.h"
#include "comm/COMM_URL.h"
#include "game/farm/FarmGlobal.h"
#include "game/farm/UI/controls/CounterUI.h"
#include "game/farm/UI/tools/FarmPopup.h"
#include "game/farm/UI/tools/FarmTap.h"
#include "game/farm/UI/tools/ShopRequest.h"
#include "game/farm/events/UIEvent.h"

#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

using engine::display::Sprite;

SellHandleUI::SellHandleUI(Sprite *parent) : QObject(parent), m_parent(parent)
{
    m_skin = FarmPopup::skin(QStringLiteral("spr_sellSureBox"));
    m_skin->setName(QStringLiteral("SellHandleUI"));
    m_totalPrice = FarmPopup::text(m_skin, QStringLiteral("totalPrice"));
    m_counter = new CounterUI(m_skin->child<Sprite>(QStringLiteral("num_mc")), this);
    connect(m_counter, &CounterUI::change, this, &SellHandleUI::onChange);
    FarmTap::onTap(m_skin->getChildByName(QStringLiteral("closeBtn")), this, [this] { hide(); });
    FarmTap::onTap(m_skin->getChildByName(QStringLiteral("sellBtn")), this, [this] { sell(false); });
    FarmTap::onTap(m_skin->getChildByName(QStringLiteral("sellAllBtn")), this, [this] { sell(true); });
    m_skin->setScale(FarmGlobal::scale - 0.2);
    if (parent)
        parent->addChild(m_skin);
    FarmPopup::centre(m_skin, 100 * m_skin->scaleY());
    m_restY = m_skin->y();
    m_skin->setVisible(false);
    Global::addEventListener(UIEvent::SELECT_USER_ITEM, this, [this](const ObjEvent &e) { onSelectItem(e); });
}

bool SellHandleUI::isShown() const
{
    return m_skin && m_skin->visible();
}

void SellHandleUI::onSelectItem(const ObjEvent &e)
{
    // Events that carry another type are ignored, as is a selection made after the skin is gone.
    if (!e.obj.canConvert<FruitVO>() || !m_skin)
        return;
    // A selection made while the box is open replaces the item but adds no second overlay.
    if (!m_open)
        FarmGlobal::set_blackFilter(m_parent);
    m_open = true;
    // Stored before the counter is set, since onChange() multiplies by this item's price.
    m_fruitVO = e.obj.value<FruitVO>();
    if (m_totalPrice)
        m_totalPrice->setText(QString::number(m_fruitVO.fruitPrice));
    m_counter->setNum(m_fruitVO.fruitTotalNum);
    FarmPopup::bringToTop(m_skin);
    m_skin->setVisible(true);
    FarmPopup::dropIn(m_skin, m_restY, 125);
}

// The product is taken in 64 bits: 50000 pieces at 50000 make 2500000000, more than a signed
// 32-bit int holds.
void SellHandleUI::onChange()
{
    if (m_totalPrice)
        m_totalPrice->setText(QString::number(qint64(m_fruitVO.fruitPrice) * m_counter->counts()));
}

void SellHandleUI::hide()
{
    if (!m_open)
        return;
    m_open = false;
    FarmPopup::stopDrop(m_skin, m_restY);
    m_skin->setVisible(false);
    FarmGlobal::set_blackFilter(m_parent, false);
}

void SellHandleUI::sell(bool all)
{
    if (!m_open)
        return;
    // With a stack of 12 and the counter at 5, "sellBtn" sends 5 and "sellAllBtn" sends 12.
    const int count = all ? m_fruitVO.fruitTotalNum : m_counter->counts();
    // Hiding clears m_open, so a second tap stops at the check above and one opening sends at most
    // one sale.
    hide();
    FarmPopup::send(COMM_URL::FARMSELL, ShopRequest::sell(FarmGlobal::currentUser, m_fruitVO, count), this,
                    [](const QVariant &) { Global::dispatchEvent(UIEvent::UPDATE_WAREHOUSE); });
}

void SellHandleUI::destroy()
{
    // Done before the skin check, so the listener goes even when the skin is already deleted.
    Global::removeEventListener(UIEvent::SELECT_USER_ITEM, this);
    if (m_counter)
        m_counter->destroy();
    if (!m_skin)
        return;
    for (const char *name : {"closeBtn", "sellBtn", "sellAllBtn"})
        FarmTap::off(m_skin->getChildByName(QLatin1String(name)));
    m_skin->removeFromParent(true);
}

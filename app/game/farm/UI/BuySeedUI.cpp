/*
 * Carries a purchase from the chosen seed to the server request. SELECT_SEED_EVENT brings the
 * SeedVO and opens the dialog, the counter's change signal keeps the total current, and sure
 * checks the gold and sends the order. m_open ties each black quad opened here to one close, so
 * hide and sure do nothing while it is false.
 */
#include "game/farm/UI/BuySeedUI.h"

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

BuySeedUI::BuySeedUI(Sprite *parent) : QObject(parent), m_parent(parent)
{
    m_skin = FarmPopup::skin(QStringLiteral("spr_buySure"));
    m_skin->setName(QStringLiteral("BuySeedUI"));
    m_totalPrice = FarmPopup::text(m_skin, QStringLiteral("totalPrice"));
    m_counter = new CounterUI(m_skin->child<Sprite>(QStringLiteral("num_mc")), this);
    connect(m_counter, &CounterUI::change, this, &BuySeedUI::onChange);
    FarmTap::onTap(m_skin->getChildByName(QStringLiteral("closeBtn")), this, [this] { hide(); });
    FarmTap::onTap(m_skin->getChildByName(QStringLiteral("sureBtn")), this, [this] { sure(); });
    // The scale is read once, here, so the scene must have set it before. At 1 the dialog gets
    // 0.8.
    m_skin->setScale(FarmGlobal::scale - 0.2);
    if (parent)
        parent->addChild(m_skin);
    FarmPopup::centre(m_skin, 100 * m_skin->scaleY());
    // dropIn and stopDrop both take this y, so it is read after the centring and before a drop has
    // moved the skin.
    m_restY = m_skin->y();
    m_skin->setVisible(false);
    Global::addEventListener(UIEvent::SELECT_SEED_EVENT, this,
                             [this](const ObjEvent &e) { onSelectSeed(e); });
}

bool BuySeedUI::isShown() const
{
    return m_skin && m_skin->visible();
}

int BuySeedUI::total() const
{
    return m_counter ? m_seedVO.seedPrice * m_counter->counts() : 0;
}

void BuySeedUI::onSelectSeed(const ObjEvent &e)
{
    if (!e.obj.canConvert<SeedVO>() || !m_skin)
        return;
    // Choosing again while the dialog is open swaps the seed but adds no second quad, since hide
    // takes away just one.
    if (!m_open)
        FarmGlobal::set_blackFilter(m_parent);
    m_open = true;
    m_seedVO = e.obj.value<SeedVO>();
    if (m_totalPrice)
        m_totalPrice->setText(QString::number(m_seedVO.seedPrice));
    m_counter->setNum(99);
    // The new quad lies on top of the layer's children, so the dialog has to be raised above it.
    FarmPopup::bringToTop(m_skin);
    m_skin->setVisible(true);
    FarmPopup::dropIn(m_skin, m_restY, 125);
}

void BuySeedUI::onChange()
{
    if (m_totalPrice)
        m_totalPrice->setText(QString::number(total()));
}

void BuySeedUI::hide()
{
    // Without this check a stray call would take away a quad that another window had opened.
    if (!m_open)
        return;
    m_open = false;
    FarmPopup::stopDrop(m_skin, m_restY);
    m_skin->setVisible(false);
    FarmGlobal::set_blackFilter(m_parent, false);
}

void BuySeedUI::sure()
{
    if (!m_open)
        return;
    // Hiding changes neither the counter nor m_seedVO, so the order can still be read from them
    // below.
    hide();
    const int count = m_counter->counts();
    // The total must stay below the gold: with 100 gold, a total of 100 is refused. Both sides are
    // widened because coin is unsigned and total is not.
    if (qint64(total()) >= qint64(FarmGlobal::coin)) {
        Global::showNotice(QStringLiteral("金币不足！"));
        return;
    }
    FarmPopup::send(
        COMM_URL::FARMINFO, ShopRequest::buySeeds(count, FarmGlobal::currentUser, m_seedVO.seedID), this,
        [](const QVariant &) { Global::dispatchEvent(UIEvent::UPDATE_USERINFO); }, true);
}

void BuySeedUI::destroy()
{
    // A quad still open is not closed here; FarmMain clears the whole stack once its panels are
    // destroyed.
    Global::removeEventListener(UIEvent::SELECT_SEED_EVENT, this);
    if (m_counter)
        m_counter->destroy();
    if (!m_skin)
        return;
    for (const char *name : {"closeBtn", "sureBtn"})
        FarmTap::off(m_skin->getChildByName(QLatin1String(name)));
    m_skin->removeFromParent(true);
}

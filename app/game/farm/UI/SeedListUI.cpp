/*
 * Fetches the current user's seeds and lays them out as tappable icons in a scroll pane. show()
 * sends the request and slides the strip in without waiting; the answer reaches showListICO(),
 * which replaces the icons, and a tap passes through listMCClickHandler() to listeners of
 * SELECT_USER_SEED_EVENT. The icons live no longer than one showing: a refill, a choice, close()
 * and destroy() each go through clearItems(). m_restY is the resting height that an interrupted
 * slide is put back to.
 */
#include "game/farm/UI/SeedListUI.h"

#include "Global.h"
#include "comm/COMM_URL.h"
#include "game/farm/FarmGlobal.h"
#include "game/farm/UI/controls/ScrollPaneUI.h"
#include "game/farm/UI/icos/UserSeedICO.h"
#include "game/farm/UI/tools/FarmPopup.h"
#include "game/farm/UI/tools/FarmTap.h"
#include "game/farm/UI/tools/ShopRequest.h"
#include "game/farm/UI/tools/TurnID.h"
#include "game/farm/events/UIEvent.h"

#include "engine/anim/Tween.h"
#include "engine/display/Event.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

#include <cmath>

using engine::display::DisplayObject;
using engine::display::Event;
using engine::display::Sprite;
using engine::display::TouchEvent;
using engine::display::TouchPhase;

SeedListUI::SeedListUI(Sprite *parent) : QObject(parent), m_parent(parent)
{
    m_skin = FarmPopup::skin(QStringLiteral("spr_SeedListUI"));
    m_skin->setName(QStringLiteral("SeedListUI"));
    m_tip = FarmPopup::text(m_skin, QStringLiteral("tip"));
    if (m_tip)
        m_tip->setVisible(false);
    // The scale has to be set before the placing below, which multiplies the unscaled bounds by
    // it.
    m_skin->setScale(FarmGlobal::scale - 0.2);
    // Across the middle at whole pixels; the bottom edge 10 units (scaled) below the stage's.
    const QRectF own = m_skin->bounds(m_skin);
    const double s = m_skin->scaleX();
    // The bounds are in the skin's own units. With a stage 1000 wide, a width of 1000, a left edge
    // of -10 and s = 0.8, x is floor(100 + 8) = 108.
    m_skin->setX(std::floor((FarmPopup::stageWidth() - own.width() * s) / 2 - own.left() * s));
    m_skin->setY(FarmPopup::stageHeight() + 10 * s - own.bottom() * s);
    m_restY = m_skin->y();
    m_pane = new ScrollPaneUI;
    if (auto *holder = m_skin->child<Sprite>(QStringLiteral("list_mc")))
        holder->addChild(m_pane);
    FarmTap::onTap(m_skin->getChildByName(QStringLiteral("closeBtn")), this, [this] { close(); });
    m_skin->setVisible(false);
    if (parent)
        parent->addChild(m_skin);
}

// Also false once the skin has been deleted, because the QPointer is then null.
bool SeedListUI::isShown() const
{
    return m_skin && m_skin->visible();
}

QList<UserSeedICO *> SeedListUI::list() const
{
    QList<UserSeedICO *> out;
    for (const QPointer<UserSeedICO> &item : m_list)
        if (item)
            out << item;
    return out;
}

void SeedListUI::show(bool)
{
    if (!m_skin)
        return;
    FarmPopup::send(COMM_URL::FARMINFO, ShopRequest::ownSeeds(FarmGlobal::currentUser), this,
                    [this](const QVariant &answer) { showListICO(answer); });
    m_skin->setVisible(true);
    FarmPopup::bringToTop(m_skin);
    engine::anim::Tweener::killTweensOf(m_skin);
    // from() runs from the given y to the one the skin has now, so the skin must be at rest first.
    // Without this a second show during a slide would take the half-way height as its goal.
    m_skin->setY(m_restY);
    engine::anim::Tweener::from(m_skin, 0.2, {{"y", FarmPopup::stageHeight()}});
}

void SeedListUI::clearItems()
{
    for (const QPointer<UserSeedICO> &item : std::as_const(m_list))
        if (item)
            item->destroy();
    m_list.clear();
}

// Runs for each answer to show(). An empty list shows the tip and still clears the old icons, and
// the pane is then set up with no items.
void SeedListUI::showListICO(const QVariant &answer)
{
    if (!isShown())
        return; // closed while the list was on its way
    const QJsonArray entries = ShopRequest::listOf(answer.toJsonObject(), QStringLiteral("SeedList"));
    if (m_tip)
        m_tip->setVisible(entries.isEmpty());
    clearItems();
    QList<DisplayObject *> items;
    for (const QJsonValue &v : entries) {
        auto *item = new UserSeedICO;
        item->setScale(0.9);
        // setVo() comes before the picture lookup, which reads the seed's id from item->data. A
        // seed with no picture name keeps its icon, just without an image.
        item->setVo(v.toObject());
        if (Global::FARM_SWF)
            if (const auto picture = TurnID::turnToSeedListICO(item->data->seedID))
                item->addICO(Global::FARM_SWF->createImage(*picture));
        QPointer<UserSeedICO> guard(item);
        item->addEventListener(TouchEvent::Touch, item, [this, guard](Event &e) {
            if (guard)
                listMCClickHandler(guard, e);
        });
        m_list << item;
        items << item;
    }
    if (m_pane)
        m_pane->initScrollPanel(1012, 194.5, items, 28, false);
}

// Began and Ended arrive as separate calls, so the start is kept in m_beginX. The comparison is
// exact: a touch from x 300 to 300 chooses, one to 301 does not, and vertical movement plays no
// part.
void SeedListUI::listMCClickHandler(UserSeedICO *item, Event &e)
{
    const auto *touch = dynamic_cast<TouchEvent *>(&e);
    if (!touch)
        return;
    if (touch->phase() == TouchPhase::Began) {
        m_beginX = touch->stageX();
        return;
    }
    // Only a touch that ends where it began across chooses: one that went sideways scrolled.
    if (touch->phase() != TouchPhase::Ended || touch->stageX() != m_beginX)
        return;
    // Taken before clearItems(), which destroys the icon that `item` points to.
    const UserSeedVOPtr seed = item->data;
    m_skin->setVisible(false);
    clearItems();
    Global::dispatchEvent(UIEvent::SELECT_USER_SEED_EVENT, QVariant::fromValue(seed));
}

void SeedListUI::close()
{
    // The tween is stopped first; left running, it would move the skin away from m_restY again.
    engine::anim::Tweener::killTweensOf(m_skin);
    m_skin->setY(m_restY);
    clearItems();
    m_skin->setVisible(false);
}

void SeedListUI::destroy()
{
    clearItems();
    if (m_pane)
        m_pane->destroy();
    if (!m_skin)
        return;
    FarmTap::off(m_skin->getChildByName(QStringLiteral("closeBtn")));
    m_skin->removeFromParent(true);
}

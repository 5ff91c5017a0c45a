/*
 * Builds a row of icons from a fixed table and turns a finished touch on one of them into a global
 * event that carries the icon's id. The constructor lays the icons out leftwards from the bar's
 * own origin, so their x values are negative, and then puts that origin near the right edge of the
 * stage. destroy() empties the row and disposes the bar.
 */
#include "game/farm/UI/controls/Boxbar.h"

#include "Global.h"
#include "game/farm/FarmGlobal.h"
#include "game/farm/UI/icos/ICOID.h"
#include "game/farm/UI/icos/ICOSprite.h"
#include "game/farm/events/UIEvent.h"

#include "engine/display/Event.h"
#include "engine/display/Stage.h"

using engine::display::Event;
using engine::display::TouchEvent;
using engine::display::TouchPhase;

const QList<Boxbar::Entry> &Boxbar::table()
{
    static const QList<Entry> entries = {
        {ICOID::EXIT, QStringLiteral("退出农场。")},
        {ICOID::STORE, QStringLiteral("农场商店\n来这里买种子、肥料等物品")},
        {ICOID::WARE_HOUSE, QStringLiteral("我的仓库\n收获的果实都在会这里。")},
        {ICOID::FARM, QStringLiteral("我的农场\n返回自己的农场。")},
    };
    return entries;
}

Boxbar::Boxbar(engine::display::Sprite *parent)
{
    setName(QStringLiteral("Boxbar"));
    // Right to left in the table's order, each icon's right edge on the previous one's left.
    double right = -5;
    for (const Entry &entry : table()) {
        auto *icon = new ICOSprite(entry.icoId, entry.hintText);
        // Each icon's x becomes the next one's right edge: with pictures 100 wide, the first sits
        // at -105 and the second at -205.
        icon->setPosition(right - icon->width(), 0);
        right = icon->x();
        QPointer<ICOSprite> guard(icon);
        // The handler holds a guarded pointer, so a touch that arrives after the icon is deleted
        // raises nothing.
        icon->addEventListener(TouchEvent::Touch, this, [guard](Event &e) {
            const auto *touch = dynamic_cast<TouchEvent *>(&e);
            if (guard && touch && touch->phase() == TouchPhase::Ended)
                Global::dispatchEvent(UIEvent::DATA, guard->icoId);
        });
        addChild(icon);
        m_icons.append(icon);
    }
    const double stageW = Global::stage ? Global::stage->gpuSize().width() : 1920;
    setPosition(stageW - 10, 5);
    setScale(FarmGlobal::scale);
    if (parent)
        parent->addChild(this);
}

void Boxbar::destroy()
{
    for (const QPointer<ICOSprite> &icon : std::as_const(m_icons)) {
        if (!icon)
            continue;
        icon->removeEventListeners(TouchEvent::Touch);
        icon->removeFromParent(true);
    }
    m_icons.clear();
    removeFromParent(true);
}

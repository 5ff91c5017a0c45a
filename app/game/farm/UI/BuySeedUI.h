#pragma once

#include "game/farm/UI/vo/SeedVO.h"

#include <QObject>
#include <QPointer>

#include "game/farm/UI/controls/CounterUI.h"
class ObjEvent;

namespace engine::display {
class Sprite;
class TextField;
} // namespace engine::display

// The seed purchase dialog: opened by SELECT_SEED_EVENT over the store, 1 to 99 seeds with their
// total price; sure sends "Add" (with the hourglass) when the total is below the gold, and the
// answer reloads the player's record.
class BuySeedUI : public QObject
{
    Q_OBJECT
public:
    explicit BuySeedUI(engine::display::Sprite *parent);

    void destroy();

    engine::display::Sprite *skin() const { return m_skin; }
    bool isShown() const;
    const SeedVO &seedVO() const { return m_seedVO; }
    CounterUI *counter() const { return m_counter; }
    int total() const;

private:
    void onSelectSeed(const ObjEvent &e);
    void onChange();
    void hide();
    void sure();

    QPointer<engine::display::Sprite> m_parent, m_skin;
    QPointer<engine::display::TextField> m_totalPrice;
    QPointer<CounterUI> m_counter;
    SeedVO m_seedVO;
    double m_restY = 0;
    bool m_open = false;
};

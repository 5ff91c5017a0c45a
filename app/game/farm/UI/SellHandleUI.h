#pragma once

#include "game/farm/UI/vo/FruitVO.h"

#include <QObject>
#include <QPointer>

#include "game/farm/UI/controls/CounterUI.h"
class ObjEvent;

namespace engine::display {
class Sprite;
class TextField;
} // namespace engine::display

// The sell dialog: opened by SELECT_USER_ITEM over the warehouse with a stepper from 1 to the
// stack; "sellBtn" sells the chosen count, "sellAllBtn" the whole stack ("Seed" for seeds, "Sell"
// for fruits), and the answer reloads the warehouse.
class SellHandleUI : public QObject
{
    Q_OBJECT
public:
    explicit SellHandleUI(engine::display::Sprite *parent);

    void destroy();

    engine::display::Sprite *skin() const { return m_skin; }
    bool isShown() const;
    const FruitVO &fruitVO() const { return m_fruitVO; }
    CounterUI *counter() const { return m_counter; }

private:
    void onSelectItem(const ObjEvent &e);
    void onChange();
    void hide();
    void sell(bool all);

    QPointer<engine::display::Sprite> m_parent, m_skin;
    QPointer<engine::display::TextField> m_totalPrice;
    QPointer<CounterUI> m_counter;
    FruitVO m_fruitVO;
    double m_restY = 0;
    bool m_open = false;
};

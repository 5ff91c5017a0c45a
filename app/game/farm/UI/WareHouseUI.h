#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>

class FarmItem;
class FruitICO;
class MyDecorateIco;
class ObjEvent;
#include "game/farm/UI/controls/ScrollPaneUI.h"

namespace engine::display {
class MovieClip;
class Sprite;
} // namespace engine::display

// The warehouse: what the pupil owns, on three tabs (seeds, fruits, decorations). It drops in and
// asks for its contents ("List"); every answer shows the tab again and reloads the player's record.
// A stack's sell button opens the sell dialog; a decoration's button puts it up or takes it down,
// after which the own farm, the contents and (0.5 s later) the decoration tab are shown anew.
class WareHouseUI : public QObject
{
    Q_OBJECT
public:
    static constexpr uint SEEDS = 1, FRUITS = 2, DECORATIONS = 3;

    explicit WareHouseUI(engine::display::Sprite *parent);

    void show();
    void getWarehouseInfo();
    void destroy();

    engine::display::Sprite *skin() const { return m_skin; }
    bool isShown() const;
    uint wareHouseIndex() const { return m_index; }
    const QJsonObject &dataObj() const { return m_dataObj; }
    QList<FarmItem *> list() const;
    ScrollPaneUI *pane() const { return m_pane; }

private:
    void onListAnswer(const QJsonObject &answer);
    void btnTurn(uint index);
    void clearItems();
    void sell(FruitICO *item);
    void useDecoration(MyDecorateIco *item);
    void close();

    QPointer<engine::display::Sprite> m_parent, m_skin;
    QPointer<engine::display::MovieClip> m_seedBtn, m_fruitBtn, m_decorateBtn;
    QPointer<ScrollPaneUI> m_pane;
    QList<QPointer<FarmItem>> m_list;
    QJsonObject m_dataObj;
    uint m_index = SEEDS;
    double m_restY = 0;
    bool m_open = false;
};

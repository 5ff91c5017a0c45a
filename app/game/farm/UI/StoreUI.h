#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>

class FarmItem;
#include "game/farm/UI/controls/ScrollPaneUI.h"
class SeedICO;
class DecorateICO;

namespace engine::display {
class MovieClip;
class Sprite;
} // namespace engine::display

// The farm store: seeds and decorations on two tabs. It drops in, then asks the server for what is
// on sale ("Seed") and shows the seeds; a seed's buy button opens the purchase dialog when the
// pupil's level is reached, a decoration's buys it at once when the gold is more than its price.
// The checks only spare a request: the server decides.
class StoreUI : public QObject
{
    Q_OBJECT
public:
    static constexpr uint NONE = 0, SEEDS = 1, DECORATIONS = 2;

    explicit StoreUI(engine::display::Sprite *parent);

    void show();
    void destroy();

    engine::display::Sprite *skin() const { return m_skin; }
    bool isShown() const;
    uint shopIndex() const { return m_shopIndex; }
    const QJsonObject &dataObj() const { return m_dataObj; }
    QList<FarmItem *> list() const;
    ScrollPaneUI *pane() const { return m_pane; }

private:
    void onDropEnd();
    void onSeedAnswer(const QJsonObject &answer);
    void btnTurn(uint index);
    void clearItems();
    void buySeed(SeedICO *item);
    void buyDecoration(DecorateICO *item);
    void close();

    QPointer<engine::display::Sprite> m_parent, m_skin;
    QPointer<engine::display::MovieClip> m_seedBtn, m_decorateBtn;
    QPointer<ScrollPaneUI> m_pane;
    QList<QPointer<FarmItem>> m_list;
    QJsonObject m_dataObj;
    uint m_shopIndex = NONE;
    double m_restY = 0;
    bool m_open = false;
};

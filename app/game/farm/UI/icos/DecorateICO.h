#pragma once

#include "game/farm/UI/icos/FarmItem.h"

#include <QJsonObject>

// A decoration in the store ("spr_shopItem2"): its picture, price, experience and name, the owned
// mark, and its buy button.
class DecorateICO : public FarmItem
{
    Q_OBJECT
public:
    explicit DecorateICO(QObject *parent = nullptr);

    // From one entry of the store's `DecorateSList`, kept as received.
    void setVo(const QJsonObject &entry);
    bool owned() const;
    engine::display::DisplayObject *buyBtn() const { return part(QStringLiteral("buyBtn")); }

    QJsonObject data;
};

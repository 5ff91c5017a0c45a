#pragma once

#include "game/farm/UI/icos/FarmItem.h"

#include <QJsonObject>

// A decoration the pupil owns, in the warehouse ("spr_decorateItem"): its picture, price, count
// and name, the in-use mark and the button that puts it up or takes it down.
class MyDecorateIco : public FarmItem
{
    Q_OBJECT
public:
    explicit MyDecorateIco(QObject *parent = nullptr);

    // From one entry of the "List" answer's `DecorateSList`; `data` keeps {ID (from `Id`),
    // DecorateName, price, decorExp, type (from `decoType`), Status} as received.
    void setVo(const QJsonObject &entry);
    bool inUse() const;
    engine::display::DisplayObject *useBtn() const { return part(QStringLiteral("useBtn")); }

    QJsonObject data;
};

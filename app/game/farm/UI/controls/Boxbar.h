#pragma once

#include "game/farm/UI/icos/ICOSprite.h"

#include "engine/display/Sprite.h"

#include <QList>
#include <QPointer>

// The icon bar at the top right: exit, store, warehouse and the own farm. A tap on an icon
// raises "data" with its id.
class Boxbar : public engine::display::Sprite
{
    Q_OBJECT
public:
    struct Entry
    {
        QString icoId;
        QString hintText;
    };
    static const QList<Entry> &table();

    explicit Boxbar(engine::display::Sprite *parent);

    const QList<QPointer<ICOSprite>> &icons() const { return m_icons; }
    void destroy();

private:
    QList<QPointer<ICOSprite>> m_icons;
};

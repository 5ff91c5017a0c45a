#pragma once

#include <QString>

// Ids of the farm's icons; each is also the name of its picture in the farm pack.
struct ICOID
{
    static inline const QString EXIT = QStringLiteral("img_exit");
    static inline const QString STORE = QStringLiteral("img_Store");
    static inline const QString WARE_HOUSE = QStringLiteral("img_MyWarehouse");
    static inline const QString FARM = QStringLiteral("img_MyFarm");
    static inline const QString BAG = QStringLiteral("img_Bag");
};

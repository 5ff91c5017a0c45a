#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

// A seed on sale: one entry of the store's "Seed" answer (`SeedList`). Numbers are whole
// (fractions cut); the id is a text.
struct SeedVO
{
    QString seedID; // from `ID`
    int growLevel = 0;
    QString seedName;
    int ripeTime = 0; // hours
    int seedPrice = 0;
    int fruitPrice = 0;
    int outputNum = 0;
    int SeedExp = 0;

    static SeedVO fromEntry(const QJsonObject &entry);
};
Q_DECLARE_METATYPE(SeedVO)

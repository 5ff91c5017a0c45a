/*
 * Qt Test runs each private slot here as one test case, and a slot ending in _data first fills the
 * table of rows for the slot it is named after.
 */
#pragma once

#include <QObject>

class TestAssetBuilder : public QObject
{
    Q_OBJECT
private slots:
    void demoBuildsAsDeclared_data();
    void demoBuildsAsDeclared();
    void sameGeometryAtBothScales();
    void nestedSymbols();
    void createsEveryKindByName_data();
    void createsEveryKindByName();
    void unknownOrWrongKindIsNull();
    void clipsPlayOnTheEngineClock();
    void buttonsTakeSymbolStatesAndChildren();
    void clipsHoldChildrenAndLabels();
    void builtSpritesAreKnown();
    void disposeFreesTextures();
    void damagedLayoutDataNeverCrashes();
};

/*
 * Declares a Qt Test suite whose private slots run as test functions in the order written. A slot
 * ending in _data fills the table for its namesake, which then runs once per row.
 */
#pragma once

#include <QObject>

class TestPacker : public QObject
{
    Q_OBJECT
private slots:
    void rejectsBadSources_data();
    void rejectsBadSources();
    void writesNothingForBadSources();
    void packsWithoutOverlapWithinPages();
    void spillsOntoNewPages();
    void trimsBordersAndKeepsOffsets();
    void keepsNineSliceBorders();
    void sameDesignSizeAtBothScales();
    void dataFileIsPlainZlibJson();
    void rebuildLeavesNoStalePages();
    void usedPackLendsWhatIsReached();
    void usedPacksAcrossLayoutFiles();
    void usedPackFaults_data();
    void usedPackFaults();
    void mergesLayoutFiles();
    void refusesFaultsAcrossLayoutFiles_data();
    void refusesFaultsAcrossLayoutFiles();
};

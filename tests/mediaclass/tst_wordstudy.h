/*
 * Declares the test slots that Qt Test finds through the meta-object and runs in this order. A
 * slot with a twin ending in _data runs once for each row the twin adds.
 */
#pragma once

#include <QObject>

// The English word cards and their dictation.
class TestWordStudy : public QObject
{
    Q_OBJECT
private slots:
    void cardLines_data();
    void cardLines();
    void oneWordList();
    void dictationJudgesExactly_data();
    void dictationJudgesExactly();
    void untouchedPlaceholder();
    void failingPronunciation_data();
    void failingPronunciation();
    void failingPronunciationOnACard();
    void onlyTheLatestPronunciationPlays();
    void onlyWebAddressesAreFetched();
    void endShowsTheCardBefore();
    void nothingRunsAfterEndOrClose_data();
    void nothingRunsAfterEndOrClose();
    void wholeDictationAgainstTheServer();
};

/*
 * Declares the Qt Test slots that cover the panel's helpers, its judging and locking of answers,
 * and its teardown.
 */
#pragma once

#include <QObject>

// The exercise panel over lesson movies and its answer popup.
class TestExpertise : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls a slot ending in _data first, to fill the rows for its namesake.
    void dataAddress_data();
    void dataAddress();
    void titles_data();
    void titles();
    void answerTexts_data();
    void answerTexts();
    void pagesAndQuestions();
    void heldAnswersStayLocked();
    void accuracy_data();
    void accuracy();
    void unansweredTest_data();
    void unansweredTest();
    void feedbackBelongsToItsQuestion();
    void answerPopup();
    void noDataFile_data();
    void noDataFile();
    void nothingRunsAfterDestroy();
    void answeredPageByPageThroughThePlayer();
};

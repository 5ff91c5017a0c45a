#pragma once

#include <QObject>

// Text fields: the small HTML subset and text shrunk to fit its box.
class TestTextMarkup : public QObject
{
    Q_OBJECT
private slots:
    void parsesTheSubset_data();
    void parsesTheSubset();
    void escapedTextShowsAsItStands();
    void htmlFieldDrawsItsRunsInTheirColours();
    void plainTextAfterHtmlDropsTheMarkup();
    void autoScaleShrinksUntilTheTextFits_data();
    void autoScaleShrinksUntilTheTextFits();
    void changedTextIsDrawnAgain();
};

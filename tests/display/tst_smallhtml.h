#pragma once

#include <QObject>

// The small html of server labels and titles, and text fields showing it.
class TestSmallHtml : public QObject
{
    Q_OBJECT
private slots:
    void plainText_data();
    void plainText();
    void styles();
    void fieldShowsAndMeasuresHtml();
};

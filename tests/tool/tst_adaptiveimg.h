#pragma once

#include <QObject>

// Fitting a display object to the stage.
class TestAdaptiveImg : public QObject
{
    Q_OBJECT
private slots:
    void fullImg_data();
    void fullImg();
};

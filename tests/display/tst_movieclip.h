#pragma once

#include <QObject>

// Texture-frame clips on the manual clock.
class TestMovieClip : public QObject
{
    Q_OBJECT
private slots:
    void framesAdvance_data();
    void framesAdvance();
    void completeWithoutLoop();
    void stoppedClipHoldsItsFrame();
    void labelsNameFrames();
    void childrenDrawAboveTheFrame();
};

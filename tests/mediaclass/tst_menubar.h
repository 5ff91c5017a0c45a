#pragma once

#include <QObject>

// The playback bar: which clip it binds, its times, seeking and the app's moves to the
// background and back.
class TestMenuBar : public QObject
{
    Q_OBJECT
private slots:
    void binding_data();
    void binding();
    void timesAndTheLastFrame();
    void seekingToTheEnds();
    void backgroundPausesWhileBound();
    void releasedBarHearsNothing();
    void unboundBarStillRaisesItsEvents();
};

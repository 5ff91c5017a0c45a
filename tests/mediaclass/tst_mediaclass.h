#pragma once

#include <QObject>

// The player shell: how it fits the screen, where it shows each kind of movie, what it calls on
// a template, and what it leaves behind.
class TestMediaClass : public QObject
{
    Q_OBJECT
private slots:
    void layout_data();
    void layout();
    void placement_data();
    void placement();
    void placementBackAtTopAfterAWideOne();
    void templateGetsInitFlashOnceAndDisMeBeforeUnload();
    void rootWithoutDisMeIsJustUnloaded();
    void downloadNamingAClassStaysALesson();
    void lessonClipGoesToTheBar();
    void clearingWithNothingShownChangesNothing();
    void exitGoesToTheMenuWithNothingLeft();
    void helpPages();
};

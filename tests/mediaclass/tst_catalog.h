#pragma once

#include <QObject>

// The course catalogue against the stand-in server, and the classroom's whole road.
class TestCatalog : public QObject
{
    Q_OBJECT
private slots:
    void classroomRoad();
    void tapsBackAndRetries();
    void tapSlop_data();
    void tapSlop();
    void quizQuestionsInOrder_data();
    void quizQuestionsInOrder();
    void steppingAtTheEndsAndAsATap();
    void exitDuringADownloadLoadsNothing();
};

#pragma once

#include <QObject>

// The text templates opened from the classroom's catalogue against the stand-in server, driven
// as a pupil drives them and stepped on with the playback bar, nothing of one left playing when
// the next comes: the third-grade pupil's (text appreciation, the long text page, reading aloud)
// and the fifth-grade pupil's (text appreciation with its new words); and the two quiz templates,
// their lesson movies and questions.
class TestClassroomTemplates : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void lowerGrade();
    void upperGrade();
    void quizLessons();
};

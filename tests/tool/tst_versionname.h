#pragma once

#include <QObject>

// The three edition tables and the subject look-ups of the hub.
class TestVersionName : public QObject
{
    Q_OBJECT
private slots:
    void tableSizes();
    void roundTripOfEveryRow_data();
    void roundTripOfEveryRow();
    void names_data();
    void names();
    void replaceChangesListsInPlace();
    void subjectLookups();
    void versionLookupsNeedAPupil();
};

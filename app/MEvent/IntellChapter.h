#pragma once

#include <QMetaType>
#include <QString>

// The start data of intelligent tutoring: the weak chapter the pupil picked in the menu's list,
// sent as `obj` of the "changeMode" to "intellTutoring".
struct IntellChapter
{
    QString subject; // "chinese", "math" or "english"
    QString chapterID;
    QString quarterID; // the section
    QString chapterName;

    // From a weak-chapter entry's `knowledgeName`: chapter name, section name, chapter id and
    // section id joined by "|". Missing parts are empty.
    static IntellChapter fromKnowledgeName(const QString &subject, const QString &knowledgeName);
    // The row text of an entry: "章:" chapter "|节:" section.
    static QString rowText(const QString &knowledgeName);

    bool operator==(const IntellChapter &) const = default;
};
Q_DECLARE_METATYPE(IntellChapter)

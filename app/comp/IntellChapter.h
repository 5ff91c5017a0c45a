#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

// The weak chapter that the main menu's coach popup hands to intelligent tutoring, as the `obj` of
// its "changeMode": the subject of the list it was picked from and the chapter's section.
struct IntellChapter
{
    QString subject;     // subject key: "chinese", "math" or "english"
    QString chapterID;   // the chapter's id
    QString quarterID;   // the section's id
    QString chapterName; // the chapter's name

    // A row of the weak-chapter list: its knowledgeName is "chapter|section|chapterId|sectionId".
    static IntellChapter fromKnowledgeName(const QString &subject, const QString &knowledgeName);
    // The start data as a "changeMode" carries it: an IntellChapter, or a record with its four keys.
    // Nothing for anything else.
    static std::optional<IntellChapter> from(const QVariant &obj);

    bool operator==(const IntellChapter &other) const = default;
};
Q_DECLARE_METATYPE(IntellChapter)

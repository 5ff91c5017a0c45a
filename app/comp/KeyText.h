#pragma once

#include <QString>

struct QuestionRecord;

// How the learning screens write a question's key and the pupil's stored answer for reading.
struct KeyText
{
    static inline const QString TRUE_WORD = QStringLiteral("对");
    static inline const QString FALSE_WORD = QStringLiteral("错");
    static inline const QString NOT_ANSWERED = QStringLiteral("未作答");

    // A true/false key, one word per statement joined by ",": "1|qxanswer|0" reads "对,错".
    static QString trueFalse(const QString &key);
    // A matching key read in pairs (item, partner): "a-1|b-2"; an item without a partner is left out.
    static QString ligaturePairs(const QString &key);

    // The key popup of intelligent tutoring: true/false as above, any other key with its parts
    // joined by "|".
    static QString tutoringAnswer(const QuestionRecord &record);
    // The key text of free practice: as tutoring's, a matching key in pairs.
    static QString practiceAnswer(const QuestionRecord &record);
    // The key panel of free practice in the text fields' HTML subset: "答案：" and the key, escaped so
    // that signs show as they stand; then, when the record has an explanation, "解析：" and the link
    // "查看" in `linkColor`.
    static QString practiceKeyHtml(const QuestionRecord &record, const QString &linkColor);
    // The right answer of the study analysis: true/false as above, any other key with its parts
    // joined by ",".
    static QString rightAnswer(const QuestionRecord &record);
    // The pupil's stored answer as the study analysis shows it: an XML fragment of "answer" elements
    // as their texts joined by ","; parts joined by "|qxanswer|" joined by ","; anything else, a
    // fragment that does not parse as XML too, as it came; nothing at all as "未作答".
    static QString pupilAnswer(const QString &answer);
};

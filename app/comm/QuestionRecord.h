#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariant>

#include <optional>

// One question as "GetQuestions" answers it. Read from a server answer: a missing or odd field is
// a state of the record, never a failure. A record whose `SID` is set carries no question ("405":
// the endpoint has no such question).
struct QuestionRecord
{
    QString Question;                // the picture: inline PNG data or a PNG path on the main API server
    QString type;                    // "fill", "choose", "fhchoose", "pdchoose", "tfng" or "ligature"
    QString key;                     // the AnswerKeyString
    QString count;                   // choose: options per row, separated by ","
    QString score;                   // as received
    std::optional<QString> analysis; // the explanation picture, in either form of `Question`
    std::optional<QString> SID;

    static inline const QString NOT_FOUND = QStringLiteral("405");

    // From the answer as onSucc receives it (a QJsonObject in the QVariant) or from the record.
    static QuestionRecord read(const QVariant &answer);
    static QuestionRecord read(const QJsonObject &answer);

    bool isNotFound() const { return SID && *SID == NOT_FOUND; }
    // A record with a question to show: no status code and a picture.
    bool hasQuestion() const { return !SID && !Question.isEmpty(); }
    bool hasAnalysis() const { return analysis && !analysis->isEmpty(); }
    // The whole number the score begins with ("3", "3.5" and "3分" give 3); 0 without one.
    int scoreValue() const;
};

#pragma once

#include <QString>
#include <QStringList>

namespace topic {

// The rules of an answer key (`AnswerKeyString`) and of the answer texts that judge against it,
// shared by every family of question components. Keys come from the server: every rule here takes
// any text.
struct AnswerKey
{
    static inline const QString PART_SEPARATOR = QStringLiteral("|qxanswer|");
    // The answer text's entries, one per row, blank, statement or matching row.
    static inline const QString ENTRY_SEPARATOR = QStringLiteral(",");

    // The key's parts: split on every "|qxanswer|", so "" gives one empty part.
    static QStringList parts(const QString &key);
    // The readable key of the parts a component keeps: "1.part\t\t2.part\t\t\n3.part\t\t", every
    // "|" of a part shown as "或".
    static QString readable(const QStringList &parts);

    // Choice: a key or answer text split into rows (on "|qxanswer|" when it holds one, else on ","),
    // each ASCII sign part made full-width.
    static QStringList choiceParts(const QString &text);
    // ">" "<" "=" "+" "-" "*" as "＞" "＜" "＝" "＋" "－" "×"; any other part unchanged.
    static QString fullWidthSign(const QString &part);

    // Fill-in: the alternatives of one part, split on the first separator kind it holds, in the
    // order "|", "︱", "│".
    static QStringList alternatives(const QString &part);
    // Every "＜" "＞" "＝" as "<" ">" "=".
    static QString asciiComparisons(const QString &text);
    // Whether a blank's text is one of the part's alternatives, signs compared in either width.
    static bool blankMatches(const QString &part, const QString &text);

    // True/false: "1.对    2.错    ", a part other than "1" read as false.
    static QString trueFalseReadable(const QStringList &parts);

    // Matching: the partners, the parts at odd positions (an item without a partner is dropped).
    static QStringList partners(const QStringList &parts);
};

} // namespace topic

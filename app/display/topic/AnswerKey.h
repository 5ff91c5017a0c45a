#pragma once

#include <QString>
#include <QStringList>

#include <optional>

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
    // How a row's option count falls back to the first entry of a choice `type` ("4,3,..."): on
    // the GPU layer only a missing or empty entry does ("0" gives a row without options); on the
    // overlay a missing, zero or non-number entry does.
    enum class CountFallback
    {
        MissingOrEmpty,
        MissingZeroOrNotNumber
    };
    // Letters go to "Z": a larger count from the server is cut there.
    static constexpr int MAX_OPTIONS = 26;
    static int optionCount(const QString &type, int row, CountFallback fallback);
    // ">" "<" "=" "+" "-" "*" as "＞" "＜" "＝" "＋" "－" "×"; any other part unchanged.
    static QString fullWidthSign(const QString &part);

    // Fill-in: the alternatives of one part, split on the first separator kind it holds, in the
    // order "|", "︱", "│".
    static QStringList alternatives(const QString &part);
    // Every "＜" "＞" "＝" as "<" ">" "=".
    static QString asciiComparisons(const QString &text);
    // Whether a blank's text is one of the part's alternatives: on the GPU layer comparison signs
    // count in either width, on the overlay the text must be the alternative exactly.
    enum class Signs
    {
        EitherWidth,
        Exact
    };
    static bool blankMatches(const QString &part, const QString &text, Signs signs = Signs::EitherWidth);
    // The overlay's rule for a pair of blanks whose answers may come in either order: it holds for
    // exactly two equally long parts where part 1's first alternative is part 2's last. Then blank
    // 1's text picks the position among part 1's alternatives, and blank 2 must hold part 2's
    // alternative there. Empty when the rule does not hold for `parts`.
    static std::optional<bool> orderedPair(const QStringList &parts, const QStringList &texts);

    // A kept true/false answer text, entry by entry: "该题没有作答" ends the list, an empty entry
    // leaves its statement as it is (empty), "对" is true and any other entry false.
    static QList<std::optional<bool>> trueFalseEntries(const QString &value);

    // The statements' answers as a key would give them: "1" true, "0" false, "2" unanswered,
    // joined by ",", to compare with the key's parts.
    static QString trueFalseCodes(const QList<std::optional<bool>> &answers);

    // True/false: "1.对    2.错    ", a part other than "1" read as false.
    static QString trueFalseReadable(const QStringList &parts);

    // Matching: the partners, the parts at odd positions (an item without a partner is dropped).
    static QStringList partners(const QStringList &parts);
};

} // namespace topic

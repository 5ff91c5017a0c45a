/*
 * Turns stored keys and pupils' answers into display text without keeping any state. For a key,
 * the record's type picks the form: words for true/false, pairs for matching in practice,
 * otherwise the bare parts joined by a sign. A pupil's answer is recognised by its shape instead:
 * an XML fragment, a separated list or plain text.
 */
#include "comp/KeyText.h"

#include "comm/QuestionRecord.h"
#include "display/topic/AnswerKey.h"
#include "display/topic/ComponentFactory.h"

#include <QStringList>
#include <QXmlStreamReader>

#include <optional>

using topic::AnswerKey;
using topic::ComponentFactory;

QString KeyText::trueFalse(const QString &key)
{
    QString text = key;
    text.replace(AnswerKey::PART_SEPARATOR, QStringLiteral(","));
    // Digits are replaced wherever they stand, not statement by statement; neither word contains a
    // digit, so the second replacement leaves the first one's result alone.
    text.replace(QLatin1Char('0'), FALSE_WORD);
    text.replace(QLatin1Char('1'), TRUE_WORD);
    return text;
}

QString KeyText::ligaturePairs(const QString &key)
{
    const QStringList parts = AnswerKey::parts(key);
    QStringList pairs;
    // The bound stops before a last part that has no partner: parts a, 1, b give only "a-1".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        pairs << parts.at(i) + QLatin1Char('-') + parts.at(i + 1);
    return pairs.join(QLatin1Char('|'));
}

QString KeyText::tutoringAnswer(const QuestionRecord &record)
{
    if (record.type == ComponentFactory::TFNG)
        return trueFalse(record.key);
    return QString(record.key).replace(AnswerKey::PART_SEPARATOR, QStringLiteral("|"));
}

QString KeyText::practiceAnswer(const QuestionRecord &record)
{
    if (record.type == ComponentFactory::LIGATURE)
        return ligaturePairs(record.key);
    return tutoringAnswer(record);
}

QString KeyText::practiceKeyHtml(const QuestionRecord &record, const QString &linkColor)
{
    QString html = QStringLiteral("答案：") + practiceAnswer(record).toHtmlEscaped() + QStringLiteral("<br>");
    if (record.hasAnalysis())
        html += QStringLiteral("解析：<u><font color=\"%1\">查看</font></u>").arg(linkColor);
    return html;
}

QString KeyText::rightAnswer(const QuestionRecord &record)
{
    if (record.type == ComponentFactory::TFNG)
        return trueFalse(record.key);
    return QString(record.key).replace(AnswerKey::PART_SEPARATOR, QStringLiteral(","));
}

namespace {

// The texts of the "answer" children of <answers>fragment</answers>, or nothing when it is not XML.
std::optional<QStringList> answerElements(const QString &fragment)
{
    // A stream reader resolves no DTD and fetches nothing: an answer is only ever read as text.
    QXmlStreamReader xml(QStringLiteral("<answers>") + fragment + QStringLiteral("</answers>"));
    QStringList texts;
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
            return std::nullopt;
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            // Depth 1 is the added root, so only its direct children count. readElementText
            // consumes the closing tag too, which then never reaches the EndElement branch, so the
            // depth is taken back here.
            if (depth == 2 && xml.name() == QLatin1String("answer")) {
                texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
                --depth;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // A syntax error also ends the loop; the texts gathered before it are dropped, so no partial
    // answer is shown.
    if (xml.hasError())
        return std::nullopt;
    return texts;
}

} // namespace

QString KeyText::pupilAnswer(const QString &answer)
{
    QString shown = answer;
    if (answer.contains(QStringLiteral("<answer"))) {
        if (const auto texts = answerElements(answer))
            shown = texts->join(QLatin1Char(','));
    } else if (answer.contains(AnswerKey::PART_SEPARATOR)) {
        shown.replace(AnswerKey::PART_SEPARATOR, QStringLiteral(","));
    }
    // Tested on the result, not the input, because a fragment can parse and still yield no text.
    return shown.isEmpty() ? NOT_ANSWERED : shown;
}

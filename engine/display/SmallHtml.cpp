/*
 * Turns a small subset of html into a flat list of styled text runs. parse walks the tags from
 * left to right: the text between them goes through emitText, which decodes entities, folds line
 * breaks and joins neighbours of equal style, while style tags push and pop a stack whose top
 * holds the full current style. Line breaks become runs of a lone newline, so plainText only has
 * to join the runs. Nothing is reported as an error: unknown tags are dropped and unknown entities
 * stay as written.
 */
#include "engine/display/SmallHtml.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace engine::display {

namespace {

// Sizes a label may ask for: a server's "size=99999" must not make a giant picture.
constexpr double kMaxSize = 200;

// One level of open tags, holding the complete style in force there and not just what its tag
// changed. At most one of size and sizeDelta is non-zero.
struct Style
{
    QString tag;
    bool bold = false, italic = false, underline = false;
    QColor color;
    double size = 0, sizeDelta = 0;
};

// Works in a single pass, so the result of one replacement is never decoded again.
QString decodeEntities(const QString &text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    static const QHash<QString, QString> named = {
        {QStringLiteral("lt"), QStringLiteral("<")},   {QStringLiteral("gt"), QStringLiteral(">")},
        {QStringLiteral("amp"), QStringLiteral("&")},  {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")}, {QStringLiteral("nbsp"), QStringLiteral("\u00a0")},
    };
    static const QRegularExpression entity(
        QStringLiteral("&(#x[0-9a-fA-F]{1,6}|#[0-9]{1,7}|[a-zA-Z]{2,6});"));
    QString out;
    qsizetype at = 0;
    for (auto it = entity.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(at, m.capturedStart() - at);
        const QString name = m.captured(1);
        // The entity as written is the fallback for unknown names and invalid codes.
        QString replacement = m.captured(0);
        if (name.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const uint code = name.startsWith(QLatin1String("#x")) ? name.mid(2).toUInt(&ok, 16)
                                                                   : name.mid(1).toUInt(&ok, 10);
            // The pattern lets through numbers that are no characters: zero, surrogates and values
            // above the Unicode maximum stay as text. Code 65 becomes A, while xD800 is left
            // alone.
            if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
                const char32_t c = code;
                replacement = QString::fromUcs4(&c, 1);
            }
        } else if (named.contains(name.toLower())) {
            replacement = named.value(name.toLower());
        }
        out += replacement;
        at = m.capturedEnd();
    }
    out += text.mid(at);
    return out;
}

QString attribute(const QString &tagBody, const QString &name)
{
    const QRegularExpression attr(QStringLiteral("\\b%1\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s>]+))")
                                      .arg(QRegularExpression::escape(name)),
                                  QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = attr.match(tagBody);
    if (!m.hasMatch())
        return {};
    // Groups 2 to 4 are the double-quoted, single-quoted and bare forms; a group that took no part
    // has start -1, which tells it from an empty value.
    for (int i = 2; i <= 4; ++i)
        if (m.capturedStart(i) >= 0)
            return m.captured(i);
    return {};
}

// Values that do not parse leave the style inherited from the enclosing tag untouched.
void applyFont(Style &style, const QString &body)
{
    const QString color = attribute(body, QStringLiteral("color")).trimmed();
    static const QRegularExpression hex(QStringLiteral("^#?([0-9a-fA-F]{6})$"));
    if (const QRegularExpressionMatch m = hex.match(color); m.hasMatch())
        style.color = QColor(QLatin1Char('#') + m.captured(1));
    const QString size = attribute(body, QStringLiteral("size")).trimmed();
    bool ok = false;
    const double n = size.toDouble(&ok);
    if (ok && std::isfinite(n)) {
        if (size.startsWith(QLatin1Char('+')) || size.startsWith(QLatin1Char('-'))) {
            // The sign makes a size relative to the field's size, not to an enclosing font tag: +2
            // inside +3 gives 2, and inside size 30 it drops the 30.
            style.sizeDelta = std::clamp(n, -kMaxSize, kMaxSize);
            style.size = 0;
        } else if (n > 0) {
            style.size = std::min(n, kMaxSize);
            style.sizeDelta = 0;
        }
    }
}

} // namespace

QList<HtmlRun> SmallHtml::parse(const QString &html)
{
    QList<HtmlRun> runs;
    // The bottom entry is the default style and is never removed, so the stack always has a top.
    QList<Style> stack{Style{}};
    auto emitText = [&](const QString &raw) {
        if (raw.isEmpty())
            return;
        // Decoding comes after the split into tags, so an escaped angle bracket cannot start a
        // tag.
        QString text = decodeEntities(raw);
        // Html folds source line breaks; only <br> and <p> break lines.
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        // Folding after decoding also catches newlines written as numeric entities, so a newline
        // in a run can only come from lineBreak.
        text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        const Style &s = stack.constLast();
        HtmlRun run{text, s.bold, s.italic, s.underline, s.color, s.size, s.sizeDelta};
        if (!runs.isEmpty()) {
            HtmlRun &last = runs.last();
            if (last.text != QLatin1String("\n") && last.bold == run.bold && last.italic == run.italic &&
                last.underline == run.underline && last.color == run.color && last.size == run.size &&
                last.sizeDelta == run.sizeDelta) {
                last.text += run.text;
                return;
            }
        }
        runs << run;
    };
    auto lineBreak = [&] { runs << HtmlRun{QStringLiteral("\n")}; };

    // The name must start with a letter right after the bracket or slash, so "1 < 2" stays text.
    static const QRegularExpression tag(QStringLiteral("<(/?)([a-zA-Z][a-zA-Z0-9]*)([^>]*)>"));
    qsizetype at = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        emitText(html.mid(at, m.capturedStart() - at));
        at = m.capturedEnd();
        const bool closing = !m.captured(1).isEmpty();
        const QString name = m.captured(2).toLower();
        const QString body = m.captured(3);
        if (name == QLatin1String("br")) {
            lineBreak();
            continue;
        }
        // The closing tag always breaks, the opening one only after text: two adjoining paragraphs
        // are parted by one break, not two.
        if (name == QLatin1String("p")) {
            // A paragraph stands on lines of its own.
            if (closing || (!runs.isEmpty() && runs.constLast().text != QLatin1String("\n")))
                lineBreak();
            continue;
        }
        const bool styled = name == QLatin1String("b") || name == QLatin1String("strong") ||
                            name == QLatin1String("i") || name == QLatin1String("em") ||
                            name == QLatin1String("u") || name == QLatin1String("font");
        if (!styled)
            continue; // unknown markup: its text stays
        // Both spellings share one name, so either can close the other.
        const QString base = name == QLatin1String("strong") ? QStringLiteral("b")
                             : name == QLatin1String("em")   ? QStringLiteral("i")
                                                             : name;
        if (closing) {
            // Closes the innermost open tag of that kind; a stray closing tag changes nothing.
            for (qsizetype i = stack.size() - 1; i > 0; --i) {
                if (stack.at(i).tag == base) {
                    // Tags opened inside the closed one go with it: closing b while an i is open
                    // within it ends both.
                    stack.remove(i, stack.size() - i);
                    break;
                }
            }
            continue;
        }
        Style s = stack.constLast();
        s.tag = base;
        if (base == QLatin1String("b"))
            s.bold = true;
        else if (base == QLatin1String("i"))
            s.italic = true;
        else if (base == QLatin1String("u"))
            s.underline = true;
        else
            applyFont(s, body);
        // Deep nesting from a server only costs memory: keep it bounded.
        if (stack.size() < 64)
            stack << s;
    }
    // The text after the last tag, or the whole input when it has no tags.
    emitText(html.mid(at));
    // The last paragraph's end adds no empty line.
    if (!runs.isEmpty() && runs.constLast().text == QLatin1String("\n") &&
        html.trimmed().endsWith(QLatin1String("</p>"), Qt::CaseInsensitive))
        runs.removeLast();
    return runs;
}

QString SmallHtml::plainText(const QList<HtmlRun> &runs)
{
    QString out;
    for (const HtmlRun &run : runs)
        out += run.text;
    return out;
}

} // namespace engine::display

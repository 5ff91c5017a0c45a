/*
 * Turns a small HTML subset into runs of styled text in one pass from left to right, without
 * building a tree. Parsing keeps a stack of styles and a buffer of pending text: characters,
 * decoded entities and line breaks go into the buffer, and a style tag empties it into a run
 * before the stack changes. Malformed markup is not an error: what isn't recognised as a tag or
 * entity stays as text. Escaping is the opposite step, for plain text to be placed in markup.
 */
#include "engine/display/HtmlText.h"

#include <QHash>
#include <QRegularExpression>

namespace engine::display {

namespace {

// A stack entry holds the complete style in force, copied from the entry below and changed by its
// tag, so closing a tag only has to drop entries. The bottom entry has an empty tag and an invalid
// colour.
struct Style
{
    bool bold = false;
    bool underline = false;
    QColor color;
    QString tag; // the tag that opened this style
};

// A tag at `at` ("<" ... ">"): its name in lower case, whether it closes, and its attributes text.
struct Tag
{
    QString name;
    bool closing = false;
    QString attributes;
    qsizetype end = -1; // the index after ">"
};

// Matches only a tag that begins exactly at `at`, and leaves `tag` untouched when there is none. A
// letter must follow "<" or "</", so "a < b" and "<3" stay text.
bool readTag(const QString &html, qsizetype at, Tag *tag)
{
    static const QRegularExpression shape(QStringLiteral("\\G<(/?)([A-Za-z][A-Za-z0-9]*)([^<>]*)>"));
    const QRegularExpressionMatch m =
        shape.match(html, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    if (!m.hasMatch())
        return false;
    tag->closing = !m.captured(1).isEmpty();
    tag->name = m.captured(2).toLower();
    tag->attributes = m.captured(3);
    tag->end = m.capturedEnd(0);
    return true;
}

QColor colorAttribute(const QString &attributes)
{
    // Six digits are tried before three; the other way round, #ff8800 would match as #ff8.
    static const QRegularExpression color(
        QStringLiteral("color\\s*=\\s*[\"']?(#[0-9A-Fa-f]{6}|#[0-9A-Fa-f]{3})[\"']?"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = color.match(attributes);
    return m.hasMatch() ? QColor(m.captured(1)) : QColor();
}

// The entity at `at` ("&" ... ";"): its text and the index after it; nothing for an unknown one.
bool readEntity(const QString &html, qsizetype at, QString *text, qsizetype *end)
{
    static const QHash<QString, QString> named = {
        {QStringLiteral("lt"), QStringLiteral("<")},   {QStringLiteral("gt"), QStringLiteral(">")},
        {QStringLiteral("amp"), QStringLiteral("&")},  {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")}, {QStringLiteral("nbsp"), QString(QChar(0xa0))},
    };
    const qsizetype semicolon = html.indexOf(QLatin1Char(';'), at + 1);
    // "&#1114111;", the highest code point in decimal, has its semicolon 9 places after the "&",
    // within the limit. The limit keeps a lone "&" from pairing with a distant semicolon.
    if (semicolon < 0 || semicolon - at > 10)
        return false;
    const QString name = html.mid(at + 1, semicolon - at - 1);
    if (named.contains(name)) {
        *text = named.value(name);
    } else if (name.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const uint code = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive)
                              ? name.mid(2).toUInt(&ok, 16)
                              : name.mid(1).toUInt(&ok, 10);
        // Control characters and what is no character at all stay as they are written.
        if (!ok || code < 0x20 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        const char32_t c = code;
        *text = QString::fromUcs4(&c, 1);
    } else {
        return false;
    }
    *end = semicolon + 1;
    return true;
}

} // namespace

QList<HtmlRun> HtmlText::parse(const QString &html)
{
    QList<HtmlRun> runs;
    QList<Style> stack{Style{}};
    QString pending;
    // Must run before the stack changes, since the buffer takes the style now on top. Neighbours
    // of equal style are joined: "<b>a</b><b>c</b>" gives one bold run "ac".
    const auto flush = [&] {
        if (pending.isEmpty())
            return;
        const Style &s = stack.constLast();
        if (!runs.isEmpty() && runs.last().bold == s.bold && runs.last().underline == s.underline &&
            runs.last().color == s.color)
            runs.last().text += pending;
        else
            runs.append(HtmlRun{pending, s.bold, s.underline, s.color});
        pending.clear();
    };

    qsizetype i = 0;
    while (i < html.size()) {
        const QChar c = html.at(i);
        Tag tag;
        if (c == QLatin1Char('<') && readTag(html, i, &tag)) {
            i = tag.end;
            if (tag.name == QLatin1String("br")) {
                pending += QLatin1Char('\n');
                continue;
            }
            const bool styles = tag.name == QLatin1String("b") || tag.name == QLatin1String("u") ||
                                tag.name == QLatin1String("font") || tag.name == QLatin1String("a");
            if (!styles)
                continue;
            flush();
            if (tag.closing) {
                // Closes the innermost style of that tag; a stray closing tag changes nothing.
                for (qsizetype k = stack.size() - 1; k > 0; --k) {
                    if (stack.at(k).tag == tag.name) {
                        // Also drops styles opened inside this one: in "<b><u>x</b>y" the stack
                        // shrinks from 3 entries to 1 and y is plain. Index 0 is never searched,
                        // so the stack can't become empty.
                        stack.resize(k);
                        break;
                    }
                }
                continue;
            }
            Style next = stack.constLast();
            next.tag = tag.name;
            if (tag.name == QLatin1String("b"))
                next.bold = true;
            else if (tag.name == QLatin1String("u"))
                next.underline = true;
            else if (tag.name == QLatin1String("font")) {
                // A font tag without a readable colour keeps the surrounding one, yet is still
                // pushed so that its own closing tag finds it.
                const QColor color = colorAttribute(tag.attributes);
                if (color.isValid())
                    next.color = color;
            }
            stack.append(next);
            continue;
        }
        QString entity;
        qsizetype end = 0;
        if (c == QLatin1Char('&') && readEntity(html, i, &entity, &end)) {
            // Decoded text isn't scanned again, so "&amp;lt;" yields "&lt;" and not "<".
            pending += entity;
            i = end;
            continue;
        }
        // Both "\r\n" and a lone "\r" become one "\n".
        pending += (c == QLatin1Char('\r')) ? QChar(QLatin1Char('\n')) : c;
        if (c == QLatin1Char('\r') && i + 1 < html.size() && html.at(i + 1) == QLatin1Char('\n'))
            ++i;
        ++i;
    }
    flush();
    return runs;
}

QString HtmlText::plain(const QList<HtmlRun> &runs)
{
    QString text;
    for (const HtmlRun &run : runs)
        text += run.text;
    return text;
}

// Quotes are left alone, so the result suits text between tags, not an attribute value.
QString HtmlText::escape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            out += QLatin1String("&gt;");
        else
            out += c;
    }
    return out;
}

} // namespace engine::display

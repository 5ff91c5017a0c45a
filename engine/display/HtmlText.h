#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace engine::display {

// A run of text with one style, as the small HTML subset of text fields gives it.
struct HtmlRun
{
    QString text;
    bool bold = false;
    bool underline = false;
    QColor color; // invalid: the field's own colour

    bool operator==(const HtmlRun &other) const = default;
};

// The small HTML subset that text fields show: <b>, <u>, <font color="#rrggbb"> and <a> (shown as
// its text; nothing follows the link), <br> and the line breaks of the text, and the entities
// &lt; &gt; &amp; &quot; &apos; &nbsp; and &#N; / &#xN;. Any other tag is dropped and its text kept;
// a "<" that starts no tag, or an unknown entity, shows as it stands. Nothing here fetches or runs
// anything.
struct HtmlText
{
    static QList<HtmlRun> parse(const QString &html);
    // The text without markup, line breaks as "\n".
    static QString plain(const QList<HtmlRun> &runs);
    // `text` with "&", "<" and ">" written as entities, so that it shows as it stands.
    static QString escape(const QString &text);
};

} // namespace engine::display

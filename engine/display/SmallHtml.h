#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace engine::display {

// The small html that servers put into labels and titles: <b>, <strong>, <i>, <em>, <u>,
// <font color="#rrggbb" size="n|+n|-n">, <br> and <p>, with the common entities. Any other tag
// is dropped and its text kept; nothing refers to a file or an address, so nothing is loaded.
struct HtmlRun
{
    QString text; // "\n" for a line break
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color;         // invalid: the field's colour
    double size = 0;      // pixels; 0: the field's size
    double sizeDelta = 0; // a relative size ("+2"), added to the field's size
};

struct SmallHtml
{
    static QList<HtmlRun> parse(const QString &html);
    // The text the runs show, line breaks as "\n".
    static QString plainText(const QList<HtmlRun> &runs);
    static QString plainText(const QString &html) { return plainText(parse(html)); }
};

} // namespace engine::display

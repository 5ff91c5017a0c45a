/*
 * Lays out and draws plain or simple HTML text in a box. Setters store a value and call
 * relayout(), which measures the text, shrinks the font or grows the box as the modes ask, places
 * the text and drops the cached picture. HTML is kept as runs and goes through a QTextDocument;
 * without runs QPainter draws the plain string. Measuring and drawing share font(), drawFlags()
 * and richDocument(), so both see the same layout. Painting copies the cached picture while the
 * transform only moves and scales.
 */
#include "engine/display/TextField.h"

#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace engine::display {

namespace {

// Sizes become integers (pixel font sizes, the cached picture): keep them where an int holds them.
constexpr double kMaxFontSize = 1000;
// Widths and heights above this are cut to it; it is also the free height in which plain text is
// measured.
constexpr double kMaxBoxSide = 1e6; // also the width that auto-size lays out in
// In device pixels per side, so the cache takes at most 4096 * 4096 * 4 bytes, or 64 MiB.
constexpr double kMaxCachedSide = 4096;

double bounded(double v, double high)
{
    // Negative values become 0. NaN and infinity also become 0, not the upper limit, as
    // std::clamp() cannot order NaN.
    return std::isfinite(v) ? std::clamp(v, 0.0, high) : 0.0;
}

} // namespace

TextField::TextField(double width, double height, const QString &text, QObject *parent)
    : DisplayObject(parent), m_text(text), m_boxWidth(bounded(width, kMaxBoxSide)),
      m_boxHeight(bounded(height, kMaxBoxSide))
{
    relayout();
}

TextField::~TextField() = default;

void TextField::setText(const QString &text)
{
    // The same text still has to go through while runs exist, because it replaces formatted text
    // by plain text.
    if (text == m_text && m_runs.isEmpty())
        return;
    m_text = text;
    m_html.clear();
    m_runs.clear();
    relayout();
}

void TextField::setHtmlText(const QString &html)
{
    m_html = html;
    m_runs = SmallHtml::parse(html);
    // m_text holds the plain form too, since relayout() and paintContent() use it to tell whether
    // there is anything to show.
    m_text = SmallHtml::plainText(m_runs);
    relayout();
}

void TextField::setAutoScale(bool on)
{
    m_autoScale = on;
    relayout();
}

void TextField::setItalic(bool italic)
{
    m_italic = italic;
    relayout();
}

void TextField::setUnderline(bool underline)
{
    m_underline = underline;
    relayout();
}

std::unique_ptr<QTextDocument> TextField::richDocument() const
{
    // Built from the parsed runs, never from html: the document has nothing to load.
    auto doc = std::make_unique<QTextDocument>();
    doc->setDocumentMargin(0);
    doc->setDefaultFont(font());
    // A box that grows sideways has no width to wrap at, so the document gets a text width of -1
    // and takes its natural one.
    const bool growW = m_autoSize == TextAutoSize::Horizontal || m_autoSize == TextAutoSize::BothDirections;
    QTextOption option(m_hAlign);
    option.setWrapMode((drawFlags() & Qt::TextWordWrap) ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                                        : QTextOption::NoWrap);
    doc->setDefaultTextOption(option);
    QTextCursor cursor(doc.get());
    QTextBlockFormat block;
    block.setAlignment(m_hAlign);
    // A new document already has one block, which needs the alignment set here; the blocks
    // inserted later bring it along.
    cursor.setBlockFormat(block);
    for (const HtmlRun &run : m_runs) {
        // A line break is a run of its own: a new block in a multiline field, a space in a
        // single-line one.
        if (run.text == QLatin1String("\n")) {
            if (m_multiline)
                cursor.insertBlock(block);
            else
                cursor.insertText(QStringLiteral(" "));
            continue;
        }
        QTextCharFormat f;
        QFont runFont = font();
        // Shrunk to fit, every run shrinks alike.
        const double shrink = m_fontSize > 0 ? m_shownFontSize / m_fontSize : 1;
        const double size = (run.size > 0 ? run.size : m_fontSize + run.sizeDelta) * shrink;
        runFont.setPixelSize(std::max(1, qRound(std::min(size, kMaxFontSize))));
        runFont.setBold(m_bold || run.bold);
        runFont.setItalic(m_italic || run.italic);
        runFont.setUnderline(m_underline || run.underline);
        f.setFont(runFont);
        f.setForeground(run.color.isValid() ? run.color : m_color);
        cursor.insertText(run.text, f);
    }
    doc->setTextWidth(growW ? -1 : m_boxWidth);
    return doc;
}

void TextField::setFontName(const QString &family)
{
    m_fontName = family;
    relayout();
}

void TextField::setFontSize(double pixels)
{
    m_fontSize = bounded(pixels, kMaxFontSize);
    relayout();
}

void TextField::setColor(const QColor &color)
{
    m_color = color;
    relayout();
}

void TextField::setBold(bool bold)
{
    m_bold = bold;
    relayout();
}

void TextField::setHAlign(Qt::Alignment align)
{
    // Keeps the horizontal bits only, so Qt::AlignCenter becomes AlignHCenter and m_vAlign stays
    // as it was. With no such bit the text sits at the left.
    m_hAlign = align & Qt::AlignHorizontal_Mask;
    relayout();
}

void TextField::setVAlign(Qt::Alignment align)
{
    m_vAlign = align & Qt::AlignVertical_Mask;
    relayout();
}

void TextField::setAutoSize(TextAutoSize mode)
{
    m_autoSize = mode;
    relayout();
}

void TextField::setWordWrap(bool wrap)
{
    m_wordWrap = wrap;
    relayout();
}

void TextField::setMultiline(bool on)
{
    m_multiline = on;
    relayout();
}

void TextField::setSize(double width, double height)
{
    m_boxWidth = bounded(width, kMaxBoxSide);
    m_boxHeight = bounded(height, kMaxBoxSide);
    relayout();
}

void TextField::setWidth(double w)
{
    // The argument is the width as scaled, the box is unscaled: 200 at a scaleX of 2 gives a box
    // of 100. The sign of a mirrored field is ignored, and at scale 0 the value is taken as it is.
    setSize(scaleX() != 0 ? w / std::abs(scaleX()) : w, m_boxHeight);
}

void TextField::setHeight(double h)
{
    setSize(m_boxWidth, scaleY() != 0 ? h / std::abs(scaleY()) : h);
}

QFont TextField::font() const
{
    QFont f;
    if (!m_fontName.isEmpty())
        f.setFamilies({m_fontName});
    // Uses the shown size, not the requested one, so measuring follows each step of the shrinking
    // in relayout(). QFont needs a pixel size above 0.
    f.setPixelSize(std::max(1, qRound(m_shownFontSize)));
    f.setBold(m_bold);
    f.setItalic(m_italic);
    f.setUnderline(m_underline);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QString TextField::drawable(const QString &text)
{
    // The bundled font maps the third-tone vowels of pinyin (ǎ ǐ ǒ ǔ, ǘ ǚ ǜ and their capitals,
    // U+01CD to U+01DC) to empty glyphs: they are drawn as their letter with a combining mark,
    // which it has (an i without its dot).
    QString out;
    for (QChar c : text) {
        if (c.unicode() < 0x01CD || c.unicode() > 0x01DC) {
            out += c;
            continue;
        }
        // Form D splits a letter from its marks: U+01CE becomes an a followed by U+030C. The
        // result can therefore be longer than the input.
        QString parts = QString(c).normalized(QString::NormalizationForm_D);
        if (parts.startsWith(u'i'))
            parts[0] = QChar(0x0131);
        out += parts;
    }
    return out;
}

QString TextField::shownText() const
{
    QString t = drawable(m_text);
    if (m_multiline)
        return t;
    // The pair goes first, otherwise "\r\n" would turn into two spaces.
    t.replace(u"\r\n"_qs, u" "_qs).replace(u'\n', u' ').replace(u'\r', u' ');
    return t;
}

int TextField::drawFlags() const
{
    int flags = int(m_hAlign | m_vAlign);
    // Wrapping needs a fixed width and more than one line; vertical auto-size keeps it, as only
    // the height grows there.
    if (m_wordWrap && m_multiline && m_autoSize != TextAutoSize::Horizontal &&
        m_autoSize != TextAutoSize::BothDirections)
        flags |= Qt::TextWordWrap;
    return flags;
}

QRectF TextField::measure() const
{
    const bool growW = m_autoSize == TextAutoSize::Horizontal || m_autoSize == TextAutoSize::BothDirections;
    if (!m_runs.isEmpty()) {
        const std::unique_ptr<QTextDocument> doc = richDocument();
        const QSizeF size = doc->size();
        // The document spans the box; the text inside it is as wide as its longest line.
        return QRectF(0, 0, growW ? size.width() : std::min(double(doc->idealWidth()), m_boxWidth),
                      size.height());
    }
    const QFontMetricsF fm(font());
    const QString t = shownText();
    const double layoutW = growW ? kMaxBoxSide : m_boxWidth;
    // Alignment is stripped because relayout() places the text itself; only the size is wanted
    // here. Empty text is measured as a space, which keeps the height of one line.
    return fm.boundingRect(QRectF(0, 0, layoutW, kMaxBoxSide),
                           drawFlags() & ~Qt::AlignVertical_Mask & ~Qt::AlignHorizontal_Mask,
                           t.isEmpty() ? QStringLiteral(" ") : t);
}

// Must run after each change that affects the layout. The steps depend on each other: font size,
// then box, then text position, then scroll limit.
void TextField::relayout()
{
    const QString t = shownText();
    const bool growW = m_autoSize == TextAutoSize::Horizontal || m_autoSize == TextAutoSize::BothDirections;
    const bool growH = m_autoSize == TextAutoSize::Vertical || m_autoSize == TextAutoSize::BothDirections;
    // Reset before measuring, so that text which got shorter can return to its full size.
    m_shownFontSize = m_fontSize;
    QRectF measured = measure();
    if (m_autoScale) {
        const auto tooLarge = [&] {
            // A side that grows with the text is never too small. The 0.01 absorbs rounding in the
            // measured size.
            return (!growW && measured.width() > m_boxWidth + 0.01) ||
                   (!growH && measured.height() > m_boxHeight + 0.01);
        };
        while (m_shownFontSize > 1 && tooLarge()) {
            // Goes down through whole pixel sizes, as font() rounds anyway: 12.5 becomes 12, then
            // 11, and so on. It stops at 1 even if the text still does not fit.
            m_shownFontSize = std::max(1.0, std::ceil(m_shownFontSize) - 1);
            measured = measure();
        }
    }
    if (growW)
        m_boxWidth = bounded(std::ceil(measured.width()), kMaxBoxSide);
    if (growH)
        m_boxHeight = bounded(std::ceil(measured.height()), kMaxBoxSide);
    // Where the text sits inside the box.
    double x = 0, y = 0;
    // A text 60 wide in a box of 100 starts at 20 when centred and at 40 when right-aligned.
    if (m_hAlign & Qt::AlignHCenter)
        x = (m_boxWidth - measured.width()) / 2;
    else if (m_hAlign & Qt::AlignRight)
        x = m_boxWidth - measured.width();
    if (m_vAlign & Qt::AlignVCenter)
        y = (m_boxHeight - measured.height()) / 2;
    else if (m_vAlign & Qt::AlignBottom)
        y = m_boxHeight - measured.height();
    m_textBounds =
        t.isEmpty() ? QRectF(x, y, 0, measured.height()) : QRectF(x, y, measured.width(), measured.height());
    // Comes after the new bounds and box width, from which maxScrollH() is computed; a shorter
    // text pulls the offset back.
    m_scrollH = std::clamp(m_scrollH, 0.0, maxScrollH());
    m_cache = QImage(); // drawn again with what changed
    contentChanged();
}

QRectF TextField::textBounds() const
{
    return m_textBounds;
}

void TextField::setScrollH(double offset)
{
    offset = std::clamp(offset, 0.0, maxScrollH());
    // An unchanged offset keeps the cached picture.
    if (offset == m_scrollH)
        return;
    m_scrollH = offset;
    m_cache = QImage();
    contentChanged();
}

double TextField::maxScrollH() const
{
    // Left-aligned text 140 wide in a box of 100 scrolls by up to 40; text that fits gives 0.
    return std::max(0.0, std::ceil(m_textBounds.right() - m_boxWidth));
}

QRectF TextField::contentRect() const
{
    // The box counts, not the text, even where the text is shorter or runs over.
    return QRectF(0, 0, m_boxWidth, m_boxHeight);
}

void TextField::paintContent(QPainter *painter) const
{
    if (m_text.isEmpty() || m_boxWidth <= 0 || m_boxHeight <= 0)
        return;
    const QTransform &world = painter->worldTransform();
    const double sx = world.m11(), sy = world.m22();
    // A copied picture can show only moving and positive scaling. Rotated, sheared or mirrored
    // text, and text too large for the cache, is drawn directly below.
    if (world.type() <= QTransform::TxScale && sx > 0 && sy > 0 && m_boxWidth * sx <= kMaxCachedSide &&
        m_boxHeight * sy <= kMaxCachedSide) {
        // Text mostly moves, at one scale: lay it out once per scale and copy the pixels.
        if (m_cache.isNull() || m_cacheScale != QSizeF(sx, sy)) {
            m_cache = QImage(QSize(std::max(1, int(std::ceil(m_boxWidth * sx))),
                                   std::max(1, int(std::ceil(m_boxHeight * sy)))),
                             QImage::Format_ARGB32_Premultiplied);
            m_cache.fill(Qt::transparent);
            m_cacheScale = QSizeF(sx, sy);
            QPainter p(&m_cache);
            p.scale(sx, sy);
            drawText(&p);
        }
        // The view sets DontSavePainterState, so a change left on the painter would carry over to
        // the next item.
        painter->save();
        painter->setTransform(QTransform());
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        // With the transform reset and the position rounded to whole pixels, the picture is copied
        // one to one and stays sharp.
        painter->drawImage(QPointF(std::round(world.dx()), std::round(world.dy())), m_cache);
        painter->restore();
        return;
    }
    painter->save();
    drawText(painter);
    painter->restore();
}

// Draws in the field's own space, either into the cache or straight to the painter; the caller
// sets the scale and saves the painter's state.
void TextField::drawText(QPainter *painter) const
{
    painter->setFont(font());
    painter->setPen(m_color);
    painter->setRenderHint(QPainter::TextAntialiasing);
    if (!m_runs.isEmpty()) {
        const std::unique_ptr<QTextDocument> doc = richDocument();
        painter->save();
        // IntersectClip narrows a clip that is already set on the painter instead of replacing it.
        painter->setClipRect(contentRect(), Qt::IntersectClip);
        // The document lays out its own alignment across the box; only the vertical place is ours.
        const bool growW =
            m_autoSize == TextAutoSize::Horizontal || m_autoSize == TextAutoSize::BothDirections;
        painter->translate(growW ? m_textBounds.x() : 0, m_textBounds.y());
        doc->drawContents(painter);
        painter->restore();
        return;
    }
    if (m_scrollH <= 0) {
        painter->drawText(contentRect(), drawFlags(), shownText());
        return;
    }
    painter->save();
    painter->setClipRect(contentRect(), Qt::IntersectClip);
    // The rect starts left of the box by the offset and still ends at its right edge: a box of 100
    // scrolled by 30 gives a rect from -30 to 100. The clip cuts off what lies outside the box.
    painter->drawText(QRectF(-m_scrollH, 0, m_boxWidth + m_scrollH, m_boxHeight), drawFlags(), shownText());
    painter->restore();
}

} // namespace engine::display

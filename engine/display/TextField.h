#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/display/SmallHtml.h"

#include <QColor>
#include <QFont>
#include <QImage>

#include <memory>

class QTextDocument;

namespace engine::display {

enum class TextAutoSize
{
    None,
    Horizontal,
    Vertical,
    BothDirections
};

// Plain text in a box. width and height set the box (they do not rescale); the text is laid
// out in the box with the alignment, word wrap and line breaks asked for.
class TextField : public DisplayObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(double fontSize READ fontSize WRITE setFontSize)
    Q_PROPERTY(QColor color READ color WRITE setColor)
public:
    TextField(double width = 100, double height = 30, const QString &text = {}, QObject *parent = nullptr);
    ~TextField() override;

    // The plain text shown (of html text: what it reads as, line breaks as "\n").
    QString text() const { return m_text; }
    void setText(const QString &text);
    // Text in the small html of SmallHtml; setText() goes back to plain text.
    QString htmlText() const { return m_html; }
    void setHtmlText(const QString &html);
    bool isHtml() const { return !m_runs.isEmpty(); }
    void setItalic(bool italic);
    void setUnderline(bool underline);
    QString fontName() const { return m_fontName; }
    void setFontName(const QString &family);
    double fontSize() const { return m_fontSize; }
    void setFontSize(double pixels);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool bold() const { return m_bold; }
    void setBold(bool bold);
    // Horizontal: Qt::AlignLeft, AlignHCenter or AlignRight; vertical: AlignTop, AlignVCenter
    // or AlignBottom.
    Qt::Alignment hAlign() const { return m_hAlign; }
    void setHAlign(Qt::Alignment align);
    Qt::Alignment vAlign() const { return m_vAlign; }
    void setVAlign(Qt::Alignment align);
    TextAutoSize autoSize() const { return m_autoSize; }
    void setAutoSize(TextAutoSize mode);
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap);
    // Single-line fields show line breaks as spaces and never wrap.
    bool multiline() const { return m_multiline; }
    void setMultiline(bool on);
    // Shrinks the font size (never below 1) while the text does not fit the box; the box does not grow.
    bool autoScale() const { return m_autoScale; }
    void setAutoScale(bool on);
    // The font size the text is drawn at (below fontSize() when autoScale shrank it).
    double shownFontSize() const { return m_shownFontSize; }

    // The box in the field's own space.
    double boxWidth() const { return m_boxWidth; }
    double boxHeight() const { return m_boxHeight; }
    void setSize(double width, double height);
    void setWidth(double w) override;
    void setHeight(double h) override;
    // The rect the laid-out text covers inside the box, in the field's own space.
    QRectF textBounds() const;
    // A one-line text wider than its box scrolls sideways: the text is drawn `scrollH` units
    // to the left, clipped to the box, from 0 up to maxScrollH().
    double scrollH() const { return m_scrollH; }
    void setScrollH(double offset);
    double maxScrollH() const;

    QFont font() const;
    // The text as it is drawn: the same letters, in code points the bundled font has glyphs for.
    static QString drawable(const QString &text);
    QRectF contentRect() const override;
    void paintContent(QPainter *painter) const override;

private:
    int drawFlags() const;
    // The size of the laid-out text at the shown font size.
    QRectF measure() const;
    std::unique_ptr<QTextDocument> richDocument() const;
    void drawText(QPainter *painter) const;
    QString shownText() const;
    void relayout();

    QString m_text;
    QString m_html;
    QList<HtmlRun> m_runs;
    bool m_italic = false;
    bool m_underline = false;
    QString m_fontName;
    double m_fontSize = 24;
    double m_shownFontSize = 24;
    bool m_autoScale = false;
    QColor m_color = Qt::black;
    bool m_bold = false;
    Qt::Alignment m_hAlign = Qt::AlignHCenter;
    Qt::Alignment m_vAlign = Qt::AlignVCenter;
    TextAutoSize m_autoSize = TextAutoSize::None;
    bool m_wordWrap = true;
    bool m_multiline = true;
    double m_boxWidth;
    double m_boxHeight;
    QRectF m_textBounds;
    double m_scrollH = 0;
    mutable QImage m_cache; // the box drawn at m_cacheScale, for transforms that only scale and move
    mutable QSizeF m_cacheScale;
};

} // namespace engine::display

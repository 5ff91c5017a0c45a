/*
 * Runs a native Qt text widget over the stage's view, either a line edit or a text edit, fixed at
 * construction. open() stores the options, styles and fills the widget, then place() maps m_rect
 * from overlay stage pixels to viewport pixels and fitToText() may enlarge it and place it again.
 * User edits arrive in limitLine() or limitMulti(), which trim them, refit the field and then emit
 * textChanged(). Flags mark the changes made from here, so those handlers ignore them. Focus loss
 * comes in through the event filter, which closes the field and reports its text.
 */
#include "engine/display/TextInput.h"

#include "engine/display/Stage.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextOption>

namespace engine::display {

TextInput::TextInput(Stage *stage, Kind kind, QObject *parent) : QObject(parent), m_stage(stage), m_kind(kind)
{
    // Without a stage the widget has no parent, and the destructor is what frees it.
    QWidget *host = stage ? stage->view()->viewport() : nullptr;
    if (kind == Kind::SingleLine) {
        m_line = new QLineEdit(host);
        m_line->setFrame(false);
        // textEdited fires for the user's edits but not for setText(), whereas the document's
        // contentsChanged below fires for both. That is why limitMulti() also compares the text
        // with m_last.
        connect(m_line, &QLineEdit::textEdited, this, &TextInput::limitLine);
    } else {
        m_multi = new QTextEdit(host);
        m_multi->setAcceptRichText(false);
        m_multi->setFrameShape(QFrame::NoFrame);
        m_multi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(m_multi->document(), &QTextDocument::contentsChanged, this, &TextInput::limitMulti);
    }
    widget()->setAttribute(Qt::WA_InputMethodEnabled);
    widget()->installEventFilter(this);
    widget()->hide();
    if (stage) {
        connect(stage, &Stage::viewChanged, this, [this] {
            if (m_open)
                place();
        });
        // The widget goes with the view, in the middle of its own destruction: it must not
        // reach us from there.
        connect(stage, &Stage::tearingDown, this, [this] {
            // With m_open false, a focus-out or view change that still arrives is ignored.
            m_open = false;
            if (QWidget *w = widget())
                w->removeEventFilter(this);
        });
    }
}

TextInput::~TextInput()
{
    // Null when the view has already destroyed the widget, as the QPointers clear themselves. The
    // filter comes off before hide(), which can take the focus away and would otherwise lead back
    // into eventFilter().
    if (QWidget *w = widget()) {
        w->removeEventFilter(this);
        w->hide();
        // A focus-lost listener may delete us while the widget is still handling its event.
        if (m_notifying)
            w->deleteLater();
        else
            delete w;
    }
}

QWidget *TextInput::widget() const
{
    if (m_line)
        return m_line.data();
    return m_multi.data();
}

QLineEdit *TextInput::lineEdit() const
{
    return m_line.data();
}

QTextEdit *TextInput::textEdit() const
{
    return m_multi.data();
}

QString TextInput::text() const
{
    if (m_line)
        return m_line->text();
    return m_multi ? m_multi->toPlainText() : QString();
}

void TextInput::open(const TextInputOptions &options)
{
    // Once the view has taken the widget with it, opening does nothing and isOpen() stays false.
    if (!widget())
        return;
    m_options = options;
    m_rect = options.rect;
    // Matches the NoWrap mode set below for a switching field; fitToText() changes the mode only
    // when its answer differs from this flag.
    m_wrapping = false;
    m_open = true;
    QWidget *w = widget();
    const QString color = options.color.name(QColor::HexRgb);
    // No frame, and no background unless asked: the field stands in for the text drawn under it.
    const QString background = options.background.isValid() ? options.background.name(QColor::HexArgb)
                                                            : QStringLiteral("transparent");
    w->setStyleSheet(QStringLiteral("background: %1; border: none; color: %2;").arg(background, color));
    // setPlainText() reports a change at once, while m_last still holds the previous text. The
    // flag keeps that from being treated as a user edit and cut to the limit.
    m_limiting = true;
    if (m_line) {
        m_line->setEchoMode(options.password ? QLineEdit::Password : QLineEdit::Normal);
        m_line->setAlignment((options.align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
        m_line->setText(options.text);
        m_last = options.text;
    } else {
        QTextOption option = m_multi->document()->defaultTextOption();
        option.setAlignment(options.align & Qt::AlignHorizontal_Mask);
        m_multi->document()->setDefaultTextOption(option);
        m_multi->setPlainText(options.text);
        m_last = options.text;
        const bool switching = options.wrapWidth > 0;
        m_multi->setLineWrapMode(switching ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
        m_multi->setVerticalScrollBarPolicy(options.growRight || switching ? Qt::ScrollBarAlwaysOff
                                                                           : Qt::ScrollBarAsNeeded);
    }
    m_limiting = false;
    // place() must come first: it sets the font that fitToText() measures with.
    place();
    fitToText();
    w->show();
    w->raise();
    w->setFocus(Qt::OtherFocusReason);
    if (m_line)
        m_line->selectAll();
    else
        m_multi->selectAll();
}

void TextInput::close()
{
    // Cleared before hide(), so the focus loss that hiding causes is not reported.
    m_open = false;
    if (QWidget *w = widget())
        w->hide();
}

// The determinant is the area factor, so its root is the length factor: a view scaled by 2 both
// ways has determinant 4 and gives 2. Rotation does not affect it. The result is above zero,
// because fitToText() divides by it.
double TextInput::viewScale() const
{
    QGraphicsView *view = m_stage ? m_stage->view() : nullptr;
    const double s = view ? std::sqrt(std::abs(view->viewportTransform().determinant())) : 1.0;
    return s > 0 ? s : 1.0;
}

void TextInput::place()
{
    QWidget *w = widget();
    QGraphicsView *view = m_stage ? m_stage->view() : nullptr;
    const QTransform t = view ? view->viewportTransform() : QTransform();
    // Rounds outwards, so the widget covers the whole mapped rect: edges at 10.4 and 20.2 become
    // 10 and 21.
    const QRect r = t.mapRect(m_rect).toAlignedRect();
    w->setGeometry(r);
    const double scale = std::sqrt(std::abs(t.determinant()));
    QFont f = w->font();
    if (!m_options.fontName.isEmpty())
        f.setFamilies({m_options.fontName});
    // Qt wants a pixel size above zero, hence the floor of 1. A 24 pixel font in a view scaled by
    // 1.5 becomes 36.
    f.setPixelSize(std::max(1, qRound(m_options.fontSize * scale)));
    w->setFont(f);
    if (m_multi)
        m_multi->document()->setDocumentMargin(0);
}

// Growth and the line switch, in overlay stage pixels: the text is measured with the font it is
// drawn in and scaled back from the view.
void TextInput::fitToText()
{
    const bool switching = m_multi && m_options.wrapWidth > 0;
    // m_fitting stops re-entry, since the font and wrap changes made here can make the document
    // report a change.
    if ((!m_options.growRight && !switching) || m_fitting)
        return;
    m_fitting = true;
    QWidget *w = widget();
    const double scale = viewScale();
    const QFontMetricsF fm(w->font());
    double textWidth = 0;
    for (const QString &line : text().split(QLatin1Char('\n')))
        textWidth = std::max(textWidth, fm.horizontalAdvance(line));
    // Room for the cursor and the widget's own text margins.
    textWidth = (textWidth + fm.averageCharWidth() + 4) / scale;

    double width = m_options.growRight ? std::max(m_options.rect.width(), textWidth) : m_options.rect.width();
    double height = m_options.rect.height();
    // With a rect 100 wide, growRight on and wrapWidth 300, text 180 wide gives a field of 180 on
    // one line; text 350 wide turns wrapping on and the field becomes 300 wide.
    const bool wrap = switching && std::max(width, textWidth) > m_options.wrapWidth;
    if (switching && wrap != m_wrapping) {
        m_wrapping = wrap;
        m_multi->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    }
    if (wrap)
        width = m_options.wrapWidth;
    // Starts from the rect given to open() and not from the current one, so the field shrinks
    // again when text is deleted.
    m_rect = QRectF(m_options.rect.topLeft(), QSizeF(width, height));
    place();
    if (wrap) {
        // The wrapped text's height is known once the width is.
        m_multi->document()->setTextWidth(m_multi->viewport()->width());
        // The document measures in widget pixels, hence the division; the height does not fall
        // below that of the original rect.
        height = std::max(height, m_multi->document()->size().height() / scale);
        m_rect.setHeight(height);
        place();
    }
    m_fitting = false;
}

void TextInput::limitLine(const QString &text)
{
    const int max = m_options.maxChars;
    if (m_limiting)
        return;
    // A text already over the limit may keep its length but not grow.
    const int allowed = std::max<int>(max, m_last.size());
    const int excess = int(text.size()) - allowed;
    // Edits that shorten the text or keep its length pass even above the limit.
    if (max <= 0 || excess <= 0 || int(text.size()) <= m_last.size()) {
        m_last = text;
        fitToText();
        emit textChanged(m_last);
        return;
    }
    // Drop what the user typed or pasted beyond the limit: it ends at the cursor.
    const int cursor = m_line->cursorPosition();
    // With a limit of 5 and "abcde", pasting "XY" after "ab" gives "abXYcde" with the cursor at 4.
    // The excess is 2, so characters 2 and 3 go and "abcde" is left with the cursor at 2.
    const int from = std::max(0, cursor - excess);
    QString cut = text;
    cut.remove(from, cursor - from);
    m_limiting = true;
    m_line->setText(cut);
    m_line->setCursorPosition(from);
    m_limiting = false;
    m_last = cut;
    fitToText();
    emit textChanged(m_last);
}

void TextInput::limitMulti()
{
    // Fitting changes the widget's font and width, which the document reports as changes too.
    if (m_limiting || m_fitting || m_multi->toPlainText() == m_last)
        return;
    const int max = m_options.maxChars;
    if (max <= 0) {
        m_last = m_multi->toPlainText();
        fitToText();
        emit textChanged(m_last);
        return;
    }
    const QString text = m_multi->toPlainText();
    const int allowed = std::max<int>(max, m_last.size());
    const int excess = int(text.size()) - allowed;
    if (excess > 0 && text.size() > m_last.size()) {
        // removeSelectedText() reports a change before it returns; the flag keeps this method from
        // running again inside itself.
        m_limiting = true;
        QTextCursor c = m_multi->textCursor();
        const int cursor = c.position();
        // Sets the anchor before the excess, then moves to the old cursor position keeping it,
        // which selects just the characters to drop.
        c.setPosition(std::max(0, cursor - excess));
        c.setPosition(cursor, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        m_limiting = false;
    }
    m_last = m_multi->toPlainText();
    fitToText();
    emit textChanged(m_last);
}

bool TextInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget() && event->type() == QEvent::KeyPress && m_multi && m_options.wrapWidth > 0 &&
        !m_wrapping) {
        // One line until the text is wide enough to wrap: Return types nothing, as in a line field.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    if (watched == widget() && event->type() == QEvent::FocusOut && m_open) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // A context menu or another window taking the keyboard for a while is no leaving.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            // Cleared before the signal, so that if it is true afterwards a listener has called
            // open() again and the widget must stay visible.
            m_open = false;
            // Turns null if a listener deletes this object. After that no member may be touched,
            // not even m_notifying.
            const QPointer<TextInput> self(this);
            m_notifying = true;
            emit focusLost(text());
            if (!self)
                return false;
            m_notifying = false;
            if (!m_open && widget())
                widget()->hide();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace engine::display

#include "engine/display/TextInput.h"

#include "engine/display/Stage.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGraphicsView>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextOption>

namespace engine::display {

TextInput::TextInput(Stage *stage, Kind kind, QObject *parent) : QObject(parent), m_stage(stage), m_kind(kind)
{
    QWidget *host = stage ? stage->view()->viewport() : nullptr;
    if (kind == Kind::SingleLine) {
        m_line = new QLineEdit(host);
        m_line->setFrame(false);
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
            m_open = false;
            if (QWidget *w = widget())
                w->removeEventFilter(this);
        });
    }
}

TextInput::~TextInput()
{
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
    if (!widget())
        return;
    m_options = options;
    m_open = true;
    QWidget *w = widget();
    const QString color = options.color.name(QColor::HexRgb);
    // No frame and no background: the field stands in for the text drawn under it.
    w->setStyleSheet(QStringLiteral("background: transparent; border: none; color: %1;").arg(color));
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
    }
    m_limiting = false;
    place();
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
    m_open = false;
    if (QWidget *w = widget())
        w->hide();
}

void TextInput::place()
{
    QWidget *w = widget();
    QGraphicsView *view = m_stage ? m_stage->view() : nullptr;
    const QTransform t = view ? view->viewportTransform() : QTransform();
    const QRect r = t.mapRect(m_options.rect).toAlignedRect();
    w->setGeometry(r);
    const double scale = std::sqrt(std::abs(t.determinant()));
    QFont f = w->font();
    if (!m_options.fontName.isEmpty())
        f.setFamilies({m_options.fontName});
    f.setPixelSize(std::max(1, qRound(m_options.fontSize * scale)));
    w->setFont(f);
    if (m_multi)
        m_multi->document()->setDocumentMargin(0);
}

void TextInput::limitLine(const QString &text)
{
    const int max = m_options.maxChars;
    if (m_limiting)
        return;
    const int allowed = std::max<int>(max, m_last.size());
    const int excess = int(text.size()) - allowed;
    if (max <= 0 || excess <= 0 || int(text.size()) <= m_last.size()) {
        m_last = text;
        return;
    }
    // Drop what the user typed or pasted beyond the limit: it ends at the cursor.
    const int cursor = m_line->cursorPosition();
    const int from = std::max(0, cursor - excess);
    QString cut = text;
    cut.remove(from, cursor - from);
    m_limiting = true;
    m_line->setText(cut);
    m_line->setCursorPosition(from);
    m_limiting = false;
    m_last = cut;
}

void TextInput::limitMulti()
{
    const int max = m_options.maxChars;
    if (max <= 0 || m_limiting) {
        if (!m_limiting)
            m_last = m_multi->toPlainText();
        return;
    }
    const QString text = m_multi->toPlainText();
    const int allowed = std::max<int>(max, m_last.size());
    const int excess = int(text.size()) - allowed;
    if (excess > 0 && text.size() > m_last.size()) {
        m_limiting = true;
        QTextCursor c = m_multi->textCursor();
        const int cursor = c.position();
        c.setPosition(std::max(0, cursor - excess));
        c.setPosition(cursor, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        m_limiting = false;
    }
    m_last = m_multi->toPlainText();
}

bool TextInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget() && event->type() == QEvent::FocusOut && m_open) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // A context menu or another window taking the keyboard for a while is no leaving.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            m_open = false;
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

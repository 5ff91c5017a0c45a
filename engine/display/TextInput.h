#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRectF>

class QLineEdit;
class QTextEdit;
class QWidget;

namespace engine::display {

class Stage;

struct TextInputOptions
{
    QRectF rect; // in overlay stage pixels
    QString fontName;
    double fontSize = 24; // pixels
    QColor color = Qt::black;
    Qt::Alignment align = Qt::AlignLeft;
    int maxChars = 0; // 0: no limit
    QString text;     // shown all selected
    bool password = false;
    // Drawn behind the text; an invalid colour draws none (the field stands in for the text under it).
    QColor background;
    // The field follows its text to the right: as wide as the text, never narrower than `rect`.
    bool growRight = false;
    // The line switch of a multi-line field: while its text is no wider than this (overlay pixels) it
    // holds one line and Return types nothing; wider, the text wraps at this width and the field grows
    // downwards. 0: the text always wraps at the field's width.
    double wrapWidth = 0;
};

// The app's one typed-text field: a real Qt input widget over the stage's view, so the
// platform's input methods (Chinese ones included) work as in any Qt widget.
//
// open() places it, gives it the keyboard focus and selects its text. When it loses the focus
// it emits focusLost() with its text and then takes itself off the view (a listener that opens
// it again keeps it). The character limit holds for what the user types only: a longer initial
// text is shown whole. After every change the user makes it emits textChanged(), once it has
// grown or switched lines for the new text.
class TextInput : public QObject
{
    Q_OBJECT
public:
    enum class Kind
    {
        SingleLine, // QLineEdit
        MultiLine   // QTextEdit, for longer texts
    };

    explicit TextInput(Stage *stage, Kind kind = Kind::SingleLine, QObject *parent = nullptr);
    ~TextInput() override;

    void open(const TextInputOptions &options);
    // Takes the field off without emitting focusLost().
    void close();
    bool isOpen() const { return m_open; }
    QString text() const;
    // Where the field is now, in overlay stage pixels (it may have grown since open()).
    QRectF rect() const { return m_rect; }
    // The line switch: true while the text wraps.
    bool isWrapping() const { return m_wrapping; }
    int maxChars() const { return m_options.maxChars; }
    Kind kind() const { return m_kind; }
    QWidget *widget() const;
    QLineEdit *lineEdit() const;
    QTextEdit *textEdit() const;

signals:
    void focusLost(const QString &text);
    void textChanged(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    void fitToText();
    double viewScale() const;
    void limitLine(const QString &text);
    void limitMulti();

    QPointer<Stage> m_stage;
    Kind m_kind;
    // The view owns the widget when it goes first.
    QPointer<QLineEdit> m_line;
    QPointer<QTextEdit> m_multi;
    TextInputOptions m_options;
    QRectF m_rect;
    bool m_wrapping = false;
    QString m_last; // the text before the user's latest edit
    bool m_open = false;
    bool m_limiting = false;
    bool m_fitting = false;
    bool m_notifying = false; // inside focusLost()
};

} // namespace engine::display

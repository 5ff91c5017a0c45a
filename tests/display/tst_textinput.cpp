/*
 * Drives the native text input laid over the stage with real key, mouse and input method events,
 * then reads back its text, geometry and signals. Most tests build a Field, which shows and
 * activates the view before opening the input, because focus is what selects typing targets and
 * what closes the input when it is lost. Later tests cover mapping GPU stage objects to overlay
 * pixels and the display object that opens such an input when tapped. Focus changes are polled
 * with the QTRY macros, while edits and geometry are compared directly.
 */
#include "tst_textinput.h"

#include "engine/display/InputText.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/display/TextInput.h"
#include "support/StageFixture.h"

#include <QGraphicsView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

using namespace engine::display;

namespace {

// Delivers finished input method text in one event, as choosing a candidate would. sendEvent
// handles the event before it returns, so it may live on the stack and the result can be checked
// on the next line.
void commit(QWidget *widget, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(widget, &event);
}

struct Field
{
    explicit Field(TextInput::Kind kind = TextInput::Kind::SingleLine) : input(f.stage(), kind)
    {
        QGraphicsView *view = f.stage()->view();
        view->show();
        view->activateWindow();
        // Keyboard focus needs an active window. A timeout only warns here, and the test then
        // fails at its own wait for focus.
        if (!QTest::qWaitForWindowActive(view))
            qWarning("the view did not become active");
    }
    // Opens at a fixed place that the tests rely on: x 100 to 400 and y 50 to 90 on a 640 by 480
    // stage. Clicks at (10, 400) therefore land outside the input. A maxChars of 0 means no limit.
    void open(const QString &text, int maxChars = 0, bool password = false)
    {
        TextInputOptions o;
        o.rect = QRectF(100, 50, 300, 40);
        o.fontName = QStringLiteral("黑体");
        o.fontSize = 22;
        o.color = QColor(10, 20, 30);
        o.text = text;
        o.maxChars = maxChars;
        o.password = password;
        input.open(o);
    }
    // Must stay declared before input: members are built in this order, so the stage exists when
    // input takes it, and they are destroyed in reverse, so input goes before its stage.
    qxtest::StageFixture f{QSize(640, 480)};
    TextInput input;
};

} // namespace

void TestTextInput::opensWithTextSelectedAndFocus_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("empty") << ""
                           << "ab"
                           << "ab";
    QTest::newRow("the first key replaces the text") << "张三"
                                                     << "x"
                                                     << "x";
}

// The opening text has to come up selected, so that typing "x" over "张三" leaves "x" and not "张三x".
void TestTextInput::opensWithTextSelectedAndFocus()
{
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    Field field;
    field.open(text);
    QLineEdit *edit = field.input.lineEdit();
    QVERIFY(field.input.isOpen());
    QVERIFY(edit->isVisible());
    // Focus may arrive only after events are processed, so this polls instead of checking once.
    // Keys are sent only after it holds.
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(edit->selectedText(), text);
    QTest::keyClicks(edit, typed);
    QCOMPARE(field.input.text(), result);
}

void TestTextInput::focusLostCarriesText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<QString>("sent");
    QTest::newRow("unchanged initial text") << "13800001111" << false << "13800001111";
    QTest::newRow("cleared") << "13800001111" << true << "";
}

void TestTextInput::focusLostCarriesText()
{
    QFETCH(QString, text);
    QFETCH(bool, clear);
    QFETCH(QString, sent);
    Field field;
    QSignalSpy lost(&field.input, &TextInput::focusLost);
    bool openWhileSignalled = false;
    // Visibility is recorded inside the signal, since by the time the test looks again the widget
    // is already hidden. Hiding it before emitting would leave the flag false.
    connect(&field.input, &TextInput::focusLost, this,
            [&] { openWhileSignalled = field.input.widget()->isVisible(); });
    field.open(text);
    QTRY_VERIFY(field.input.lineEdit()->hasFocus());
    // One Backspace is enough: the opening text is still selected, so all eleven digits go at
    // once.
    if (clear)
        QTest::keyClick(field.input.lineEdit(), Qt::Key_Backspace);
    // A tap on the view takes the focus away.
    QTest::mouseClick(field.f.stage()->view()->viewport(), Qt::LeftButton, {}, QPoint(10, 400));
    QTRY_COMPARE(lost.size(), 1);
    QCOMPARE(lost.first().first().toString(), sent);
    QVERIFY(openWhileSignalled); // the listener runs before the field goes
    QVERIFY(!field.input.isOpen());
    QVERIFY(!field.input.widget()->isVisible());
    // Gone is gone: no second signal.
    field.f.stage()->view()->setFocus();
    QCOMPARE(lost.size(), 1);
}

void TestTextInput::characterLimit_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<bool>("keepSelection"); // type over the selected text, or after it
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("no limit") << "" << 0 << true << "abcdefghijklmnopqrstuvwxyz0123"
                              << "abcdefghijklmnopqrstuvwxyz0123";
    QTest::newRow("limit holds") << "" << 5 << true << "abcdefgh"
                                 << "abcde";
    // The limit restrains typing and does not cut the opening text: eight characters stay although
    // five are allowed.
    QTest::newRow("longer initial text is shown whole") << "abcdefgh" << 5 << false << ""
                                                        << "abcdefgh";
    QTest::newRow("longer initial text takes no more") << "abcdefgh" << 5 << false << "xy"
                                                       << "abcdefgh";
    // The selected eight characters leave first, which frees the whole limit of five, so "123456"
    // ends as "12345".
    QTest::newRow("replacing the selection is typing afresh") << "abcdefgh" << 5 << true << "123456"
                                                              << "12345";
    QTest::newRow("settings popup: eleven") << "" << 11 << true << "138000011112222"
                                            << "13800001111";
}

void TestTextInput::characterLimit()
{
    QFETCH(QString, initial);
    QFETCH(int, maxChars);
    QFETCH(bool, keepSelection);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    Field field;
    field.open(initial, maxChars);
    QLineEdit *edit = field.input.lineEdit();
    QCOMPARE(edit->text(), initial);
    // End drops the selection and puts the cursor after the last character, so the keys append
    // instead of replacing.
    if (!keepSelection)
        QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, typed);
    QCOMPARE(field.input.text(), result);
}

void TestTextInput::inputMethodCommitIsLimitedToo()
{
    Field field;
    field.open("", 4);
    QLineEdit *edit = field.input.lineEdit();
    QVERIFY(edit->testAttribute(Qt::WA_InputMethodEnabled));
    // An unfinished composition comes first, as with pinyin typing. The commit then replaces "ni"
    // with five characters, of which the limit of four keeps the first four.
    QInputMethodEvent compose(QStringLiteral("ni"), {});
    QCoreApplication::sendEvent(edit, &compose);
    // This local hides the commit() helper for the rest of the test, so the event is sent by hand.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("你好同学们"));
    QCoreApplication::sendEvent(edit, &commit);
    QCOMPARE(field.input.text(), QStringLiteral("你好同学"));
}

void TestTextInput::passwordShowsBullets()
{
    Field field;
    field.open("secret", 0, true);
    QLineEdit *edit = field.input.lineEdit();
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    QVERIFY(!edit->displayText().contains("secret"));
    // One bullet for each character of "secret", while text() still returns the real string.
    QCOMPARE(edit->displayText().size(), 6);
    QCOMPARE(field.input.text(), QString("secret"));
    // Opening again without closing first reuses the same line edit, so the password mode of the
    // previous opening must be reset.
    field.open("plain");
    QCOMPARE(edit->echoMode(), QLineEdit::Normal);
}

void TestTextInput::placedOverTheView()
{
    Field field;
    field.open("abc");
    QWidget *w = field.input.widget();
    // Geometry is relative to the parent, so with the viewport as parent and the view at stage
    // size, stage units and widget pixels agree.
    QCOMPARE(w->parentWidget(), field.f.stage()->view()->viewport());
    QCOMPARE(w->geometry(), QRect(100, 50, 300, 40));
    QCOMPARE(w->font().pixelSize(), 22);
    // The alignment also carries vertical flags, so just the horizontal bits are compared.
    QCOMPARE(field.input.lineEdit()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    // It shows in the stage picture.
    const QImage img = field.f.stage()->renderImage();
    bool dark = false;
    // Scans the left hundred pixels of the field, where left-aligned text sits, and stops at the
    // first dark one.
    for (int x = 100; x < 200 && !dark; ++x)
        for (int y = 50; y < 90 && !dark; ++y)
            dark = qGray(img.pixel(x, y)) < 128;
    QVERIFY(dark);
    // A fixed-size stage in a view twice as large: the field keeps its place on the stage.
    field.f.stage()->view()->resize(1280, 960);
    // 1280 / 640 gives a factor of 2, which applies to position, size and font alike: x 100
    // becomes 200, width 300 becomes 600 and the 22 pixel font 44.
    QCOMPARE(w->geometry(), QRect(200, 100, 600, 80));
    QCOMPARE(w->font().pixelSize(), 44);
}

void TestTextInput::multiLineVariant()
{
    Field field(TextInput::Kind::MultiLine);
    QSignalSpy lost(&field.input, &TextInput::focusLost);
    field.open("hello", 8);
    QTextEdit *edit = field.input.textEdit();
    QVERIFY(edit);
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(edit->textCursor().selectedText(), QString("hello"));
    // Ctrl+End goes to the end of the document and drops the selection. "hello" takes five of the
    // eight places, so only "abc" of the six typed letters fits.
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(edit, "abcdef");
    QCOMPARE(field.input.text(), QString("helloabc"));
    QTest::mouseClick(field.f.stage()->view()->viewport(), Qt::LeftButton, {}, QPoint(10, 400));
    QTRY_COMPARE(lost.size(), 1);
    QCOMPARE(lost.first().first().toString(), QString("helloabc"));
}

void TestTextInput::goneWhileOpen_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("focusLostCount");
    // Only the first case loses focus in the ordinary way and reports it. Deleting the input or
    // the stage must close it silently, hence the count of 0.
    QTest::newRow("the field deleted by its own focus-lost listener") << "listener" << 1;
    QTest::newRow("the field deleted while it has the focus") << "field" << 0;
    QTest::newRow("the stage torn down under the open field") << "stage" << 0;
}

// Whatever goes first, nothing is left behind and nothing runs on what is gone.
void TestTextInput::goneWhileOpen()
{
    QFETCH(QString, what);
    QFETCH(int, focusLostCount);
    auto f = std::make_unique<qxtest::StageFixture>(QSize(640, 480));
    QGraphicsView *view = f->stage()->view();
    view->show();
    view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view));
    // QPointer turns null when its object dies, so both can be tested after any of the three
    // teardowns.
    QPointer<TextInput> input = new TextInput(f->stage());
    QPointer<QWidget> widget = input->widget();
    QStringList sent;
    connect(input, &TextInput::focusLost, this, [&](const QString &text) {
        // The text is copied before the delete below, as the reference may not outlive the sender.
        // That delete runs inside the sender's own signal, so the emitting code must not touch its
        // members once the listener returns.
        sent.append(text);
        if (what == "listener")
            delete input.data();
    });
    TextInputOptions o;
    o.rect = QRectF(100, 50, 300, 40);
    o.text = QStringLiteral("abc");
    input->open(o);
    QTRY_VERIFY(widget->hasFocus());
    if (what == "listener")
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(10, 400));
    else if (what == "field")
        delete input.data();
    else
        f.reset();
    // deleteLater takes effect only when its event is delivered. Flushing those events here lets
    // the widget check hold without running an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(sent.size(), focusLostCount);
    if (focusLostCount)
        QCOMPARE(sent.first(), QString("abc"));
    QVERIFY(!widget);
    // Does nothing when the input is already gone, because the pointer is then null. It frees the
    // input if it outlived the stage.
    delete input.data();
}

void TestTextInput::textChangedAfterEachEdit_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::newRow("line") << false;
    QTest::newRow("multi-line") << true;
}

void TestTextInput::textChangedAfterEachEdit()
{
    QFETCH(bool, multiLine);
    Field field(multiLine ? TextInput::Kind::MultiLine : TextInput::Kind::SingleLine);
    QSignalSpy changed(&field.input, &TextInput::textChanged);
    field.open("old", 5);
    QTRY_VERIFY(field.input.widget()->hasFocus());
    QCOMPARE(changed.size(), 0); // opening is no edit
    // The first key replaces the selected "old" and must count as one edit, not as a removal and
    // an insertion. After "ab" three of the five places are left, so the four committed characters
    // are cut to three before the signal is sent.
    QTest::keyClicks(field.input.widget(), "ab");
    commit(field.input.widget(), QStringLiteral("五六七八"));
    QStringList texts;
    for (const QList<QVariant> &args : std::as_const(changed))
        texts << args.first().toString();
    // Each edit once, the limit applied first.
    QCOMPARE(texts, (QStringList{"a", "ab", "ab五六七"}));
}

void TestTextInput::growsAndSwitchesLines()
{
    Field field(TextInput::Kind::MultiLine);
    TextInputOptions o;
    o.rect = QRectF(100, 50, 80, 40);
    o.fontName = QStringLiteral("黑体");
    o.fontSize = 20;
    o.background = Qt::white;
    // With these two set, the width runs from the opening 80 up to 300 on a single line, and only
    // then does the text wrap.
    o.growRight = true;
    o.wrapWidth = 300;
    o.text = QStringLiteral("请输入答案");
    field.input.open(o);
    QTextEdit *edit = field.input.textEdit();
    QTRY_VERIFY(edit->hasFocus());
    // Eight digits, with alpha in front of red, green and blue: opaque white.
    QVERIFY(edit->styleSheet().contains("#ffffffff"));
    QVERIFY(!field.input.isWrapping());
    QCOMPARE(field.input.rect().height(), 40.0);
    QCOMPARE(field.input.rect().topLeft(), QPointF(100, 50));

    // Typing replaces the selection; the field never gets narrower than it opened, and grows with more.
    QTest::keyClicks(edit, "5");
    QCOMPARE(field.input.rect().width(), 80.0);
    QTest::keyClicks(edit, "123456789012");
    const double grown = field.input.rect().width();
    QVERIFY2(grown > 80 && grown < 300, qPrintable(QString::number(grown)));
    // A widget has whole-pixel geometry while rect() is fractional, hence the tolerance of one
    // pixel.
    QVERIFY(std::abs(edit->geometry().width() - grown) <= 1);
    // One line: Return types nothing.
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(!field.input.text().contains('\n'));

    // Past the wrap width: the field wraps there and grows downwards.
    QTest::keyClicks(edit, " the quick brown fox jumps over the lazy dog");
    QVERIFY(field.input.isWrapping());
    QCOMPARE(field.input.rect().width(), 300.0);
    QVERIFY(field.input.rect().height() > 40);
    QCOMPARE(edit->lineWrapMode(), QTextEdit::WidgetWidth);

    // Shorter again: back to one line.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, "7");
    QVERIFY(!field.input.isWrapping());
    // Shrinking restores the opening rectangle in full, the height gained by wrapping included.
    QCOMPARE(field.input.rect(), QRectF(100, 50, 80, 40));
    QCOMPARE(edit->lineWrapMode(), QTextEdit::NoWrap);
}

// Checks how nested positions and scales turn into overlay pixels. The GPU stage contributes 600 /
// 300 = 2 and the panel 1.5, so the label's scale is 3. Its corner is x (10 + 4 * 1.5) * 2 = 32
// and y (20 + 2 * 1.5) * 2 = 46, and its 40 by 10 rectangle becomes 120 by 30.
void TestTextInput::overlayRectOfAGpuText()
{
    // A GPU stage half as high as the view: one GPU unit is two overlay pixels.
    qxtest::StageFixture f{QSize(800, 600)};
    f.stage()->setGpuStageHeight(300);
    auto *panel = new Sprite;
    panel->setPosition(10, 20);
    panel->setScale(1.5);
    f.gpu()->addChild(panel);
    auto *label = new TextField(40, 10);
    label->setPosition(4, 2);
    panel->addChild(label);
    QCOMPARE(Stage::overlayRectOf(label, QRectF(0, 0, 40, 10)), QRectF(32, 46, 120, 30));
    QCOMPARE(Stage::overlayScaleOf(label), 3.0);
    // On the overlay the object's stage space is the scene.
    auto *onOverlay = new TextField(40, 10);
    onOverlay->setPosition(5, 6);
    f.overlay()->addChild(onOverlay);
    // No GPU factor applies here, so just the object's own position shifts the rectangle.
    QCOMPARE(Stage::overlayRectOf(onOverlay, QRectF(0, 0, 40, 10)), QRectF(5, 6, 40, 10));
    QCOMPARE(Stage::overlayScaleOf(onOverlay), 1.0);
}

void TestTextInput::inputTextEditsInPlace()
{
    Field field;
    auto *text = new InputText(245.5, 40);
    text->setMultiline(true);
    text->setWordWrap(true);
    text->setFontSize(20);
    text->setPosition(50, 60);
    field.f.gpu()->addChild(text);
    int changes = 0;
    text->addEventListener(InputText::Change, [&](Event &) { ++changes; });

    field.f.tap(text);
    QVERIFY(text->isEditing());
    // The native input is found as a QObject child of the display object that opened it.
    auto *input = text->findChild<TextInput *>();
    QVERIFY(input);
    QTextEdit *edit = input->textEdit();
    QVERIFY(edit);
    QTRY_VERIFY(edit->hasFocus());
    // The width of 245.5 comes out as 246 whole pixels. No GPU stage height is set in this test,
    // and positions carry over unchanged.
    QCOMPARE(edit->geometry(), QRect(50, 60, 246, 40));
    // Typed text is the field's text at once; a touch on the open field changes nothing.
    commit(edit, QStringLiteral("1 2"));
    QCOMPARE(text->text(), QStringLiteral("1 2"));
    // A second tap on the same object must not count as a touch elsewhere, which would end the
    // editing.
    field.f.tap(text);
    QVERIFY(text->isEditing());
    QTest::mouseClick(field.f.stage()->view()->viewport(), Qt::LeftButton, {}, QPoint(600, 400));
    QTRY_VERIFY(!text->isEditing());
    QCOMPARE(text->text(), QStringLiteral("1 2"));
    // One Change for the whole session: neither the second tap nor closing adds another.
    QCOMPARE(changes, 1);
    QVERIFY(!edit->isVisible());

    // Locked: a touch opens nothing.
    text->setEditable(false);
    field.f.tap(text);
    QVERIFY(!text->isEditing());
}

// Removes the parent sprite in the middle of an edit. The guarded pointers show that the display
// object and its line edit both die, and the listener count shows that the unfinished text is
// dropped.
void TestTextInput::inputTextGoneWhileEditing()
{
    Field field;
    auto *holder = new Sprite;
    field.f.gpu()->addChild(holder);
    auto *text = new InputText(200, 40);
    text->setMultiline(false);
    holder->addChild(text);
    QPointer<InputText> alive(text);
    int changes = 0;
    text->addEventListener(InputText::Change, [&](Event &) { ++changes; });
    field.f.tap(text);
    auto *input = text->findChild<TextInput *>();
    QVERIFY(input);
    QVERIFY(!input->textEdit()); // a one-line field edits in a line input
    QPointer<QLineEdit> edit = input->lineEdit();
    QVERIFY(edit);
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClicks(edit, "abc");
    // Its container goes while the input is open: the input closes and nothing is written back.
    holder->removeFromParent(true);
    // Hiding has to happen at once, so it is checked before the deferred deletions are flushed.
    // The view then takes the focus, to show that a late focus change does not reach the closed
    // input.
    QVERIFY(!edit->isVisible());
    field.f.stage()->view()->setFocus();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!alive);
    QVERIFY(!edit);
    // Three characters were typed, yet no Change came: it is not sent per key, and the teardown
    // must not send one either.
    QCOMPARE(changes, 0);
}

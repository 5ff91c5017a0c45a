#include "tst_textinput.h"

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

struct Field
{
    explicit Field(TextInput::Kind kind = TextInput::Kind::SingleLine) : input(f.stage(), kind)
    {
        QGraphicsView *view = f.stage()->view();
        view->show();
        view->activateWindow();
        if (!QTest::qWaitForWindowActive(view))
            qWarning("the view did not become active");
    }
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
    connect(&field.input, &TextInput::focusLost, this,
            [&] { openWhileSignalled = field.input.widget()->isVisible(); });
    field.open(text);
    QTRY_VERIFY(field.input.lineEdit()->hasFocus());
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
    QTest::newRow("longer initial text is shown whole") << "abcdefgh" << 5 << false << ""
                                                        << "abcdefgh";
    QTest::newRow("longer initial text takes no more") << "abcdefgh" << 5 << false << "xy"
                                                       << "abcdefgh";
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
    QInputMethodEvent compose(QStringLiteral("ni"), {});
    QCoreApplication::sendEvent(edit, &compose);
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
    QCOMPARE(edit->displayText().size(), 6);
    QCOMPARE(field.input.text(), QString("secret"));
    field.open("plain");
    QCOMPARE(edit->echoMode(), QLineEdit::Normal);
}

void TestTextInput::placedOverTheView()
{
    Field field;
    field.open("abc");
    QWidget *w = field.input.widget();
    QCOMPARE(w->parentWidget(), field.f.stage()->view()->viewport());
    QCOMPARE(w->geometry(), QRect(100, 50, 300, 40));
    QCOMPARE(w->font().pixelSize(), 22);
    QCOMPARE(field.input.lineEdit()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    // It shows in the stage picture.
    const QImage img = field.f.stage()->renderImage();
    bool dark = false;
    for (int x = 100; x < 200 && !dark; ++x)
        for (int y = 50; y < 90 && !dark; ++y)
            dark = qGray(img.pixel(x, y)) < 128;
    QVERIFY(dark);
    // A fixed-size stage in a view twice as large: the field keeps its place on the stage.
    field.f.stage()->view()->resize(1280, 960);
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
    QPointer<TextInput> input = new TextInput(f->stage());
    QPointer<QWidget> widget = input->widget();
    QStringList sent;
    connect(input, &TextInput::focusLost, this, [&](const QString &text) {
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(sent.size(), focusLostCount);
    if (focusLostCount)
        QCOMPARE(sent.first(), QString("abc"));
    QVERIFY(!widget);
    delete input.data();
}

/*
 * Checks that markup becomes styled runs, that these runs show in the rendered picture, and that a
 * field can go back to plain text or shrink its glyphs to its box. Parser cases flatten runs to
 * short strings and compare lists. Drawing cases put a field on a stage fixture, render an image
 * and count pixels near a colour. The remaining cases question a lone field without a stage.
 */
#include "tst_textmarkup.h"

#include "Helpers.h"

#include "engine/display/SmallHtml.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "support/StageFixture.h"

#include <QTest>

using namespace engine::display;

namespace {

// A run as one line: its text and its styles ("b", "u", the colour).
QString described(const HtmlRun &run)
{
    QStringList parts{run.text};
    if (run.bold)
        parts << QStringLiteral("b");
    if (run.underline)
        parts << QStringLiteral("u");
    // A run with no colour of its own holds an invalid QColor and gets no suffix. QColor::name()
    // writes lower-case #rrggbb, so expected rows must be spelled that way, as in "查看/u/#ffffff".
    if (run.color.isValid())
        parts << run.color.name();
    return parts.join(QLatin1Char('/'));
}

// Pixels of the picture close to `color`.
int countNear(const QImage &image, const QColor &color, int tolerance = 40)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += near(pixel(image, x, y), color, tolerance);
    return n;
}

} // namespace

// What the quiz screens' key texts rely on, beside the parser's own tests.
void TestTextMarkup::parsesTheSubset_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("runs");
    QTest::newRow("link styled")
        << "解析：<a href='event:open'><u><font color=\"#ffffff\">查看</font></u></a>"
        << QStringList{"解析：", "查看/u/#ffffff"};
    QTest::newRow("bold then plain") << "<b>对</b>,错" << QStringList{"对/b", ",错"};
    QTest::newRow("unclosed style runs to the end") << "<u>a" << QStringList{"a/u"};
    // Only the colour is dropped here: the text of the tag still arrives as a run, with no colour
    // suffix.
    QTest::newRow("bad colour keeps the colour") << "<font color='red'>a</font>" << QStringList{"a"};
}

void TestTextMarkup::parsesTheSubset()
{
    QFETCH(QString, html);
    QFETCH(QStringList, runs);
    QStringList got;
    for (const HtmlRun &run : SmallHtml::parse(html))
        got << described(run);
    QCOMPARE(got, runs);
}

void TestTextMarkup::escapedTextShowsAsItStands()
{
    // The key mixes angle brackets, an ampersand and a quote, so escaping and parsing have to
    // cancel out for each of them.
    const QString key = QStringLiteral("<|qxanswer|>&=\"");
    QCOMPARE(SmallHtml::plainText(key.toHtmlEscaped()), key);
}

void TestTextMarkup::htmlFieldDrawsItsRunsInTheirColours()
{
    qxtest::StageFixture f({400, 120});
    auto *field = new TextField(400, 120);
    field->setFontName(QStringLiteral("黑体"));
    field->setFontSize(60);
    field->setColor(Qt::black);
    field->setHAlign(Qt::AlignLeft);
    field->setHtmlText(QStringLiteral("对<font color=\"#ff0000\">错</font>"));
    f.gpu()->addChild(field);
    QCOMPARE(field->text(), QStringLiteral("对错"));
    QVERIFY(field->isHtml());
    const QImage image = f.render();
    // The count is of pixels near the pure colour, so blended glyph edges mostly fall out; 200 is
    // a low floor for a glyph at size 60.
    QVERIFY(countNear(image, Qt::red) > 200);
    QVERIFY(countNear(image, Qt::black) > 200);
    // The red glyph lies right of the black one.
    int redLeft = image.width(), blackRight = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (near(pixel(image, x, y), Qt::red, 40))
                redLeft = std::min(redLeft, x);
            if (near(pixel(image, x, y), Qt::black, 40))
                blackRight = std::max(blackRight, x);
        }
    // Both colours were found above, so neither start value survives the scan. The 4 pixels allow
    // the two glyphs a slight overlap.
    QVERIFY(redLeft > blackRight - 4);
}

void TestTextMarkup::plainTextAfterHtmlDropsTheMarkup()
{
    auto field = std::make_unique<TextField>(300, 40);
    field->setHtmlText(QStringLiteral("<u>a</u>"));
    // The same string goes in by the other setter, so only the setter decides whether tags are
    // markup or literal characters.
    field->setText(QStringLiteral("<u>a</u>"));
    QVERIFY(!field->isHtml());
    QCOMPARE(field->text(), QStringLiteral("<u>a</u>"));
    QVERIFY(field->htmlText().isEmpty());
}

void TestTextMarkup::autoScaleShrinksUntilTheTextFits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("shrinks");
    QTest::newRow("fits already") << "章:一" << 400.0 << false;
    QTest::newRow("too wide") << "第一单元 时、分、秒|节:秒的认识和时间的计算" << 200.0 << true;
}

void TestTextMarkup::autoScaleShrinksUntilTheTextFits()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(bool, shrinks);
    auto field = std::make_unique<TextField>(width, 40, text);
    field->setFontName(QStringLiteral("黑体"));
    field->setFontSize(25);
    field->setAutoScale(true);
    QCOMPARE(field->boxWidth(), width);
    // Scaling leaves the requested size at 25 and the box at its width; only shownFontSize()
    // reports the shrunken size.
    QCOMPARE(field->fontSize(), 25.0);
    QCOMPARE(field->shownFontSize() < 25, shrinks);
    QVERIFY(field->textBounds().width() <= width + 0.01);
    QVERIFY(field->textBounds().height() <= 40.01);
    // Off again, the text takes its own size.
    field->setAutoScale(false);
    QCOMPARE(field->shownFontSize(), 25.0);
}

void TestTextMarkup::changedTextIsDrawnAgain()
{
    qxtest::StageFixture f({200, 80});
    auto *field = new TextField(200, 80, QStringLiteral("对"));
    field->setFontName(QStringLiteral("黑体"));
    field->setFontSize(60);
    f.gpu()->addChild(field);
    const int before = countNear(f.render(), Qt::black);
    field->setText(QString());
    // Empty text must clear the old glyph from the picture, and restoring the text must bring back
    // exactly the first pixel count.
    QCOMPARE(countNear(f.render(), Qt::black), 0);
    field->setText(QStringLiteral("对"));
    QCOMPARE(countNear(f.render(), Qt::black), before);
}

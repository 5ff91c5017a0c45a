/*
 * Checks that text gets real glyphs from the bundled font and is drawn, bounded and redrawn
 * correctly. The first test asks Qt's font classes directly; the others put a TextField on a
 * StageFixture, render it and count pixels of a certain darkness or colour. Counting avoids
 * reference pictures, so small differences in smoothing do not matter. Each test builds its own
 * stage, and the font tests rely on the bundled fonts being registered.
 */
#include "tst_font.h"

#include "engine/device/Fonts.h"
#include "engine/display/TextField.h"
#include "support/StageFixture.h"

#include <QFontInfo>
#include <QRawFont>
#include <QTest>

#include <cmath>
#include <limits>

#include "engine/display/Sprite.h"

using namespace engine::display;

void TestFont::familiesResolveToGlyphs_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("text");
    QTest::newRow("黑体") << QStringLiteral("黑体") << QStringLiteral("欢迎来到学习乐园");
    QTest::newRow("simhei") << QStringLiteral("simhei") << QStringLiteral("登录成功");
    QTest::newRow("方正粗圆简体") << QStringLiteral("方正粗圆简体") << QStringLiteral("成语积累");
    // An empty name means that no family is set, which tests the application's default font.
    QTest::newRow("default family") << QString() << QStringLiteral("聊天服务已断开连接！");
}

void TestFont::familiesResolveToGlyphs()
{
    QFETCH(QString, family);
    QFETCH(QString, text);
    QVERIFY(engine::device::Fonts::registerBundled());
    QVERIFY(!engine::device::Fonts::bundledFamily().isEmpty());
    QFont font;
    if (!family.isEmpty())
        font.setFamilies({family});
    font.setPixelSize(24);
    // QFontInfo tells which font is really used, while QFont only repeats the name asked for.
    // Every name must lead to the bundled family.
    QCOMPARE(QFontInfo(font).family(), engine::device::Fonts::bundledFamily());
    const QRawFont raw = QRawFont::fromFont(font);
    QVERIFY(raw.isValid());
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    // One glyph for each UTF-16 unit, which holds because the sample texts have no surrogate pairs
    // or combining marks.
    QCOMPARE(glyphs.size(), text.size());
    // Glyph 0 is the font's sign for a missing character.
    for (quint32 g : glyphs)
        QVERIFY(g != 0);
}

void TestFont::textFieldDrawsGlyphs()
{
    qxtest::StageFixture f({300, 100});
    auto *t = new TextField(300, 100, QStringLiteral("你好"));
    t->setFontName(QStringLiteral("黑体"));
    t->setFontSize(60);
    f.gpu()->addChild(t);
    const QImage img = f.render();
    int dark = 0;
    // The comparison adds 1 for each dark pixel.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            dark += qGray(img.pixel(x, y)) < 100;
    // Two filled glyphs, not two empty boxes of thin lines.
    QVERIFY2(dark > 600, qPrintable(QString::number(dark)));
    // Two full-width characters at 60 pixels take about 120, so a width over 100 means that both
    // were measured.
    QVERIFY(t->textBounds().width() > 100);
}

// The third-tone vowels, which the bundled font maps to empty glyphs, are drawn with marks: as
// much ink as the first tone of the same letter, give or take the mark.
void TestFont::pinyinThirdToneDraws_data()
{
    QTest::addColumn<QString>("third");
    QTest::addColumn<QString>("first");
    QTest::newRow("ǎ") << QStringLiteral("ǎ") << QStringLiteral("ā");
    QTest::newRow("ǐ") << QStringLiteral("ǐ") << QStringLiteral("ī");
    QTest::newRow("ǒ") << QStringLiteral("ǒ") << QStringLiteral("ō");
    QTest::newRow("ǔ") << QStringLiteral("ǔ") << QStringLiteral("ū");
    QTest::newRow("ǚ") << QStringLiteral("ǚ") << QStringLiteral("ǖ");
}

void TestFont::pinyinThirdToneDraws()
{
    QFETCH(QString, third);
    QFETCH(QString, first);
    // Counts the dark pixels of one letter on a stage of its own, so that the two counts cannot
    // mix.
    auto ink = [](const QString &text) {
        qxtest::StageFixture f({120, 120});
        auto *t = new TextField(120, 120, text);
        t->setFontSize(80);
        f.gpu()->addChild(t);
        const QImage img = f.render();
        int dark = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                dark += qGray(img.pixel(x, y)) < 128;
        return dark;
    };
    const int drawn = ink(third), reference = ink(first);
    // An empty glyph would give 0. If the first tone has 1000 dark pixels, the third must have
    // more than 800.
    QVERIFY2(drawn > reference * 0.8, qPrintable(QStringLiteral("%1 against %2").arg(drawn).arg(reference)));
    // ǐ becomes a dotless ı with a combining caron, so that the mark does not meet the dot. Both
    // sides are normalized, so it does not matter whether ǒ is stored as one character or two; the
    // dotless pair has no composed form and stays visible in the comparison.
    QCOMPARE(TextField::drawable(QStringLiteral("dǒu nǐ 你好")).normalized(QString::NormalizationForm_C),
             QStringLiteral("dǒu nı\u030C 你好").normalized(QString::NormalizationForm_C));
}

// Comparisons with NaN are false, so a simple range check written the wrong way round would let it
// pass.
void TestFont::textFieldBoundsHugeSizes_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("width");
    QTest::newRow("font size 1e12") << 1e12 << 300.0;
    QTest::newRow("font size not a number") << std::nan("") << 300.0;
    QTest::newRow("box of 1e300") << 24.0 << 1e300;
    QTest::newRow("box of infinity") << 24.0 << std::numeric_limits<double>::infinity();
}

// Sizes become integers (the font's pixel size, the cached picture): out-of-range ones are bounded
// before that, and the field still draws.
void TestFont::textFieldBoundsHugeSizes()
{
    QFETCH(double, size);
    QFETCH(double, width);
    qxtest::StageFixture f({300, 100});
    auto *t = new TextField(width, 100, QStringLiteral("你好"));
    t->setFontSize(size);
    f.gpu()->addChild(t);
    QVERIFY(t->fontSize() >= 0 && t->fontSize() <= 1000);
    // The pixel size must be at least 1 even where fontSize() may be 0.
    QVERIFY(t->font().pixelSize() >= 1 && t->font().pixelSize() <= 1000);
    QVERIFY(std::isfinite(t->boxWidth()) && t->boxWidth() <= 1e6);
    // The constructor got an ordinary height of 100, so the bound on the height is tested only
    // through setSize().
    t->setSize(width, width);
    QVERIFY(std::isfinite(t->boxHeight()) && t->boxHeight() <= 1e6);
    QVERIFY(!f.render().isNull());
}

// Text drawn once and then changed shows the new text, at any scale of the layer.
void TestFont::changedTextRedraws_data()
{
    QTest::addColumn<double>("scale");
    // At 1.5 the field of 150 by 80 covers 225 by 120, which still fits the stage.
    QTest::newRow("unscaled") << 1.0;
    QTest::newRow("scaled layer") << 1.5;
}
void TestFont::changedTextRedraws()
{
    QFETCH(double, scale);
    qxtest::StageFixture f({300, 150});
    auto *layer = new Sprite;
    layer->setScale(scale);
    f.gpu()->addChild(layer);
    auto *t = new TextField(150, 80, QStringLiteral("一"));
    t->setFontName(QStringLiteral("黑体"));
    t->setFontSize(50);
    layer->addChild(t);
    // This render must come before setText(): only a field that has already been drawn can show an
    // outdated picture.
    const QImage one = f.render();
    t->setText(QStringLiteral("国"));
    const QImage two = f.render();
    QVERIFY(one != two);
    t->setColor(Qt::red);
    const QImage red = f.render();
    int reddish = 0;
    for (int y = 0; y < red.height(); ++y)
        for (int x = 0; x < red.width(); ++x)
            reddish += qRed(red.pixel(x, y)) > 200 && qGreen(red.pixel(x, y)) < 80;
    QVERIFY2(reddish > 200, qPrintable(QString::number(reddish)));
}

#include "tst_font.h"

#include "engine/device/Fonts.h"
#include "engine/display/TextField.h"
#include "support/StageFixture.h"

#include <QFontInfo>
#include <QRawFont>
#include <QTest>

#include "engine/display/Sprite.h"

using namespace engine::display;

void TestFont::familiesResolveToGlyphs_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("text");
    QTest::newRow("黑体") << QStringLiteral("黑体") << QStringLiteral("欢迎来到学习乐园");
    QTest::newRow("simhei") << QStringLiteral("simhei") << QStringLiteral("登录成功");
    QTest::newRow("方正粗圆简体") << QStringLiteral("方正粗圆简体") << QStringLiteral("成语积累");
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
    QCOMPARE(QFontInfo(font).family(), engine::device::Fonts::bundledFamily());
    const QRawFont raw = QRawFont::fromFont(font);
    QVERIFY(raw.isValid());
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    QCOMPARE(glyphs.size(), text.size());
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
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            dark += qGray(img.pixel(x, y)) < 100;
    // Two filled glyphs, not two empty boxes of thin lines.
    QVERIFY2(dark > 600, qPrintable(QString::number(dark)));
    QVERIFY(t->textBounds().width() > 100);
}

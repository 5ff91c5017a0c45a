/*
 * Feeds small html strings to the parser and to a text field and compares what comes out. One
 * table-driven test checks the bare text left when tags go and entities are decoded, another the
 * style of each run, and the last how a field switches between html and plain text and what that
 * does to its size.
 */
#include "tst_smallhtml.h"

#include "engine/display/SmallHtml.h"
#include "engine/display/TextField.h"

#include <QTest>

using namespace engine::display;

void TestSmallHtml::plainText_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("plain");
    QTest::newRow("plain") << "苹果 apple"
                           << "苹果 apple";
    QTest::newRow("bold and italic") << "<b>红</b>色的<I>花</I>"
                                     << "红色的花";
    QTest::newRow("font") << "<font color=\"#FF0000\" size='20'>火</font>车"
                          << "火车";
    QTest::newRow("line breaks") << "第一行<br>第二行<BR/>第三行"
                                 << "第一行\n第二行\n第三行";
    // One break stands between the paragraphs and none after the last.
    QTest::newRow("paragraphs") << "<p>甲</p><p>乙</p>"
                                << "甲\n乙";
    QTest::newRow("source line breaks fold") << "a\nb"
                                             << "a b";
    // Decimal 20320 and hex 597D are 你 and 好. The no-break space must stay U+00A0 and not become a
    // plain space.
    QTest::newRow("entities") << "3 &lt; 5 &amp;&amp; 5 &gt; 3 &#20320;&#x597D;&nbsp;!"
                              << "3 < 5 && 5 > 3 你好\u00a0!";
    // D800 is half of a surrogate pair and no character alone, so the reference stays as written,
    // like an unknown name.
    QTest::newRow("unknown entity stays") << "&nosuch; &#xD800;"
                                          << "&nosuch; &#xD800;";
    // Nothing that names a file or an address shows or loads.
    QTest::newRow("picture dropped") << "<img src=\"file:///etc/passwd\">看<a href='http://x'>图</a>"
                                     << "看图";
    QTest::newRow("stray closing tag") << "a</b>b"
                                       << "ab";
    QTest::newRow("unclosed bracket") << "1 <2 and 3>"
                                      << "1 <2 and 3>";
}

void TestSmallHtml::plainText()
{
    QFETCH(QString, html);
    QFETCH(QString, plain);
    QCOMPARE(SmallHtml::plainText(html), plain);
}

void TestSmallHtml::styles()
{
    const QList<HtmlRun> runs = SmallHtml::parse(
        u"<b>B<i>BI</i></b><u>U</u><font color='#00ff00' size='+4'>G</font><font size='99999'>S</font>"_qs);
    // Checked first because a failed QCOMPARE leaves the test, which keeps the at() calls below
    // within the list.
    QCOMPARE(runs.size(), 5);
    QVERIFY(runs.at(0).bold && !runs.at(0).italic);
    QVERIFY(runs.at(1).bold && runs.at(1).italic);
    QVERIFY(runs.at(2).underline && !runs.at(2).bold);
    QCOMPARE(runs.at(3).color, QColor(0, 255, 0));
    // A signed size is kept as a difference from the surrounding size, apart from the absolute
    // size tested next.
    QCOMPARE(runs.at(3).sizeDelta, 4.0);
    QVERIFY(runs.at(4).size > 0 && runs.at(4).size <= 200); // a giant size is bounded
}

void TestSmallHtml::fieldShowsAndMeasuresHtml()
{
    TextField field(100, 30);
    field.setFontSize(20);
    field.setAutoSize(TextAutoSize::BothDirections);
    field.setText(u"AAAA"_qs);
    const double plainWidth = field.width();
    field.setHtmlText(u"<b>AAAA</b><font size='40'>AAAA</font>"_qs);
    QCOMPARE(field.text(), u"AAAAAAAA"_qs);
    QVERIFY(field.isHtml());
    QVERIFY(field.width() > plainWidth * 2); // the larger run counts
    QVERIFY(field.height() > 30);
    field.setText(u"x"_qs);
    QVERIFY(!field.isHtml());
    QCOMPARE(field.htmlText(), QString());
}

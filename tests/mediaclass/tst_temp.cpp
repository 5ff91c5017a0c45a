/*
 * Checks Temp::getTemplate, which turns a resource description into the address of a template
 * module. Four parts parted by commas (edition, grade, subject, model) are looked up in a table,
 * and an empty result means that no module fits. A value with fewer commas, such as a plain path,
 * comes back with a random id added.
 */
#include "tst_temp.h"

#include "overlay/Temp.h"
#include "tool/SeeArray.h"

#include <QTest>

void TestTemp::table_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("module");
    QTest::newRow("人教版 三年级 朗读") << "人教版,三年级,chinese,课文朗读" << Temp::KWXSYI_MD_URL;
    QTest::newRow("人教版 五年级 朗读") << "人教版,五年级,chinese,课文朗读" << Temp::KWXSER_MD_URL;
    // The grade may carry more text after its name: 六年级下册 still counts as 六年级. The model may not,
    // as the row "trailing text" shows.
    QTest::newRow("grade name with more") << "人教版,六年级下册,chinese,课文欣赏" << Temp::KWXSER_MD_URL;
    QTest::newRow("苏教版 unknown grade") << "苏教版,学前班,chinese,课文欣赏" << Temp::KWXSYI_MD_URL;
    QTest::newRow("山东教育出版社 四年级") << "山东教育出版社,四年级,chinese,课文朗读" << Temp::KWXSYI_MD_URL;
    QTest::newRow("other chinese edition") << "北师大__16版,五年级,chinese,课文朗读" << Temp::KWLDMB_MD_URL;
    QTest::newRow("english 朗读") << "PEP,三年级,english,课文朗读" << Temp::KWLDMB_MD_URL;
    QTest::newRow("math 朗读") << "人教新改版,三年级,math,课文朗读" << QString();
    QTest::newRow("math 分类辅导") << "人教新改版,三年级,math,分类辅导" << Temp::YWFLFD_MD_URL;
    // Edition and grade may be empty here, since the model decides.
    QTest::newRow("思维训练") << ",,math,思维训练" << Temp::SXSWXL_MD_URL;
    QTest::newRow("语法讲解") << "a,b,english,语法讲解" << Temp::YYYFJJ_MD_URL;
    QTest::newRow("单词学习") << "a,b,english,单词学习" << Temp::DCXXYI_MD_URL;
    QTest::newRow("单词游戏") << "a,b,english,单词游戏" << Temp::YYYXSQQ_MD_URL;
    QTest::newRow("学生字") << "a,b,chinese,学生字" << Temp::YWXSZ_MD_URL;
    QTest::newRow("课文分析") << "a,b,chinese,课文分析" << QStringLiteral("swf/temp/CZYWTY.swf");
    QTest::newRow("成语积累") << "a,b,chinese,成语积累" << Temp::YWCYJL_MD_URL;
    QTest::newRow("汉语拼音") << "a,b,chinese,汉语拼音" << Temp::YWHYPY_MD_URL;
    QTest::newRow("trailing text") << "人教版,三年级,chinese,课文朗读和更多" << QString();
    // Three parts give an empty result, while the two parts of "a,b" below are treated as a plain
    // path.
    QTest::newRow("three parts") << "人教版,三年级,chinese" << QString();
    QTest::newRow("unknown model") << "人教版,三年级,chinese,课文动画" << QString();
}

void TestTemp::table()
{
    QFETCH(QString, value);
    QFETCH(QString, module);
    QCOMPARE(Temp::getTemplate(value), module);
}

void TestTemp::plainPathGetsOneOffAddress()
{
    const QString a = Temp::getTemplate("swf/temp/KWLDMB.swf");
    const QString b = Temp::getTemplate("swf/temp/KWLDMB.swf");
    QVERIFY(a.startsWith("swf/temp/KWLDMB.swf?id="));
    bool ok = false;
    // The 4 skips the characters of "?id=", and what is left must read as a number from 0 up to
    // but not including 1.
    const double r = a.mid(a.indexOf("?id=") + 4).toDouble(&ok);
    QVERIFY(ok && r >= 0 && r < 1);
    QVERIFY(a != b);
    QVERIFY(Temp::getTemplate("a,b").startsWith("a,b?id="));
}

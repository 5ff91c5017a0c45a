/*
 * Maps a comma-joined course value to the path of a lesson template. The model, the fourth part,
 * decides nearly alone; only the two text-reading models also look at subject, edition and grade.
 */
#include "overlay/Temp.h"

#include "tool/SeeArray.h"

#include <QLocale>

const QStringList &Temp::grade_s()
{
    static const QStringList grades = {QStringLiteral("一年级"), QStringLiteral("二年级"),
                                       QStringLiteral("三年级"), QStringLiteral("四年级"),
                                       QStringLiteral("五年级"), QStringLiteral("六年级")};
    return grades;
}

QString Temp::getTemplate(const QString &value)
{
    const QStringList parts = value.split(QLatin1Char(','));
    if (parts.size() < 3)
        return value + QStringLiteral("?id=") +
               QString::number(SeeArray::random(), 'f', QLocale::FloatingPointShortest);
    // The model is the fourth part, so three parts cannot name one; parts after the fourth are
    // ignored.
    if (parts.size() == 3)
        return {};
    const QString &edition = parts[0];
    const QString &grade = parts[1];
    const QString &subject = parts[2];
    const QString &model = parts[3];

    if (model == QStringLiteral("分类辅导"))
        return YWFLFD_MD_URL;
    if (model == QStringLiteral("思维训练"))
        return SXSWXL_MD_URL;
    if (model == QStringLiteral("语法讲解"))
        return YYYFJJ_MD_URL;
    if (model == QStringLiteral("课文朗读") || model == QStringLiteral("课文欣赏")) {
        // English is settled before the edition is looked at; for Chinese, an edition outside the
        // list below gets this same template.
        if (subject == QStringLiteral("english"))
            return KWLDMB_MD_URL;
        if (subject != QStringLiteral("chinese"))
            return {};
        static const QStringList editions = {QStringLiteral("人教版"), QStringLiteral("北师大版"),
                                             QStringLiteral("苏教版"), QStringLiteral("山东教育出版社")};
        if (!editions.contains(edition))
            return KWLDMB_MD_URL;
        // A grade outside the six counts as -1, below 4.
        const qsizetype index = grade_s().indexOf(grade.left(3));
        // Only the first three characters of the grade count: "三年级上册" gives index 2 and the first
        // template, "五年级上册" index 4 and the second.
        return index < 4 ? KWXSYI_MD_URL : KWXSER_MD_URL;
    }
    if (model == QStringLiteral("单词学习"))
        return DCXXYI_MD_URL;
    if (model == QStringLiteral("单词游戏"))
        return YYYXSQQ_MD_URL;
    if (model == QStringLiteral("学生字"))
        return YWXSZ_MD_URL;
    if (model == QStringLiteral("成语积累") || model == QStringLiteral("语文常识") ||
        model == QStringLiteral("课文分析") || model == QStringLiteral("知识点讲解"))
        return YWCYJL_MD_URL;
    if (model == QStringLiteral("汉语拼音"))
        return YWHYPY_MD_URL;
    return {};
}

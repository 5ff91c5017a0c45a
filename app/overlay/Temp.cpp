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
    if (parts.size() == 3)
        return {};
    const QString &edition = parts[0];
    const QString &grade = parts[1];
    const QString &subject = parts[2];
    const QString &model = parts[3];

    if (model == QLatin1String("分类辅导"))
        return YWFLFD_MD_URL;
    if (model == QLatin1String("思维训练"))
        return SXSWXL_MD_URL;
    if (model == QLatin1String("语法讲解"))
        return YYYFJJ_MD_URL;
    if (model == QLatin1String("课文朗读") || model == QLatin1String("课文欣赏")) {
        if (subject == QLatin1String("english"))
            return KWLDMB_MD_URL;
        if (subject != QLatin1String("chinese"))
            return {};
        static const QStringList editions = {QStringLiteral("人教版"), QStringLiteral("北师大版"),
                                             QStringLiteral("苏教版"), QStringLiteral("山东教育出版社")};
        if (!editions.contains(edition))
            return KWLDMB_MD_URL;
        // A grade outside the six counts as -1, below 4.
        const qsizetype index = grade_s().indexOf(grade.left(3));
        return index < 4 ? KWXSYI_MD_URL : KWXSER_MD_URL;
    }
    if (model == QLatin1String("单词学习"))
        return DCXXYI_MD_URL;
    if (model == QLatin1String("单词游戏"))
        return YYYXSQQ_MD_URL;
    if (model == QLatin1String("学生字"))
        return YWXSZ_MD_URL;
    if (model == QLatin1String("成语积累") || model == QLatin1String("语文常识") ||
        model == QLatin1String("课文分析") || model == QLatin1String("知识点讲解"))
        return YWCYJL_MD_URL;
    if (model == QLatin1String("汉语拼音"))
        return YWHYPY_MD_URL;
    return {};
}

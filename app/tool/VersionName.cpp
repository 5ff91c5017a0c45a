/*
 * Translates textbook edition names between the short form found in records and the publisher name
 * shown to the pupil, using one table per subject. The replace functions rename the records of a
 * JSON array in place, and the change functions lead a shown name back to its short form. A long
 * name may carry a remark behind REMARK_MARKER; displayName cuts it off on the way out, which is
 * why the way back compares by prefix. Both directions must use the same subject's table.
 */
#include "tool/VersionName.h"

#include <QJsonObject>

namespace {

// Joins name and remark with the marker that displayName cuts at, so the remark stays in the table
// but does not reach a renamed record.
QString withRemark(const char *name, const char *remark)
{
    return QString::fromUtf8(name) + VersionName::REMARK_MARKER + QString::fromUtf8(remark);
}

} // namespace

const QList<VersionName::Row> &VersionName::chXml()
{
    // Built at the first call and kept for the whole run, so the returned reference stays valid.
    static const QList<Row> rows = {
        {"人教版", "人民教育出版社（旧版）"},
        {"苏教版", "江苏教育出版社（旧版）"},
        {"北师大版", "北京师范大学出版社（旧版）"},
        {"北师大__16版", "北京师范大学出版社（2016年版）"},
    };
    return rows;
}

const QList<VersionName::Row> &VersionName::mhXml()
{
    static const QList<Row> rows = {
        {"北京版", "北京出版社（旧版）"},
        {"人教新改版", "人民教育出版社（新版）"},
        {"北师大新改版", "北京师范大学出版社（新版）"},
        {"苏教新改版", "江苏教育出版社（新版）"},
        {"青岛五四新改版", "青岛出版社五四学制（新版）"},
        {"北京新改版", "北京出版社（新版）"},
        {"西师大版", "西南师范大学出版社（旧版）"},
        {"西师大新改版", "西南师范大学出版社（新版）"},
        {"青岛出版社六三新改版", "青岛出版社六三学制（新版）"},
        {"青岛五四版", "青岛出版社五四学制（旧版）"},
        {"冀教新改版", "河北教育出版社（新版）"},
        {"人民教育出版社-景山版", "人民教育出版社（北京景山版）"},
        {"人教版", "人民教育出版社（旧版）"},
        {"苏教版", "江苏教育出版社（旧版）"},
        {"北师大版", "北京师范大学出版社（旧版）"},
        {"浙教版", "浙江教育出版社"},
        {"冀教版", "河北教育出版社（旧版）"},
        {"青岛出版社六三版", "青岛出版社六三学制（旧版）"},
        {"沪教版",
         withRemark("上海教育出版社", "备注：一二年级为少年儿童出版社，三至六年级为上海教育出版社")},
    };
    return rows;
}

// Short names are unique only within a subject: "苏教版" is "译林出版社（一年级起点）" here but "江苏教育出版社（旧版）" in
// the other two tables.
const QList<VersionName::Row> &VersionName::enXml()
{
    static const QList<Row> rows = {
        {"新派英语",
         withRemark("人民教育出版社（新派英语）", "备注：一年学一本书，1至5章在上册，6至9章在下册")},
        {"上海牛津版", "上海教育出版社（全国通用）"},
        {"深港版", "外语教学与研究出版社、广东教育出版社"},
        {"上海教育版-深圳专用", withRemark("上海教育出版社（深圳）", "备注：一二年级使用，与深港版配套")},
        {"精通英语版", "人民教育出版社（精通）（三年级起点）"},
        {"上海教育出版社-牛津上海版", "上海教育出版社（上海）"},
        {"外语教学与研究出版社-英语join in", withRemark("外语教学与研究出版社（join in）（三年级起点）",
                                                        "备注：学生用书2在四上，学生用书3在五上")},
        {"上海外语教育出版社-新世纪版", "上海外语教育出版社（新世纪版）"},
        {"译林出版社-三年级起点", "译林出版社（三年级起点）"},
        {"香港朗文版", "香港朗文版"},
        {"上海教育出版社-牛津沈阳版", "上海教育出版社（沈阳）（三年级起点）"},
        {"人教新版一年级起点", "人民教育出版社（新加坡版）（一年级起点）"},
        {"外语教学与研究出版社-join in改编版", "外语教学与研究出版社（join in改编版）"},
        {"剑桥少儿英语-西安交大版", "西安交通大学出版社(剑桥少儿英语)"},
        {"清华大学出版社一年级起点", "清华大学出版社（一年级起点）"},
        {"湖南+山东教育出版社", "湖南教育出版社、山东教育出版社(三年级起点）"},
        {"苏教版", "译林出版社（一年级起点）"},
        {"北师大版", "北京师范大学出版社（一年级起点）"},
        {"人教新版", "人民教育出版社（新加坡版）（三年起点）（旧版）"},
        {"北京版", "北京出版社（旧版）"},
        {"北京版新改版", "北京出版社（一年级起点）（新版）"},
        {"冀教版一年级起点", "河北教育出版社（一年级起点）（旧版）"},
        {"冀教版一年级起点新改版", "河北教育出版社（一年级起点）（新版）"},
        {"冀教版三年级起点", "河北教育出版社（三年级起点）（旧版）"},
        {"冀教版三年级起点新改版", "河北教育出版社（三年级起点）（新版）"},
        {"外研版一年级起点", "外语教学与研究出版社（一年级起点）（旧版）"},
        {"外研版一年级起点新改版", "外语教学与研究出版社（一年级起点）（新版）"},
        {"外研版三年级起点", "外语教学与研究出版社（三年级起点）（旧版）"},
        {"外研版三年级起点新改版", "外语教学与研究出版社（三年级起点）（新版）"},
        {"广州版三年级起点", withRemark("教育科学出版社（广州）（三年级起点）（旧版）",
                                        "备注：一二年级为广州出版社，三到六年级为教育科学出版社")},
        {"广州版三年级起点新改版", withRemark("教育科学出版社（广州）（三年级起点）（新版）",
                                              "备注：一二年级为广州出版社，三到六年级为教育科学出版社")},
        {"教育科学出版社EEC-黑龙江", "教育科学出版社（EEC）（黑龙江）（旧版）"},
        {"教育科学出版社EEC新改版-黑龙江", "教育科学出版社（EEC）（黑龙江）（三年级起点）（新版）"},
        {"人教版", "人民教育出版社（新起点）（一年级起点）（旧版）"},
        {"人教新起点新改版", "人民教育出版社（新起点）（一年级起点）（新版）"},
        {"广东人民出版社", "广东人民出版社（三年级起点）（旧版）"},
        {"广东人民出版社新改版", "广东人民出版社（三年级起点）（新版）"},
        {"人教PEP", "人民教育出版社（PEP）（三年级起点）（旧版）"},
        {"人教PEP新改版", "人民教育出版社（PEP）（三年级起点）（新版）"},
        {"湘少版", "湖南少年儿童出版社（三年级起点）（旧版）"},
        {"湘少版新改版", "湖南少年儿童出版社（三年级起点）（新版）"},
        {"科普版", "科学普及出版社（三年级起点）（旧版）"},
        {"科普版新改版", "科学普及出版社（三年级起点）（新版）"},
        {"北师大版三年级起点", "北京师范大学出版社（三年级起点）（旧版）"},
        {"北师大版三年级起点新改版", "北京师范大学出版社（三年级起点）（新版）"},
        {"福建教育出版社", "福建教育出版社（旧版）"},
        {"福建教育出版社新改版", "福建教育出版社（三年级起点）（新版）"},
    };
    return rows;
}

// Gives the part before the first marker, or the whole name when there is none: the long name of
// "沪教版" becomes "上海教育出版社".
QString VersionName::displayName(const QString &newName)
{
    const qsizetype at = newName.indexOf(REMARK_MARKER);
    return at < 0 ? newName : newName.left(at);
}

// Changes the caller's array and returns that same array. Records whose name is not in the table
// keep it.
QJsonArray &VersionName::replaceName(const QList<Row> &table, QJsonArray &arr)
{
    const QString key = QStringLiteral("name");
    // A renamed record is still compared with the rows that follow, so a shown name must not equal
    // the old name of a later row, or it would be renamed twice.
    for (const Row &row : table) {
        for (qsizetype i = 0; i < arr.size(); ++i) {
            QJsonObject record = arr.at(i).toObject();
            // Entries that are not objects, or whose name is not a string, are left as they are.
            if (!arr.at(i).isObject() || record.value(key).toString() != row.oldName ||
                !record.value(key).isString())
                continue;
            record.insert(key, displayName(row.newName));
            // The record is a copy, so the new name reaches the array only by writing it back.
            arr.replace(i, record);
        }
    }
    return arr;
}

// Finds the first row whose long name begins with the value; a value that fits no row comes back
// unchanged. Row order matters when one value begins several long names: in the English table
// "上海教育出版社" alone gives "上海牛津版", while "上海教育出版社（深圳）" gives "上海教育版-深圳专用".
QString VersionName::changeOldName(const QList<Row> &table, const QString &value)
{
    for (const Row &row : table) {
        if (row.newName.startsWith(value))
            return row.oldName;
    }
    return value;
}

QJsonArray &VersionName::replaceChName(QJsonArray &arr)
{
    return replaceName(chXml(), arr);
}

QJsonArray &VersionName::replaceMhName(QJsonArray &arr)
{
    return replaceName(mhXml(), arr);
}

QJsonArray &VersionName::replaceEnName(QJsonArray &arr)
{
    return replaceName(enXml(), arr);
}

QString VersionName::changeChOldName(const QString &value)
{
    return changeOldName(chXml(), value);
}

QString VersionName::changeMhOldName(const QString &value)
{
    return changeOldName(mhXml(), value);
}

// Undoes replaceEnName for one name: "译林出版社（一年级起点）" gives "苏教版" again.
QString VersionName::changeEnOldName(const QString &value)
{
    return changeOldName(enXml(), value);
}

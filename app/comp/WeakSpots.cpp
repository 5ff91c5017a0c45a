/*
 * Folds a flat list of answer counts into one entry per knowledge name and grades each: label()
 * chooses its wording from the rounded result of percent().
 */
#include "comp/WeakSpots.h"

#include "tool/JsonText.h"

#include <QHash>
#include <QJsonObject>

int WeakSpot::percent() const
{
    if (total <= 0)
        return 0;
    // In whole numbers, so that 179 of 200 is exactly 89.5 and goes up.
    const qint64 twice = 200LL * qint64(right) + qint64(total);
    // Adding the total before dividing by twice the total rounds halves up: 179 of 200 gives 36000
    // / 400 = 90, 178 of 200 gives 35800 / 400, cut to 89.
    return int(twice / (2LL * qint64(total)));
}

QString WeakSpot::label() const
{
    if (total <= FEW_ANSWERS)
        return QStringLiteral("数据不足");
    const int p = percent();
    if (p >= 90)
        return QStringLiteral("已掌握");
    if (p >= 80)
        return QStringLiteral("薄弱点");
    if (p >= 60)
        return QStringLiteral("需辅导");
    return QStringLiteral("需重点辅导");
}

QList<WeakSpot> WeakSpot::group(const QJsonArray &list)
{
    QList<WeakSpot> spots;
    // Name to index in spots; an index stays valid when appending moves the entries.
    QHash<QString, qsizetype> at;
    for (const QJsonValue &v : list) {
        const QJsonObject entry = v.toObject();
        const QString name = JsonText::of(entry.value(QStringLiteral("knowledgeName")));
        const int count = JsonText::of(entry.value(QStringLiteral("Count"))).toInt();
        if (!at.contains(name)) {
            at.insert(name, spots.size());
            spots.append(WeakSpot{name, 0, 0});
        }
        WeakSpot &spot = spots[at.value(name)];
        spot.total += count;
        if (JsonText::of(entry.value(QStringLiteral("isRight"))) == QLatin1String("True"))
            spot.right = count;
    }
    return spots;
}

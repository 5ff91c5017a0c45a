#pragma once

#include <QJsonArray>
#include <QList>
#include <QString>

// One knowledge point of the weak-spot table: how many answers it has and how many were right.
struct WeakSpot
{
    QString name;
    int total = 0; // the sum of the point's Counts
    int right = 0; // the Count of its last entry marked right, 0 without one

    // right / total × 100, rounded to the nearest whole number with halves going up; 0 for no answers.
    int percent() const;
    // "数据不足" for 10 answers or fewer; then by the percentage: "已掌握" from 90, "薄弱点" from 80,
    // "需辅导" from 60, "需重点辅导" below.
    QString label() const;

    // The entries of a "Weak" answer grouped by knowledgeName, the points in the order they first
    // appear.
    static QList<WeakSpot> group(const QJsonArray &list);

    static constexpr int FEW_ANSWERS = 10;
};

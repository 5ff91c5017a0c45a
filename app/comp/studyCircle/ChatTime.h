#pragma once

#include <QDateTime>
#include <QString>

// The time shown with a message the pupil has just sent: year/month/day hour:minute:second, all
// without leading zeros ("2024/5/6 7:08:09" is written "2024/5/6 7:8:9").
struct ChatTime
{
    static QString echo(const QDateTime &when);
};

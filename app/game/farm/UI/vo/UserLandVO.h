#pragma once

#include <QJsonObject>
#include <QString>

// One plot as the farm server sends it (a record of "LandLists").
class UserLandVO
{
public:
    // Copies each key into its field: numbers take the integer part of a number or of a text
    // that holds one (a missing key gives 0) and wrap at 32 bits; texts take the value's text
    // form (a missing key gives no text).
    void setVO(const QJsonObject &record);

    QString state; // "0" empty, "1" growing or ripe, "2" withered
    quint32 grassNum = 0;
    quint32 insectNum = 0;
    QString seedID;
    QString startTime;
    qint32 fruitNum = 0;
    QString UserID;
    QString isDrought; // "True" when the plot needs water
    qint32 health = 0;
    qint32 landNum = 0;
    quint32 ripeTime = 0; // whole hours
    qint32 restTime = 0;  // minutes left; 0 when ripe
    qint32 remova = 1;    // 1: visitors may pick the ripe crop
};

// Conversions of server values as the farm's records read them.
struct FarmValue
{
    // The integer part, wrapped to 32 bits (as an unsigned value); 0 for what holds no number.
    static quint32 bits32(const QJsonValue &v);
    static qint32 int32(const QJsonValue &v) { return qint32(bits32(v)); }
    static quint32 uint32(const QJsonValue &v) { return bits32(v); }
    // The text form of a text, number or truth value; empty for anything else.
    static QString text(const QJsonValue &v);
};

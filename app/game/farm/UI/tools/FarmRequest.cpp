/*
 * Builds the JSON records for plots, sowing, decorations and the user's record. Each builder is a
 * pure function that returns a new object and sends nothing itself. The plot operations that can
 * be done on a friend's farm pass through `onFarm`, which adds the farm's owner when it isn't the
 * user. Key spelling and value types differ between operations and are part of the protocol, so
 * they can't be unified here.
 */
#include "game/farm/UI/tools/FarmRequest.h"

#include <QJsonArray>

namespace {

QJsonObject onFarm(QJsonObject record, const QString &own, const QString &owner)
{
    // For own "7" and owner "9" the record keeps `userID` "7" and gains `Friend` "9"; for owner
    // "7" it has no `Friend` key. On the user's own farm callers must therefore pass the same id
    // twice, as an empty owner would count as a friend.
    if (owner != own)
        record.insert(QStringLiteral("Friend"), owner);
    return record;
}

} // namespace

QJsonObject FarmRequest::landList(const QString &own, const QString &owner)
{
    return onFarm({{QStringLiteral("Fun"), QStringLiteral("List")}, {QStringLiteral("userID"), own}}, own,
                  owner);
}

QJsonObject FarmRequest::landTend(const QString &own, int landNum, Need need, const QString &owner)
{
    QJsonObject r{{QStringLiteral("Fun"), QStringLiteral("Del")},
                  {QStringLiteral("userID"), own},
                  {QStringLiteral("landNum"), QString::number(landNum)}};
    // One call tends to one need: the record names just the key of that need, and the server tells
    // the cases apart by it, since `Fun` is "Del" for all three.
    switch (need) {
    case Need::Weeds:
        r.insert(QStringLiteral("grassNum"), QStringLiteral("1"));
        break;
    case Need::Insects:
        r.insert(QStringLiteral("insectNum"), QStringLiteral("1"));
        break;
    case Need::Water:
        r.insert(QStringLiteral("isDrought"), QStringLiteral("True"));
        break;
    }
    return onFarm(r, own, owner);
}

QJsonObject FarmRequest::landHarvest(const QString &own, int landNum, const QString &owner)
{
    return onFarm({{QStringLiteral("Fun"), QStringLiteral("Har")},
                   {QStringLiteral("userID"), own},
                   {QStringLiteral("landNum"), QString::number(landNum)}},
                  own, owner);
}

// Takes no owner, so clearing always names the user's own farm; the same holds for buying a plot.
QJsonObject FarmRequest::landClear(const QString &own, int landNum)
{
    return {{QStringLiteral("Fun"), QStringLiteral("Era")},
            {QStringLiteral("userID"), own},
            {QStringLiteral("landNum"), QString::number(landNum)}};
}

QJsonObject FarmRequest::landBuy(const QString &own, int landNum)
{
    return {{QStringLiteral("Fun"), QStringLiteral("Buy")},
            {QStringLiteral("userID"), own},
            {QStringLiteral("LandNum"), QString::number(landNum)}};
}

QJsonObject FarmRequest::sow(const QString &own, int landNum, const QString &seedID)
{
    // The seed goes inside an array under `data`, even though there is just one plot and one seed.
    return {{QStringLiteral("UserID"), own},
            {QStringLiteral("data"), QJsonArray{QJsonObject{{QStringLiteral("landNum"), landNum},
                                                            {QStringLiteral("seedID"), seedID}}}}};
}

QJsonObject FarmRequest::decorations(const QString &owner)
{
    return {{QStringLiteral("Fun"), QStringLiteral("DecList")}, {QStringLiteral("UserID"), owner}};
}

QJsonObject FarmRequest::userRecord(const QString &cardNo)
{
    return {{QStringLiteral("Fun"), QStringLiteral("sel")}, {QStringLiteral("CardNo"), cardNo}};
}

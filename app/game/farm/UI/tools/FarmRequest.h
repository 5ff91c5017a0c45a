#pragma once

#include <QJsonObject>
#include <QString>

// The records the farm scene and plots send, keys spelled as the farm server reads them:
// `userID` on the plot page, `UserID` on the sowing and shop pages, `LandNum` for a purchase.
// Plot page values are texts; the sowing's plot number is a number.
struct FarmRequest
{
    enum class Need
    {
        Weeds,
        Insects,
        Water
    };

    // Fram/LandInfo.aspx. `owner` is the farm on show; `Friend` goes only on a friend's farm.
    static QJsonObject landList(const QString &own, const QString &owner);
    static QJsonObject landTend(const QString &own, int landNum, Need need, const QString &owner);
    static QJsonObject landHarvest(const QString &own, int landNum, const QString &owner);
    static QJsonObject landClear(const QString &own, int landNum);
    static QJsonObject landBuy(const QString &own, int landNum);
    // Fram/pick.aspx: one plot, one seed.
    static QJsonObject sow(const QString &own, int landNum, const QString &seedID);
    // Fram/ShopInfo.aspx: the decorations of the farm on show.
    static QJsonObject decorations(const QString &owner);
    // Userinfo.aspx: the pupil's record.
    static QJsonObject userRecord(const QString &cardNo);
};

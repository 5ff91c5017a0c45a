#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <memory>

// A seed the pupil owns (an entry of the "Sel" answer's "SeedList"). The seed bag hands it to
// the plots, which lower its count when they sow it: both hold the same record.
class UserSeedVO
{
public:
    static std::shared_ptr<UserSeedVO> fromEntry(const QJsonObject &entry);
    void changeNum(int num) { totalNum = num; }

    QString seedID;
    QString seedName;
    int totalNum = 0;
};

using UserSeedVOPtr = std::shared_ptr<UserSeedVO>;
Q_DECLARE_METATYPE(UserSeedVOPtr)

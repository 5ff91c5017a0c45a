#pragma once

#include <QString>

#include <optional>

// The farm's fixed tables from seed and decoration ids to names, clips, pictures and frames.
// Ids are texts; any other text has no entry.
struct TurnID
{
    static std::optional<QString> turnToName(const QString &seedID);
    static std::optional<QString> turnToPlantUI(const QString &seedID);
    static std::optional<QString> turnToSeedListICO(const QString &seedID);
    // The building's frame for a decoration in use; 0 for any other id.
    static int turnToDecorateFrame(const QString &ID);
};

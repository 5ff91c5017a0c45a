/*
 * Looks up fixed data for seed and decoration ids. The three seed methods share one table through
 * `seed` and return `nullopt` for an unknown id, so the caller decides what to show then.
 * Decorations have their own table, where an unknown id falls back to frame 0. Both tables are
 * built on first use and never change afterwards.
 */
#include "game/farm/UI/tools/TurnID.h"

#include <QHash>

namespace {

// The rows below fill these fields by position, and all three are texts, so a swapped pair would
// still compile. Keep the order name, clip, picture.
struct Seed
{
    QString name;
    QString plantUI;
    QString seedListICO;
};

const QHash<QString, Seed> &seeds()
{
    // Being local to the function, the table is built at the first call and doesn't depend on the
    // order in which other static objects start up.
    static const QHash<QString, Seed> table = {
        {QStringLiteral("1"),
         {QStringLiteral("方块萝卜"), QStringLiteral("mc_radish"), QStringLiteral("img_radishICO")}},
        {QStringLiteral("2"),
         {QStringLiteral("玛瑙果"), QStringLiteral("mc_manaoguo"), QStringLiteral("img_agateICO")}},
        {QStringLiteral("3"),
         {QStringLiteral("甜心果"), QStringLiteral("mc_heart"), QStringLiteral("img_heartICO")}},
        {QStringLiteral("4"),
         {QStringLiteral("灯笼果"), QStringLiteral("mc_lantern"), QStringLiteral("img_lanternICO")}},
        {QStringLiteral("5"),
         {QStringLiteral("星点荔枝"), QStringLiteral("mc_lizi"), QStringLiteral("img_litchiICO")}},
        {QStringLiteral("6"),
         {QStringLiteral("凤尾草"), QStringLiteral("mc_fengweicao"), QStringLiteral("img_fengweicaoICO")}},
        {QStringLiteral("7"),
         {QStringLiteral("霸王花"), QStringLiteral("mc_bawanghua"), QStringLiteral("img_bawanghuaICO")}},
        {QStringLiteral("8"),
         {QStringLiteral("美人茄子"), QStringLiteral("mc_eggplant"), QStringLiteral("img_eggplantICO")}},
        {QStringLiteral("9"),
         {QStringLiteral("珍珠果"), QStringLiteral("mc_pearl"), QStringLiteral("img_pearlICO")}},
        {QStringLiteral("10"),
         {QStringLiteral("巧克力果"), QStringLiteral("mc_chocolates"), QStringLiteral("img_chocolatesICO")}},
    };
    return table;
}

// Returns a pointer into the table, or null for an unknown id. The pointer stays valid because the
// table is constant. Ids must match exactly: "1" is found, "01" and " 1" are not.
const Seed *seed(const QString &id)
{
    const auto it = seeds().constFind(id);
    return it == seeds().constEnd() ? nullptr : &it.value();
}

} // namespace

std::optional<QString> TurnID::turnToName(const QString &seedID)
{
    if (const Seed *s = seed(seedID))
        return s->name;
    return std::nullopt;
}

std::optional<QString> TurnID::turnToPlantUI(const QString &seedID)
{
    if (const Seed *s = seed(seedID))
        return s->plantUI;
    return std::nullopt;
}

std::optional<QString> TurnID::turnToSeedListICO(const QString &seedID)
{
    if (const Seed *s = seed(seedID))
        return s->seedListICO;
    return std::nullopt;
}

int TurnID::turnToDecorateFrame(const QString &ID)
{
    // Several decorations share a frame: ids "2" and "3" both give 2, the other listed ids give 1.
    // The frame therefore can't be turned back into an id.
    static const QHash<QString, int> frames = {
        {QStringLiteral("1"), 1}, {QStringLiteral("2"), 2}, {QStringLiteral("3"), 2},
        {QStringLiteral("4"), 1}, {QStringLiteral("5"), 1}, {QStringLiteral("6"), 1},
        {QStringLiteral("7"), 1},
    };
    return frames.value(ID, 0);
}

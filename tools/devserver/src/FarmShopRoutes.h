#pragma once

#include "Answer.h"
#include "Request.h"

#include <QJsonObject>
#include <QMap>

#include <optional>

namespace devserver {

class FarmLandRoutes;
struct Account;

// The farm server's shop pages: Fram/ShopInfo.aspx ("Seed", "Dec", "Add", "Sel", "List"),
// Fram/Sell.aspx ("Seed", "Sell") and Fram/Decorate.aspx ("Up"). Money and goods are the server's:
// each purchase, sale or decoration change is checked against the pupil's stored gold, level and
// goods and applied with them in one write, or refused with the code the app reads and nothing
// changed. Prices come from the server's own table (a price the app sends is not read).
class FarmShopRoutes
{
public:
    explicit FarmShopRoutes(FarmLandRoutes &land);

    // The answer, or nothing when the request is for another page or operation.
    std::optional<Answer> handle(const Request &request);

    // Gold paid for one seed or one fruit of a seed sold back.
    int seedSalePrice(const QString &seedID) const;
    int fruitSalePrice(const QString &seedID) const;

    // Refusals with their codes: the app shows the first two itself ("购买种子失败", "出售失败");
    // a decoration purchase shows "购买失败！" for any code but "10?".
    static inline const QString SEEDS_REFUSED = QStringLiteral("802");
    static inline const QString SALE_REFUSED = QStringLiteral("902");
    static inline const QString DECORATION_BOUGHT = QStringLiteral("10?");
    static inline const QString GOLD_SHORT = QStringLiteral("222");
    static inline const QString OWNED_ALREADY = QStringLiteral("224");

private:
    struct Seed
    {
        QJsonObject entry; // as the store lists it
        QString name;
        int price = 0;
        int fruitPrice = 0;
        int level = 0;
    };
    struct Decoration
    {
        QJsonObject entry;
        QString type;
        int price = 0;
        int exp = 0;
    };

    Answer shopInfo(const QJsonObject &record);
    Answer sell(const QJsonObject &record);
    Answer decorate(const QJsonObject &record);

    Answer storeList(const Account &pupil);
    Answer buyDecoration(const Account &pupil, const QJsonObject &record);
    Answer buySeeds(const Account &pupil, const QJsonObject &record);
    Answer ownSeeds(const Account &pupil);
    Answer warehouse(const Account &pupil);

    FarmLandRoutes &m_land;
    QMap<QString, Seed> m_seeds;             // by id
    QMap<QString, Decoration> m_decorations; // by id
    QStringList m_seedOrder, m_decorationOrder;
};

} // namespace devserver

#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

struct FruitVO;

// The records of the farm server's shop pages, one builder per operation, keys spelled as each
// operation reads them (`userID`, `UserID` or `UserId`). Ids from the typed records go out as
// texts, counts and prices as numbers; values taken from a decoration entry go out as the server
// sent them.
struct ShopRequest
{
    // Fram/ShopInfo.aspx (request type farmInfo).
    static QJsonObject seedShop(const QString &own);                                    // "Seed"
    static QJsonObject buyDecoration(const QString &own, const QJsonValue &decorateId); // "Dec"
    static QJsonObject buySeeds(int count, const QString &own, const QString &seedId);  // "Add"
    static QJsonObject ownSeeds(const QString &own);                                    // "Sel"
    static QJsonObject warehouse(const QString &own);                                   // "List"

    // Fram/Sell.aspx (request type farmSell): "Seed" for a seed stack, "Sell" for a fruit stack.
    static QJsonObject sell(const QString &own, const FruitVO &stack, int count);

    // Fram/Decorate.aspx (request type farmDecoreta) "Up" for an owned decoration entry (`type`
    // and `ID` as the warehouse keeps them): one in use ("Status" "1") is taken down and the
    // record has no `Id` key at all; any other is put up.
    static QJsonObject decorate(const QString &own, const QJsonObject &decoration);

    // A list of an answer (`SeedList`, `FruitList`, `DecorateSList`); empty when it is missing or
    // not a list.
    static QJsonArray listOf(const QJsonObject &answer, const QString &key);
    // A decoration entry's `Status` or `purchase` as its text ("1", "true").
    static bool inUse(const QJsonObject &decoration);
};

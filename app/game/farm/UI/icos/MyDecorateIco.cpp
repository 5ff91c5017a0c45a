/*
 * Shows one owned decoration and words its button by whether it is in use. setVo() first rebuilds
 * the entry under the key names kept in data and then fills the skin from data, not from the
 * entry. inUse() passes the same data to ShopRequest, so its answer follows the last setVo().
 */
#include "game/farm/UI/icos/MyDecorateIco.h"

#include "game/farm/UI/tools/FarmPopup.h"
#include "game/farm/UI/tools/ShopRequest.h"
#include "game/farm/UI/vo/UserLandVO.h"

#include "engine/display/Button.h"
#include "engine/display/TextField.h"

MyDecorateIco::MyDecorateIco(QObject *parent) : FarmItem(QStringLiteral("spr_decorateItem"), parent)
{
    setName(QStringLiteral("myDecorateItem"));
}

bool MyDecorateIco::inUse() const
{
    return ShopRequest::inUse(data);
}

void MyDecorateIco::setVo(const QJsonObject &entry)
{
    // Two keys change on the way: `Id` becomes "ID" and `decoType` becomes "type". Code that reads
    // data must use the new names.
    data = {{QStringLiteral("ID"), entry.value(QStringLiteral("Id"))},
            {QStringLiteral("DecorateName"), entry.value(QStringLiteral("DecorateName"))},
            {QStringLiteral("price"), entry.value(QStringLiteral("price"))},
            {QStringLiteral("decorExp"), entry.value(QStringLiteral("decorExp"))},
            {QStringLiteral("type"), entry.value(QStringLiteral("decoType"))},
            {QStringLiteral("Status"), entry.value(QStringLiteral("Status"))}};
    if (auto *t = text(QStringLiteral("itemPrice")))
        t->setText(FarmValue::text(data.value(QStringLiteral("price"))));
    // The count is a fixed text of one piece; no number is read from the entry.
    if (auto *t = text(QStringLiteral("itemNum")))
        t->setText(QStringLiteral("1个"));
    if (auto *t = text(QStringLiteral("itemName")))
        t->setText(FarmValue::text(data.value(QStringLiteral("DecorateName"))));
    // The picture frame is the id less one, so ID 1 shows frame 0.
    FarmPopup::showFrame(clip(QStringLiteral("mc")), FarmValue::int32(data.value(QStringLiteral("ID"))) - 1);
    // The mark is hidden only when the status text is exactly "0".
    if (auto *mark = part(QStringLiteral("usedPic")))
        mark->setVisible(FarmValue::text(data.value(QStringLiteral("Status"))) != QLatin1String("0"));
    // The button says what a tap does: a decoration in use comes down.
    if (auto *button = qobject_cast<engine::display::Button *>(useBtn()))
        if (auto *label = button->contents()->child<engine::display::TextField>(QStringLiteral("label")))
            label->setText(inUse() ? QStringLiteral("收起") : QStringLiteral("使用"));
}

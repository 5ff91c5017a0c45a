/*
 * Builds item skins from the UI pack and finds named children in them, filling each gap with an
 * empty object. Items call build first and then look up their children in the skin it returned.
 */
#include "display/topic/ItemSkin.h"

#include "Global.h"

#include "engine/assets/AssetBuilder.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTopic, "qx.topic")

namespace topic {

using namespace engine::display;

Sprite *ItemSkin::build(const QString &symbol)
{
    Sprite *skin = nullptr;
    if (Global::UI_SWF && Global::UI_SWF->hasSymbol(symbol))
        skin = Global::UI_SWF->createSprite(symbol);
    // Covers three cases at once: no pack, no such symbol, and a createSprite that returned null.
    if (!skin) {
        qCWarning(lcTopic) << "the UI pack has no" << symbol << "; the item is drawn without its skin";
        skin = new Sprite;
    }
    skin->setName(symbol);
    return skin;
}

TextField *ItemSkin::text(Sprite *skin, const QString &name)
{
    if (auto *field = skin->child<TextField>(name))
        return field;
    auto *field = new TextField(100, 30);
    // The name is kept so that the next lookup finds this field and adds no second one.
    field->setName(name);
    skin->addChild(field);
    return field;
}

DisplayObject *ItemSkin::part(Sprite *skin, const QString &name)
{
    if (DisplayObject *object = skin->getChildByName(name))
        return object;
    auto *placeholder = new Sprite;
    placeholder->setName(name);
    skin->addChild(placeholder);
    return placeholder;
}

} // namespace topic

#pragma once

#include "engine/display/Texture.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace engine::display {
class Button;
class DisplayObject;
class Image;
class MovieClip;
class Quad;
class Scale9Image;
class Sprite;
class TextField;
} // namespace engine::display

namespace engine::assets {

class AssetManager;

// Makes display objects by symbol name from a pack's layout data, with the textures that the
// pack's manager holds. Clips play at their rate (30 fps unless the layout sets one) on the
// engine's main juggler.
//
// Every object made is new and belongs to the caller. An unknown name, or a symbol of another
// kind than asked for, gives null and a debug line. dispose() releases the pack's textures: the
// objects made from it draw nothing afterwards.
class AssetBuilder : public QObject
{
    Q_OBJECT
public:
    // `data` is the pack's data file as the manager gives it (AssetManager::data(pack)).
    AssetBuilder(const QJsonObject &data, AssetManager *manager, QObject *parent = nullptr);
    ~AssetBuilder() override;

    QString packName() const { return m_pack; }
    bool hasSymbol(const QString &name) const { return m_symbols.contains(name); }
    QStringList symbolNames() const { return m_symbols.keys(); }

    // Any kind of symbol.
    display::DisplayObject *create(const QString &name);
    display::Sprite *createSprite(const QString &name);
    // An image symbol, or a texture of the pack by its name.
    display::Image *createImage(const QString &name);
    display::Scale9Image *createScale9Image(const QString &name);
    display::MovieClip *createMovieClip(const QString &name);
    display::Button *createButton(const QString &name);
    display::TextField *createTextField(const QString &name);
    display::Quad *createQuad(const QString &name);

    // A texture of the pack, or null.
    display::TexturePtr texture(const QString &name) const;

    // Whether `object` is a plain sprite that a builder made from a "sprite" definition (not a
    // clip, a button or a container made by code).
    static bool isBuiltSprite(const display::DisplayObject *object);
    // Whether `touched` is art (an image, text, quad: no container, so no clip or button) that
    // lies directly in such a sprite: the art of a skin itself.
    static bool liesInBuiltSprite(const display::DisplayObject *touched);

    // Releases the pack's textures and forgets its layout.
    void dispose();
    bool isDisposed() const { return m_disposed; }

private:
    template <typename T> T *createAs(const QString &name, const char *kind);
    display::DisplayObject *buildSymbol(const QString &name);
    display::DisplayObject *buildDef(const QJsonObject &def, const QString &where);
    display::DisplayObject *buildChild(const QJsonObject &child, const QString &where);
    display::TextField *buildText(const QJsonObject &def);
    display::TexturePtr textureFor(const QString &name, const QString &where) const;
    display::TexturePtr stateTexture(const QJsonObject &ref, const QString &where);
    void addChildren(display::Sprite *parent, const QJsonValue &children, const QString &where);

    QString m_pack;
    QJsonObject m_symbols;
    QPointer<AssetManager> m_manager;
    QStringList m_building; // symbols being built, outermost first: a cycle stops here
    QList<display::TexturePtr> m_ownTextures;
    bool m_disposed = false;
};

} // namespace engine::assets

/*
 * Turns a pack's JSON layout into display objects. A name is looked up among the pack's symbols
 * first and as a bare texture second. Symbols are built recursively, since a sprite, clip or
 * button may place other symbols or inline definitions as children. Textures come from the
 * manager, except those drawn here for button states, which the builder keeps itself. A missing
 * texture, unknown child or unknown type is logged, and the rest of the symbol is still built.
 * After dispose() the layout is gone, and requests for objects or textures give null.
 */
#include "engine/assets/AssetBuilder.h"

#include "engine/assets/AssetManager.h"
#include "engine/base/Log.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Renderer.h"
#include "engine/display/Scale9Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"

#include <QJsonArray>
#include <QtMath>

namespace engine::assets {

using namespace engine::display;

namespace {

// Layout data is ours, but a damaged file must not recurse without end.
constexpr int kMaxDepth = 64;

// The mark of a sprite made from a "sprite" definition.
constexpr const char *kBuiltSprite = "qxBuiltSprite";

// Reads a colour in the forms QColor::fromString() knows, such as "#ff0000" or "red". A missing
// value, or one that is not a string, reads as empty text, which is no valid colour, so the
// fallback is used.
QColor colourOf(const QJsonValue &v, const QColor &fallback)
{
    const QColor c = QColor::fromString(v.toString());
    return c.isValid() ? c : fallback;
}

// Takes the value only if it is a finite JSON number. A missing key, a null or a string such as
// "12" gives the fallback.
double num(const QJsonObject &o, const char *key, double fallback)
{
    const QJsonValue v = o.value(key);
    return v.isDouble() && qIsFinite(v.toDouble()) ? v.toDouble() : fallback;
}

} // namespace

// A layout without "symbols" still makes a working builder: create() can then find textures by
// name, though nothing else.
AssetBuilder::AssetBuilder(const QJsonObject &data, AssetManager *manager, QObject *parent)
    : QObject(parent), m_pack(data.value("pack").toString()), m_symbols(data.value("symbols").toObject()),
      m_manager(manager)
{
    if (m_symbols.isEmpty())
        qCWarning(lcEngine) << "asset builder: no layout data for pack" << m_pack;
}

AssetBuilder::~AssetBuilder() = default;

// The manager is held by a QPointer, so a builder that outlives it finds null here and not a stale
// address. Without a pack name the manager searches all its packs in their order; with one the
// search stays within that pack.
TexturePtr AssetBuilder::texture(const QString &name) const
{
    if (m_disposed || !m_manager)
        return nullptr;
    return m_pack.isEmpty() ? m_manager->texture(name) : m_manager->texture(m_pack, name);
}

// The exact metaobject is compared because a qobject_cast would also let in classes derived from
// Sprite, such as MovieClip. The property then tells sprites built from layout from those that
// code made with a plain new Sprite.
bool AssetBuilder::isBuiltSprite(const DisplayObject *object)
{
    return object && object->metaObject() == &Sprite::staticMetaObject &&
           object->property(kBuiltSprite).toBool();
}

bool AssetBuilder::liesInBuiltSprite(const DisplayObject *touched)
{
    // Art is what draws by itself: containers (clips and buttons among them) are not.
    return touched && !qobject_cast<const Sprite *>(touched) && isBuiltSprite(touched->parentSprite());
}

// The same lookup as texture(), but a miss is logged with `where`, the symbol being built. The
// null still goes back, so callers must cope with it.
TexturePtr AssetBuilder::textureFor(const QString &name, const QString &where) const
{
    TexturePtr t = texture(name);
    if (!t)
        qCWarning(lcEngine) << "asset builder:" << where << "needs the texture" << name << "which pack"
                            << m_pack << "does not hold";
    return t;
}

DisplayObject *AssetBuilder::create(const QString &name)
{
    if (m_disposed) {
        qCWarning(lcEngine) << "asset builder: pack" << m_pack << "is disposed; cannot make" << name;
        return nullptr;
    }
    // A symbol wins over a texture of the same name. The texture step is what lets createImage()
    // work for names the layout does not define.
    if (m_symbols.contains(name))
        return buildSymbol(name);
    if (texture(name))
        return new Image(texture(name));
    qCWarning(lcEngine) << "asset builder: pack" << m_pack << "has no symbol" << name;
    return nullptr;
}

// The object is built in full before its class is checked, so one of the wrong kind must be
// deleted here, as nobody else owns it yet. The cast accepts derived classes too: createSprite()
// on a clip symbol returns the clip.
template <typename T> T *AssetBuilder::createAs(const QString &name, const char *kind)
{
    DisplayObject *obj = create(name);
    if (!obj)
        return nullptr;
    if (T *typed = qobject_cast<T *>(obj))
        return typed;
    qCWarning(lcEngine) << "asset builder: symbol" << name << "of pack" << m_pack << "is not" << kind;
    delete obj;
    return nullptr;
}

Sprite *AssetBuilder::createSprite(const QString &name)
{
    return createAs<Sprite>(name, "a sprite");
}
Image *AssetBuilder::createImage(const QString &name)
{
    return createAs<Image>(name, "an image");
}
Scale9Image *AssetBuilder::createScale9Image(const QString &name)
{
    return createAs<Scale9Image>(name, "a nine-slice image");
}
MovieClip *AssetBuilder::createMovieClip(const QString &name)
{
    return createAs<MovieClip>(name, "a clip");
}
Button *AssetBuilder::createButton(const QString &name)
{
    return createAs<Button>(name, "a button");
}
TextField *AssetBuilder::createTextField(const QString &name)
{
    return createAs<TextField>(name, "a text field");
}
Quad *AssetBuilder::createQuad(const QString &name)
{
    return createAs<Quad>(name, "a quad");
}

// m_building is the path from the requested symbol down to this one. If a places b and b places a,
// the path is [a, b] when a comes up again, and the log shows a -> b -> a. Only that inner a is
// refused; b is built without it. Using one symbol twice side by side is fine, since its name has
// left the path by then. A path of 64 names is refused as well, even without a repeat.
DisplayObject *AssetBuilder::buildSymbol(const QString &name)
{
    if (m_building.contains(name) || m_building.size() >= kMaxDepth) {
        qCWarning(lcEngine) << "asset builder: symbol" << name << "of pack" << m_pack
                            << "refers to itself:" << (m_building + QStringList{name}).join(" -> ");
        return nullptr;
    }
    m_building << name;
    DisplayObject *obj = buildDef(m_symbols.value(name).toObject(), name);
    // Taken off even when the build gave null: if the name stayed, the next request for this
    // symbol would be taken for a cycle.
    m_building.removeLast();
    return obj;
}

// `where` serves the log only; an inline definition passes on the name of the symbol it sits in.
// Null comes back only for an unknown type: a missing texture still gives an object.
DisplayObject *AssetBuilder::buildDef(const QJsonObject &def, const QString &where)
{
    const QString type = def.value("type").toString();
    if (type == "sprite") {
        auto *sprite = new Sprite;
        sprite->setProperty(kBuiltSprite, true);
        addChildren(sprite, def.value("children"), where);
        return sprite;
    }
    if (type == "image")
        return new Image(textureFor(def.value("texture").toString(), where));
    if (type == "scale9") {
        const TexturePtr t = textureFor(def.value("texture").toString(), where);
        // The grid is x, y, width, height. QJsonArray::at() gives an undefined value past the end,
        // so missing entries read as 0.
        const QJsonArray g = def.value("grid").toArray();
        auto *image = new Scale9Image(
            t, QRectF(g.at(0).toDouble(), g.at(1).toDouble(), g.at(2).toDouble(), g.at(3).toDouble()));
        // Without a size in the layout the image takes that of its texture, or 0 by 0 if the
        // texture is missing.
        image->setSize(num(def, "width", t ? t->width() : 0), num(def, "height", t ? t->height() : 0));
        return image;
    }
    if (type == "clip") {
        // A frame whose texture is missing is left out, not kept as a gap, so the frames after it
        // move up one place.
        QList<TexturePtr> frames;
        for (const QJsonValue &f : def.value("frames").toArray())
            if (TexturePtr t = textureFor(f.toString(), where))
                frames << t;
        // The clamp keeps the rate above zero and bounded: an fps of 0 becomes 0.1, and 500
        // becomes 120.
        auto *clip = new MovieClip(frames, std::clamp(num(def, "fps", 30), 0.1, 120.0));
        clip->setLoop(def.value("loop").toBool(true));
        const QJsonObject labels = def.value("labels").toObject();
        for (auto it = labels.begin(); it != labels.end(); ++it)
            clip->setLabel(it.key(), it.value().toInt());
        const QJsonArray origin = def.value("origin").toArray();
        clip->setFrameOrigin(QPointF(origin.at(0).toDouble(), origin.at(1).toDouble()));
        addChildren(clip, def.value("children"), where);
        // Started last, once loop, labels, origin and children are set. Clips play unless the
        // layout says "play": false.
        if (def.value("play").toBool(true))
            clip->play();
        return clip;
    }
    if (type == "button") {
        const TexturePtr up = stateTexture(def.value("up").toObject(), where);
        const TexturePtr down =
            def.contains("down") ? stateTexture(def.value("down").toObject(), where) : TexturePtr();
        auto *button = new Button(up, down);
        addChildren(button->contents(), def.value("children"), where);
        if (def.value("label").isObject()) {
            // The label gets the size of the up texture, whatever its own definition says, so that
            // its alignment works against the whole button. It is added after the children.
            TextField *label = buildText(def.value("label").toObject());
            label->setName("label");
            label->setSize(up ? up->width() : 0, up ? up->height() : 0);
            label->setTouchable(false);
            button->contents()->addChild(label);
        }
        return button;
    }
    if (type == "text")
        return buildText(def);
    if (type == "quad")
        return new Quad(num(def, "width", 0), num(def, "height", 0), colourOf(def.value("color"), Qt::white));
    qCWarning(lcEngine) << "asset builder:" << where << "of pack" << m_pack << "has an unknown type" << type;
    return nullptr;
}

// Serves both "text" definitions and button labels. Every key may be missing: the field is then
// empty, 100 by 30, size 24, black, aligned left and centred vertically.
TextField *AssetBuilder::buildText(const QJsonObject &def)
{
    auto *field = new TextField(num(def, "width", 100), num(def, "height", 30), def.value("text").toString());
    field->setFontName(def.value("font").toString(QStringLiteral("黑体")));
    field->setFontSize(num(def, "size", 24));
    field->setColor(colourOf(def.value("color"), Qt::black));
    field->setBold(def.value("bold").toBool());
    const QString align = def.value("align").toString();
    field->setHAlign(align == "center"  ? Qt::AlignHCenter
                     : align == "right" ? Qt::AlignRight
                                        : Qt::AlignLeft);
    const QString valign = def.value("valign").toString();
    field->setVAlign(valign == "top"      ? Qt::AlignTop
                     : valign == "bottom" ? Qt::AlignBottom
                                          : Qt::AlignVCenter);
    const bool multiline = def.value("multiline").toBool();
    field->setMultiline(multiline);
    // Word wrap follows "multiline"; the layout has no key of its own for it.
    field->setWordWrap(multiline);
    const QString autoSize = def.value("autoSize").toString();
    field->setAutoSize(autoSize == "horizontal" ? TextAutoSize::Horizontal
                       : autoSize == "vertical" ? TextAutoSize::Vertical
                       : autoSize == "both"     ? TextAutoSize::BothDirections
                                                : TextAutoSize::None);
    return field;
}

// A button state is a texture, while the layout may give any symbol or inline definition for it.
// An image lends its texture and a clip that of its first frame, without an object being made. If
// `ref` names a symbol, that symbol replaces the inline "def".
TexturePtr AssetBuilder::stateTexture(const QJsonObject &ref, const QString &where)
{
    QJsonObject def = ref.value("def").toObject();
    const QString symbol = ref.value("symbol").toString();
    if (!symbol.isEmpty())
        def = m_symbols.value(symbol).toObject();
    if (def.value("type") == "image")
        return textureFor(def.value("texture").toString(), where);
    if (def.value("type") == "clip")
        return textureFor(def.value("frames").toArray().at(0).toString(), where);
    // Any other symbol is drawn once into a texture of the pack's resolution.
    std::unique_ptr<DisplayObject> obj(symbol.isEmpty() ? buildDef(def, where) : buildSymbol(symbol));
    if (!obj)
        return nullptr;
    // The bounds are taken in the object's own space, so its position does not matter. The object
    // is needed for drawing only, and the unique_ptr deletes it on return.
    TexturePtr t =
        renderToTexture(obj.get(), obj->bounds(obj.get()), m_manager ? m_manager->resolution() : 1.0);
    // The manager does not know this texture, so disposePack() would miss it; dispose() releases
    // it from this list.
    m_ownTextures << t;
    return t;
}

// Makes one child, either by "symbol", looked up in the same order as in create(), or from an
// inline "def", and then applies its placement. Missing keys leave it at the origin, unscaled,
// opaque and visible.
DisplayObject *AssetBuilder::buildChild(const QJsonObject &child, const QString &where)
{
    const QString symbol = child.value("symbol").toString();
    DisplayObject *obj = nullptr;
    if (!symbol.isEmpty()) {
        if (m_symbols.contains(symbol))
            obj = buildSymbol(symbol);
        else if (TexturePtr t = texture(symbol))
            obj = new Image(t);
        else
            qCWarning(lcEngine) << "asset builder:" << where << "of pack" << m_pack
                                << "places an unknown symbol" << symbol;
    } else {
        obj = buildDef(child.value("def").toObject(), where);
    }
    if (!obj)
        return nullptr;
    obj->setName(child.value("name").toString());
    obj->setPivotX(num(child, "pivotX", 0));
    obj->setPivotY(num(child, "pivotY", 0));
    obj->setX(num(child, "x", 0));
    obj->setY(num(child, "y", 0));
    obj->setScaleX(num(child, "scaleX", 1));
    obj->setScaleY(num(child, "scaleY", 1));
    // The layout gives degrees, the display object takes radians: 90 becomes about 1.571.
    obj->setRotation(qDegreesToRadians(num(child, "rotation", 0)));
    obj->setAlpha(std::clamp(num(child, "alpha", 1), 0.0, 1.0));
    obj->setVisible(child.value("visible").toBool(true));
    return obj;
}

// Children are added in array order, and one that could not be made is skipped. `parent` may also
// be a clip or the contents of a button.
void AssetBuilder::addChildren(Sprite *parent, const QJsonValue &children, const QString &where)
{
    for (const QJsonValue &c : children.toArray())
        if (DisplayObject *obj = buildChild(c.toObject(), where))
            parent->addChild(obj);
}

// Works once; later calls return at once. The pack goes through the manager, if that still exists
// and the layout named a pack. The textures drawn for button states are released in either case.
// packName() keeps its answer.
void AssetBuilder::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    if (m_manager && !m_pack.isEmpty())
        m_manager->disposePack(m_pack);
    for (const TexturePtr &t : std::as_const(m_ownTextures))
        if (t)
            t->dispose();
    m_ownTextures.clear();
    m_symbols = {};
}

} // namespace engine::assets

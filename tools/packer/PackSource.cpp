/*
 * Turns a pack folder into one checked JSON object and a map of its art files. loadPackSource
 * gathers the art, parses the layouts, adds the symbols and textures of used packs, runs Compiler
 * over the lot and then drops used material that the pack's own symbols do not reach. Compiler
 * registers symbol names first, then compiles the definitions while noting references between
 * symbols, and last looks for cycles. Compile faults go into a list and work continues with a
 * fallback, so one run can report several. m_file and m_current must be set beforehand, because
 * fail() builds its messages from them.
 */
#include "PackSource.h"

#include "PackUses.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <functional>

namespace qxpack {

namespace {

// Keys of a child that say where and how it is placed. compileChildren hands the remaining keys of
// an inline child to compileDef, so a new placement key must be added here too, or checkKeys
// reports it as unknown for the child's type.
const QSet<QString> kPlacementKeys = {"name",     "symbol", "x",       "y",      "scaleX", "scaleY",
                                      "rotation", "alpha",  "visible", "pivotX", "pivotY"};

// Walks the layout of one pack, compiling symbols and collecting every fault.
class Compiler
{
public:
    explicit Compiler(const QMap<QString, QString> &textures) : m_textures(textures) {}

    QStringList errors;
    QSet<QString> untrimmed;

    // One layout file's root object, in the order the files are merged.
    struct Layout
    {
        QString path;
        QJsonObject root;
    };

    // Returns an object even when faults were found; the caller has to look at errors before using
    // it. A layout without a symbols array is left out, but the others are still compiled so that
    // their faults show as well.
    QJsonObject compile(const QList<Layout> &layouts)
    {
        QList<std::pair<QString, QJsonArray>> files;
        for (const Layout &layout : layouts) {
            m_file = layout.path;
            const QJsonValue symbolsValue = layout.root.value("symbols");
            if (!symbolsValue.isArray()) {
                fail(QString(), "the layout needs a \"symbols\" array");
                continue;
            }
            files.append({layout.path, symbolsValue.toArray()});
        }
        // Names first, across every file, so that references may point forwards and to other files.
        for (const auto &[path, symbols] : files) {
            m_file = path;
            for (int i = 0; i < symbols.size(); ++i) {
                const QJsonObject sym = symbols.at(i).toObject();
                const QString name = sym.value("name").toString();
                if (!symbols.at(i).isObject() || name.isEmpty()) {
                    // Counted from 1 for the reader: the entry at index 0 is symbol #1.
                    fail(QString(), QString("symbol #%1 has no name").arg(i + 1));
                    continue;
                }
                // The first declaration wins: m_fileOf keeps its file and m_order lists the name
                // once, while the repeat is only reported.
                if (m_fileOf.contains(name)) {
                    const QString first = m_fileOf.value(name);
                    fail(name, first == path ? QString("duplicate symbol name")
                                             : QString("duplicate symbol name (also in %1)").arg(first));
                } else {
                    m_order << name;
                    m_fileOf.insert(name, path);
                }
                m_declared.insert(name);
            }
        }
        QJsonObject compiled;
        QSet<QString> done;
        for (const auto &[path, symbols] : files) {
            m_file = path;
            for (const QJsonValue &v : symbols) {
                const QJsonObject sym = v.toObject();
                const QString name = sym.value("name").toString();
                // Skips nameless entries and repeats, both reported above. Without the check a
                // repeat would overwrite the first definition in compiled.
                if (name.isEmpty() || done.contains(name))
                    continue;
                done.insert(name);
                // Must be set before compileDef: fail() names this symbol and reference() files
                // its edges under it.
                m_current = name;
                QJsonObject def = sym;
                // The name becomes the key in the compiled object; left in the definition,
                // checkKeys would refuse it.
                def.remove("name");
                compiled.insert(name, compileDef(def));
            }
        }
        // Has to wait until the definitions are compiled, since only then does m_edges hold the
        // references from later symbols too.
        findCycles();
        QJsonObject out;
        out.insert("format", kPackFormat);
        out.insert("symbols", compiled);
        return out;
    }

private:
    void fail(const QString &symbol, const QString &what)
    {
        // The two-argument arg() fills both places in one pass, so a "%2" inside the path is not
        // taken for a placeholder.
        if (symbol.isEmpty())
            errors << QString("%1: error: %2").arg(m_file, what);
        else
            errors << QString("%1: error: symbol '%2': %3").arg(m_file, symbol, what);
    }
    // Shorthand for faults inside a definition; it relies on m_current.
    void fail(const QString &what) { fail(m_current, what); }

    // A missing key silently gives the fallback. A value of another type, null included, is
    // reported and then replaced by the fallback so that compiling can go on. boolean() and text()
    // follow the same pattern.
    double number(const QJsonObject &o, const char *key, double fallback)
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isDouble()) {
            fail(QString("\"%1\" must be a number").arg(key));
            return fallback;
        }
        return v.toDouble();
    }
    // Accepts only JSON true and false; 0, 1 or "true" is reported.
    bool boolean(const QJsonObject &o, const char *key, bool fallback)
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isBool()) {
            fail(QString("\"%1\" must be true or false").arg(key));
            return fallback;
        }
        return v.toBool();
    }
    // An empty text is a valid value and comes back as it is, not as the fallback; callers that
    // need a name test for it themselves.
    QString text(const QJsonObject &o, const char *key, const QString &fallback)
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return fallback;
        if (!v.isString()) {
            fail(QString("\"%1\" must be a text").arg(key));
            return fallback;
        }
        return v.toString();
    }
    // Returns the colour in lower case, so "#FF8800" becomes "#ff8800". In the eight-digit form
    // alpha comes first. The fallback passes through the same pattern when the key is missing, so
    // defaults must be well formed too.
    QString colour(const QJsonObject &o, const char *key, const QString &fallback)
    {
        const QString c = text(o, key, fallback);
        static const QRegularExpression form("^#([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$");
        if (!form.match(c).hasMatch()) {
            fail(QString("\"%1\" must be a colour #rrggbb or #aarrggbb").arg(key));
            return fallback;
        }
        return c.toLower();
    }
    // Checks the name against the pack's art, but returns it even when it is missing, so the
    // caller can go on and find further faults.
    QString texture(const QJsonObject &o, const char *key)
    {
        const QString t = text(o, key, QString());
        if (t.isEmpty())
            fail(QString("\"%1\" must name a texture").arg(key));
        else if (!m_textures.contains(t))
            fail(QString("missing texture '%1' (no %1.svg or %1.png in the pack)").arg(t));
        return t;
    }

    // A reference by name: a symbol of the pack, or a texture shown as an image.
    QJsonObject reference(const QString &name)
    {
        // Symbols are looked up before textures, so a symbol hides a texture of the same name. The
        // edge starts at the top-level symbol in m_current, however deep in inline children the
        // reference stands, which is what findCycles needs.
        if (m_declared.contains(name)) {
            m_edges[m_current].insert(name);
            return QJsonObject{{"symbol", name}};
        }
        // A texture is wrapped in an inline image, so the reader of the data meets either "symbol"
        // or "def". With only star.png present, "star" gives {"def": {"type": "image", "texture":
        // "star"}}. No edge is noted, because an image refers to no symbol.
        if (m_textures.contains(name))
            return QJsonObject{{"def", QJsonObject{{"type", "image"}, {"texture", name}}}};
        fail(QString("unknown symbol reference '%1'").arg(name));
        return QJsonObject{{"symbol", name}};
    }

    // A misspelt key would silently fall back to its default: name it instead.
    void checkKeys(const QJsonObject &def, const QString &type)
    {
        static const QStringList textKeys = {"text",   "font",  "size",   "color",    "bold",     "align",
                                             "valign", "width", "height", "autoSize", "multiline"};
        // Has to match the keys that compileDef and compileText read: a key handled there but not
        // listed here is reported as unknown.
        static const QHash<QString, QStringList> allowed = {
            {"sprite", {"children"}},
            {"image", {"texture"}},
            {"scale9", {"texture", "grid", "width", "height"}},
            {"clip", {"frames", "fps", "loop", "play", "labels", "origin", "children"}},
            {"button", {"up", "down", "label", "children"}},
            {"text", textKeys},
            {"quad", {"color", "width", "height"}},
        };
        const auto it = allowed.constFind(type);
        // A missing or unknown type gets its message at the end of compileDef; going through its
        // keys as well would only add noise.
        if (it == allowed.cend())
            return;
        for (auto k = def.begin(); k != def.end(); ++k)
            if (k.key() != "type" && !it->contains(k.key()))
                fail(QString("unknown key '%1' for a %2").arg(k.key(), type));
    }

    // Builds a new object from the known keys and writes many defaults out, so the data does not
    // merely copy the layout. Inline children come back here through compileChildren, so
    // definitions can nest.
    QJsonObject compileDef(const QJsonObject &def)
    {
        const QString type = def.value("type").toString();
        checkKeys(def, type);
        QJsonObject out{{"type", type}};
        if (type == "sprite") {
            // A sprite has a children array in the output even when the layout gives none; clips
            // and buttons carry one only if the key is present.
            out.insert("children", compileChildren(def.value("children")));
        } else if (type == "image") {
            out.insert("texture", texture(def, "texture"));
        } else if (type == "scale9") {
            const QString name = texture(def, "texture");
            out.insert("texture", name);
            untrimmed.insert(name);
            // toArray() gives an empty array for a missing or wrong value, so the size test
            // catches those cases as well.
            const QJsonArray grid = def.value("grid").toArray();
            bool ok = grid.size() == 4;
            for (const QJsonValue &g : grid)
                ok = ok && g.isDouble() && g.toDouble() >= 0;
            if (!ok)
                fail("\"grid\" must be [x, y, width, height]");
            out.insert("grid", grid);
            // Width and height have no default here: they appear in the output only when the
            // layout states them.
            if (def.contains("width"))
                out.insert("width", number(def, "width", 0));
            if (def.contains("height"))
                out.insert("height", number(def, "height", 0));
        } else if (type == "clip") {
            const QJsonArray frames = def.value("frames").toArray();
            if (frames.isEmpty())
                fail("\"frames\" must list at least one texture");
            QJsonArray names;
            for (const QJsonValue &f : frames) {
                // texture() reads by key, so the bare array entry is wrapped in a small object to
                // pass the same checks.
                const QJsonObject holder{{"t", f}};
                // Appended even when the check failed, which keeps positions in names equal to the
                // frame numbers used by the labels.
                names.append(texture(holder, "t"));
            }
            out.insert("frames", names);
            const double fps = number(def, "fps", 30);
            // Zero is refused and 120 is allowed; fractions such as 12.5 pass.
            if (fps <= 0 || fps > 120)
                fail("\"fps\" must be between 0 and 120");
            out.insert("fps", fps);
            out.insert("loop", boolean(def, "loop", true));
            out.insert("play", boolean(def, "play", true));
            const QJsonValue labels = def.value("labels");
            if (labels.isObject()) {
                QJsonObject checked;
                const QJsonObject given = labels.toObject();
                for (auto it = given.begin(); it != given.end(); ++it) {
                    // A value that is not a number becomes -1 and fails the range test. With three
                    // frames, 0, 1 and 2 are accepted, while 3 and 1.5 are reported. The int()
                    // below therefore sees only whole numbers within the list.
                    const double frame = it.value().toDouble(-1);
                    if (it.key().isEmpty() || !it.value().isDouble() || frame != std::floor(frame) ||
                        frame < 0 || frame >= frames.size())
                        fail(QString("label '%1' must name a frame from 0 to %2")
                                 .arg(it.key())
                                 .arg(frames.size() - 1));
                    else
                        checked.insert(it.key(), int(frame));
                }
                out.insert("labels", checked);
            } else if (!labels.isUndefined()) {
                fail("\"labels\" must map label names to frame numbers");
            }
            if (def.contains("origin")) {
                // A value that is not an array turns into an empty one and fails the size test. A
                // bad origin is reported and not written.
                const QJsonArray origin = def.value("origin").toArray();
                if (origin.size() != 2 || !origin.at(0).isDouble() || !origin.at(1).isDouble())
                    fail("\"origin\" must be [x, y]");
                else
                    out.insert("origin", origin);
            }
            if (def.contains("children"))
                out.insert("children", compileChildren(def.value("children")));
        } else if (type == "button") {
            // "up" is required and "down" is optional. Both may name a symbol or a texture;
            // without a "down" state the key is left out of the output.
            const QString up = text(def, "up", QString());
            if (up.isEmpty())
                fail("a button needs an \"up\" state");
            else
                out.insert("up", reference(up));
            const QString down = text(def, "down", QString());
            if (!down.isEmpty())
                out.insert("down", reference(down));
            if (def.contains("children"))
                out.insert("children", compileChildren(def.value("children")));
            const QJsonValue label = def.value("label");
            // A plain string is short for a text style with just that text, centred.
            if (label.isString())
                out.insert("label", compileText(QJsonObject{{"text", label}, {"align", "center"}}, false));
            else if (label.isObject()) {
                QJsonObject style = label.toObject();
                // compileText would default to left, so the centring has to be put in before the
                // call; an align given by the layout is kept.
                if (!style.contains("align"))
                    style.insert("align", "center");
                out.insert("label", compileText(style, false));
            } else if (!label.isUndefined())
                fail("\"label\" must be a text or a text style");
        } else if (type == "text") {
            // Replaces the object begun above; compileText writes the type itself.
            out = compileText(def, true);
        } else if (type == "quad") {
            out.insert("color", colour(def, "color", "#ffffff"));
            out.insert("width", number(def, "width", 0));
            out.insert("height", number(def, "height", 0));
        } else if (type.isEmpty()) {
            fail("missing \"type\"");
        } else {
            fail(QString("unknown type '%1'").arg(type));
        }
        return out;
    }

    // Serves text definitions (sized) and button labels (not sized). For a label, width, height,
    // autoSize and multiline are not written. A bad align, valign or autoSize is reported but
    // still copied, which does no harm because the load then fails.
    QJsonObject compileText(const QJsonObject &def, bool sized)
    {
        QJsonObject out{{"type", "text"}};
        out.insert("text", text(def, "text", QString()));
        out.insert("font", text(def, "font", QStringLiteral("黑体")));
        out.insert("size", number(def, "size", 24));
        out.insert("color", colour(def, "color", "#000000"));
        out.insert("bold", boolean(def, "bold", false));
        const QString align = text(def, "align", "left");
        if (align != "left" && align != "center" && align != "right")
            fail("\"align\" must be left, center or right");
        out.insert("align", align);
        const QString valign = text(def, "valign", "center");
        if (valign != "top" && valign != "center" && valign != "bottom")
            fail("\"valign\" must be top, center or bottom");
        out.insert("valign", valign);
        if (sized) {
            out.insert("width", number(def, "width", 100));
            out.insert("height", number(def, "height", 30));
            const QString autoSize = text(def, "autoSize", "none");
            if (autoSize != "none" && autoSize != "horizontal" && autoSize != "vertical" &&
                autoSize != "both")
                fail("\"autoSize\" must be none, horizontal, vertical or both");
            out.insert("autoSize", autoSize);
            out.insert("multiline", boolean(def, "multiline", false));
        }
        return out;
    }

    // Keeps the order of the layout's array. A missing value gives an empty array without a fault,
    // and a value that is not an array is reported.
    QJsonArray compileChildren(const QJsonValue &value)
    {
        QJsonArray out;
        if (!value.isArray() && !value.isUndefined()) {
            fail("\"children\" must be an array");
            return out;
        }
        // Names need to be unique only within this one list; children of different parents may
        // share a name.
        QSet<QString> names;
        for (const QJsonValue &v : value.toArray()) {
            const QJsonObject child = v.toObject();
            const QString name = child.value("name").toString();
            if (!v.isObject() || name.isEmpty()) {
                fail("every child needs a name");
                continue;
            }
            // A repeated name is reported, yet the child is still compiled so that faults inside
            // it come out in the same run.
            if (names.contains(name))
                fail(QString("duplicate child name '%1'").arg(name));
            names.insert(name);

            QJsonObject placed{{"name", name}};
            // The defaults put a child at the origin, unscaled, unrotated, opaque and visible, and
            // they are written out in full.
            placed.insert("x", number(child, "x", 0));
            placed.insert("y", number(child, "y", 0));
            placed.insert("scaleX", number(child, "scaleX", 1));
            placed.insert("scaleY", number(child, "scaleY", 1));
            placed.insert("rotation", number(child, "rotation", 0));
            placed.insert("alpha", number(child, "alpha", 1));
            placed.insert("visible", boolean(child, "visible", true));
            placed.insert("pivotX", number(child, "pivotX", 0));
            placed.insert("pivotY", number(child, "pivotY", 0));

            if (child.contains("symbol")) {
                // The merged key is "symbol" for a symbol and "def" for a texture, the same key
                // that an inline child gets below.
                const QJsonObject ref = reference(text(child, "symbol", QString()));
                for (auto it = ref.begin(); it != ref.end(); ++it)
                    placed.insert(it.key(), it.value());
            } else {
                // An inline definition: every key that is not a placement belongs to it.
                QJsonObject def;
                // For {"name": "bg", "x": 5, "type": "quad", "width": 10} the definition is
                // {"type": "quad", "width": 10}; name and x stay with the placement.
                for (auto it = child.begin(); it != child.end(); ++it)
                    if (!kPlacementKeys.contains(it.key()))
                        def.insert(it.key(), it.value());
                placed.insert("def", compileDef(def));
            }
            out.append(placed);
        }
        return out;
    }

    // A depth-first walk over m_edges. Meeting a symbol that is still on the current path means
    // that it leads back to itself.
    void findCycles()
    {
        QMap<QString, int> state; // 0 unvisited, 1 on the path, 2 done
        QStringList path;
        QSet<QString> reported;
        std::function<void(const QString &)> visit = [&](const QString &s) {
            state[s] = 1;
            path << s;
            for (const QString &next : m_edges.value(s)) {
                if (state.value(next) == 1) {
                    // Cuts off the way in and closes the loop: with the path A, B, C and an edge
                    // from C to B, the text is "B -> C -> B".
                    const QStringList cycle = path.mid(path.indexOf(next)) << next;
                    // At most one message for the symbol where a loop closes, even if several
                    // loops close there.
                    if (!reported.contains(next)) {
                        reported.insert(next);
                        // The walk crosses files, so the message must be switched to the file that
                        // declares this symbol.
                        m_file = m_fileOf.value(next, m_file);
                        fail(next, QString("reference cycle %1").arg(cycle.join(" -> ")));
                    }
                } else if (state.value(next) == 0) {
                    visit(next);
                }
            }
            path.removeLast();
            // Finished symbols are not walked again, so a symbol shared by many others costs one
            // visit.
            state[s] = 2;
        };
        // Starts from each symbol still unvisited, in order of declaration, because not all of
        // them can be reached from the first.
        for (const QString &s : std::as_const(m_order))
            if (state.value(s) == 0)
                visit(s);
    }

    QString m_file;
    QMap<QString, QString> m_textures;
    QSet<QString> m_declared;
    QHash<QString, QString> m_fileOf; // symbol -> the layout file that declares it
    QStringList m_order;
    // The top-level symbol being compiled; it stays the same while inline children are handled.
    QString m_current;
    // Symbol to the symbols it refers to. Only declared names get in, so findCycles meets no
    // unknown ones.
    QMap<QString, QSet<QString>> m_edges;
};

// Turns the parser's byte offset into a line counted from 1: with two newlines before the offset
// the result is 3.
int lineOf(const QByteArray &bytes, int offset)
{
    return int(bytes.left(offset).count('\n')) + 1;
}

} // namespace

// Runs in stages and returns early where later ones would only produce follow-up faults. On false,
// out may be partly filled and must not be used.
bool loadPackSource(const QString &dir, PackSource *out, QStringList *errors)
{
    errors->clear();
    const QDir folder(dir);
    out->dir = folder.absolutePath();
    // Taken from the absolute path, so that a relative dir such as "." still gives the real folder
    // name.
    out->name = QFileInfo(out->dir).fileName();
    out->layoutPaths.clear();
    out->textureFiles.clear();
    out->data = {};

    if (!folder.exists()) {
        *errors << QString("%1: error: no such pack folder").arg(dir);
        return false;
    }
    const QFileInfoList art =
        folder.entryInfoList({"*.svg", "*.png", "*.SVG", "*.PNG"}, QDir::Files, QDir::Name);
    for (const QFileInfo &f : art) {
        // Only the last suffix is cut: "star.big.png" is the texture "star.big". star.png and
        // star.svg claim the same name, and the first in name order is kept.
        const QString name = f.completeBaseName();
        if (out->textureFiles.contains(name)) {
            *errors << QString("%1: error: duplicate texture name '%2' (%3 and %4)")
                           .arg(f.absoluteFilePath(), name,
                                QFileInfo(out->textureFiles.value(name)).fileName(), f.fileName());
            continue;
        }
        out->textureFiles.insert(name, f.absoluteFilePath());
    }

    // layout.json first, then the other layout files by name, so that messages come in a fixed order.
    if (folder.exists(kLayoutFileName))
        out->layoutPaths << QDir::cleanPath(dir + "/" + kLayoutFileName);
    // The pattern needs a dot before "layout.json", so the plain layout.json added above does not
    // match and is not listed twice.
    for (const QString &file : folder.entryList({kLayoutFilePattern}, QDir::Files, QDir::Name))
        out->layoutPaths << QDir::cleanPath(dir + "/" + file);
    if (out->layoutPaths.isEmpty()) {
        *errors << QString("%1: error: cannot read the layout file (no %2 and no %3)")
                       .arg(QDir::cleanPath(dir + "/" + kLayoutFileName), kLayoutFileName,
                            kLayoutFilePattern);
        return false;
    }

    QList<Compiler::Layout> layouts;
    for (const QString &path : std::as_const(out->layoutPaths)) {
        QFile layout(path);
        if (!layout.open(QIODevice::ReadOnly)) {
            *errors << QString("%1: error: cannot read the layout file").arg(path);
            // Goes on to the next file, so that several broken layouts are reported in one run.
            continue;
        }
        const QByteArray bytes = layout.readAll();
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
        if (parseError.error != QJsonParseError::NoError) {
            *errors << QString("%1:%2: error: %3")
                           .arg(path)
                           .arg(lineOf(bytes, parseError.offset))
                           .arg(parseError.errorString());
            continue;
        }
        if (!doc.isObject()) {
            *errors << QString("%1: error: the layout must be a JSON object").arg(path);
            continue;
        }
        layouts.append({path, doc.object()});
    }
    // Compiling without a layout that failed to parse would report its symbols as unknown
    // references, so stop here. Duplicate textures found earlier also end the load at this point.
    if (!errors->isEmpty())
        return false;
    // The used packs' symbols and textures join the pack's own for the compile; what the pack's own
    // symbols do not reach is dropped again afterwards.
    UsedPacks used;
    QSet<QString> ownNames;
    // The layouts fill the same UsedPacks, so a pack named by two of them is read once.
    for (const Compiler::Layout &layout : std::as_const(layouts))
        readUsedPacks(layout.root, out->dir, layout.path, &used, errors);
    // A separate loop, because the clash test needs the complete set: a later layout may bring in
    // a pack that clashes with symbols of an earlier one.
    for (const Compiler::Layout &layout : std::as_const(layouts)) {
        const QJsonArray symbols = layout.root.value("symbols").toArray();
        *errors << symbolClashes(used, symbols, layout.path);
        for (const QJsonValue &v : symbols)
            ownNames.insert(v.toObject().value("name").toString());
    }
    *errors << textureClashes(used, out->textureFiles);
    if (!errors->isEmpty())
        return false;
    // Only the symbols are passed on, as "uses" has already been followed. Coming last, they are
    // registered after the pack's own.
    for (const UsedPacks::Layout &layout : std::as_const(used.layouts))
        layouts.append({layout.path, QJsonObject{{"symbols", layout.symbols}}});
    // Cannot replace the pack's own art: a shared name was reported by textureClashes and ended
    // the load above.
    for (auto it = used.textures.cbegin(); it != used.textures.cend(); ++it)
        out->textureFiles.insert(it.key(), it.value());
    Compiler compiler(out->textureFiles);
    out->data = compiler.compile(layouts);
    out->data.insert("pack", out->name);
    out->untrimmed = compiler.untrimmed;
    *errors << compiler.errors;
    // Must follow the compile, since it walks compiled definitions. Faults in a used symbol have
    // been collected by then and fail the load even if that symbol is dropped here.
    if (!used.packs.isEmpty())
        keepWhatIsReached(used, ownNames, out);
    return errors->isEmpty();
}

} // namespace qxpack

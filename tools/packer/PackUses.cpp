/*
 * Lets a pack borrow symbols and textures from sibling folders listed under "uses". readUsedPacks
 * follows those lists, also from one used pack to the next, and gathers what it finds in a
 * UsedPacks. The clash tests compare that with the pack's own names and must run before the two
 * are merged. After the compile, keepWhatIsReached removes borrowed material that the pack's own
 * symbols do not lead to.
 */
#include "PackUses.h"

#include "PackSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <functional>

namespace qxpack {

namespace {

// Names textures by complete base name, as loadPackSource does, so a picture has the same name
// whether its pack is loaded or used.
QMap<QString, QString> artFiles(const QDir &folder)
{
    QMap<QString, QString> files;
    for (const QFileInfo &f :
         folder.entryInfoList({"*.svg", "*.png", "*.SVG", "*.PNG"}, QDir::Files, QDir::Name))
        files.insert(f.completeBaseName(), f.absoluteFilePath());
    return files;
}

// No "uses" key means no used packs and no fault. Bad entries are reported and left out; the good
// ones are still returned.
QStringList usesOf(const QJsonObject &root, const QString &layoutPath, QStringList *errors)
{
    const QJsonValue uses = root.value("uses");
    QStringList names;
    if (uses.isUndefined())
        return names;
    if (!uses.isArray()) {
        *errors << QString("%1: error: \"uses\" must list pack names").arg(layoutPath);
        return names;
    }
    for (const QJsonValue &v : uses.toArray()) {
        // The name is joined to the packs folder later, so "a/b" and ".." are refused.
        if (!v.isString() || v.toString().isEmpty() || v.toString().contains('/') ||
            v.toString().startsWith('.'))
            *errors << QString("%1: error: \"uses\" must list pack names").arg(layoutPath);
        else
            names << v.toString();
    }
    return names;
}

// Walks a compiled definition: every symbol and texture it names.
void collect(const QJsonValue &value, QStringList *symbols, QStringList *textures)
{
    if (value.isArray()) {
        for (const QJsonValue &v : value.toArray())
            collect(v, symbols, textures);
        return;
    }
    if (!value.isObject())
        return;
    const QJsonObject o = value.toObject();
    if (o.value("symbol").isString())
        *symbols << o.value("symbol").toString();
    if (o.value("texture").isString())
        *textures << o.value("texture").toString();
    // Frames are bare strings in an array, which the general walk below would pass over.
    if (o.value("type") == QLatin1String("clip"))
        for (const QJsonValue &f : o.value("frames").toArray())
            *textures << f.toString();
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it->isObject() || it->isArray())
            collect(*it, symbols, textures);
}

} // namespace

QJsonArray UsedPacks::symbols() const
{
    QJsonArray all;
    for (const Layout &layout : layouts)
        for (const QJsonValue &v : layout.symbols)
            all.append(v);
    return all;
}

// Called once per layout with the same out. The result covers this call only, as errors may
// already hold messages from earlier ones.
bool readUsedPacks(const QJsonObject &layoutRoot, const QString &packDir, const QString &layoutPath,
                   UsedPacks *out, QStringList *errors)
{
    const qsizetype errorsBefore = errors->size();
    const QString self = QFileInfo(packDir).fileName();
    // The parent of the pack folder: for /art/ui, the used pack "fx" is read from /art/fx.
    const QDir packsDir = QFileInfo(QDir(packDir).absolutePath()).dir();
    std::function<void(const QJsonObject &, const QString &)> read = [&](const QJsonObject &root,
                                                                         const QString &path) {
        for (const QString &name : usesOf(root, path, errors)) {
            // Also catches the way back, when a used pack lists the pack being loaded.
            if (name == self) {
                *errors << QString("%1: error: the pack cannot use itself").arg(path);
                continue;
            }
            if (out->packs.contains(name))
                continue;
            const QDir dir(packsDir.filePath(name));
            QStringList files;
            if (dir.exists(kLayoutFileName))
                files << dir.filePath(kLayoutFileName);
            for (const QString &f : dir.entryList({kLayoutFilePattern}, QDir::Files, QDir::Name))
                files << dir.filePath(f);
            if (!QFileInfo(dir.path()).isDir() || files.isEmpty()) {
                *errors << QString("%1: error: the used pack '%2' is not there (no layout in %3)")
                               .arg(path, name, QDir::cleanPath(dir.path()));
                continue;
            }
            // Must be noted before the nested read below: if fx and hud use each other, this is
            // what ends the recursion.
            out->packs << name;
            QList<std::pair<QString, QJsonObject>> roots;
            for (const QString &file : std::as_const(files)) {
                QFile f(file);
                QJsonParseError parseError{};
                QJsonDocument doc;
                if (f.open(QIODevice::ReadOnly))
                    doc = QJsonDocument::fromJson(f.readAll(), &parseError);
                // A file that did not open leaves parseError clear, hence the separate test.
                if (!f.isOpen() || parseError.error != QJsonParseError::NoError || !doc.isObject()) {
                    *errors << QString("%1: error: the layout %2 of the used pack '%3' cannot be read")
                                   .arg(path, QDir::cleanPath(file), name);
                    continue;
                }
                const QJsonArray symbols = doc.object().value("symbols").toArray();
                out->layouts.append({QDir::cleanPath(file), symbols});
                for (const QJsonValue &s : symbols)
                    out->origin.insert(s.toObject().value("name").toString(), name);
                roots.append({QDir::cleanPath(file), doc.object()});
            }
            const QMap<QString, QString> art = artFiles(dir);
            for (auto it = art.cbegin(); it != art.cend(); ++it) {
                out->textures.insert(it.key(), it.value());
                out->origin.insert(it.key(), name);
            }
            for (const auto &[file, usedRoot] : std::as_const(roots))
                read(usedRoot, file);
        }
    };
    read(layoutRoot, layoutPath);
    return errors->size() == errorsBefore;
}

// origin holds used symbols and used textures, so a symbol that shares only a texture's name
// clashes too. After the merge, reference() would pick that symbol where the used pack meant its
// picture.
QStringList symbolClashes(const UsedPacks &used, const QJsonArray &ownSymbols, const QString &layoutPath)
{
    QStringList clashes;
    for (const QJsonValue &v : ownSymbols) {
        const QString name = v.toObject().value("name").toString();
        if (used.origin.contains(name))
            clashes << QString("%1: error: symbol '%2': the used pack %3 has that name too")
                           .arg(layoutPath, name, used.origin.value(name));
    }
    return clashes;
}

// Must see the pack's own art alone; once the used textures are merged in, they would clash with
// themselves.
QStringList textureClashes(const UsedPacks &used, const QMap<QString, QString> &ownTextures)
{
    QStringList clashes;
    for (auto it = ownTextures.cbegin(); it != ownTextures.cend(); ++it)
        if (used.textures.contains(it.key()))
            clashes << QString("%1: error: texture '%2': the used pack %3 has that name too")
                           .arg(it.value(), it.key(), used.origin.value(it.key()));
    return clashes;
}

// Works through a list that starts with the pack's own symbols. If "hero" refers to the used
// "glow", which shows "spark", both stay, while a used "smoke" that nothing reaches goes.
void keepWhatIsReached(const UsedPacks &used, const QSet<QString> &ownSymbols, PackSource *src)
{
    QJsonObject symbols = src->data.value("symbols").toObject();
    QSet<QString> reachedSymbols, reachedTextures;
    QStringList todo(ownSymbols.begin(), ownSymbols.end());
    while (!todo.isEmpty()) {
        const QString name = todo.takeLast();
        // Also ends the walk on reference cycles, which are reported by then but still present in
        // the data.
        if (reachedSymbols.contains(name))
            continue;
        reachedSymbols.insert(name);
        QStringList names, textures;
        collect(symbols.value(name), &names, &textures);
        todo << names;
        for (const QString &t : std::as_const(textures))
            reachedTextures.insert(t);
    }
    for (const QJsonValue &v : used.symbols()) {
        const QString name = v.toObject().value("name").toString();
        if (!reachedSymbols.contains(name))
            symbols.remove(name);
    }
    // symbols is a copy, so the removals count only once it is put back.
    src->data.insert("symbols", symbols);
    // Only used textures are candidates; the pack's own art stays even when no symbol shows it.
    for (auto it = used.textures.cbegin(); it != used.textures.cend(); ++it) {
        if (reachedTextures.contains(it.key()))
            continue;
        src->textureFiles.remove(it.key());
        // Keeps untrimmed from naming a texture that has just been removed.
        src->untrimmed.remove(it.key());
    }
}

} // namespace qxpack

#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace qxpack {

struct PackSource;

// The packs a pack uses: a layout's key "uses": ["UI"] names sibling pack folders whose symbols
// and textures the pack's own symbols may reference as if they were its own. What they reach is
// copied into the pack when it is built, so that it needs nothing else at run time.
struct UsedPacks
{
    struct Layout
    {
        QString path;
        QJsonArray symbols; // as written
    };
    QStringList packs;               // in the order they are first used
    QList<Layout> layouts;           // every layout file of theirs
    QMap<QString, QString> textures; // texture name -> art file
    QMap<QString, QString> origin;   // symbol or texture name -> the pack that has it

    QJsonArray symbols() const;
};

// Reads the used packs named by `layoutRoot` (a layout file of the pack in `packDir`), and the
// packs they use in turn, adding to `out` (a pack used twice is read once). Fails with one message
// per fault: a pack that is not there, one that uses itself, a layout that cannot be read.
bool readUsedPacks(const QJsonObject &layoutRoot, const QString &packDir, const QString &layoutPath,
                   UsedPacks *out, QStringList *errors);

// Names the pack's own symbols (of the layout file `layoutPath`) and textures that are also a used
// pack's: the pack may not have them twice.
QStringList symbolClashes(const UsedPacks &used, const QJsonArray &ownSymbols, const QString &layoutPath);
QStringList textureClashes(const UsedPacks &used, const QMap<QString, QString> &ownTextures);

// After compiling the pack with the used packs' symbols and textures: keeps of them only what the
// pack's own symbols reach (through symbols, buttons, clips and nine-slice images).
void keepWhatIsReached(const UsedPacks &used, const QSet<QString> &ownSymbols, PackSource *src);

} // namespace qxpack

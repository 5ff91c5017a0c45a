#pragma once

#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace qxpack {

// A pack's source folder: the art files (one texture each) and the layout compiled into
// the form the data file carries.
struct PackSource
{
    QString name;                        // the folder name, also the name of the data file
    QString dir;                         // absolute path of the folder
    QStringList layoutPaths;             // the layout files, as named in messages
    QMap<QString, QString> textureFiles; // texture name -> art file
    QJsonObject data;                    // the compiled layout
    QSet<QString> untrimmed;             // nine-slice textures keep their border: the grid is drawn on it
};

// Reads and checks a pack folder. On bad sources returns false and fills `errors` with one
// message per fault, each naming the file and, where there is one, the symbol.
bool loadPackSource(const QString &dir, PackSource *out, QStringList *errors);

// The layout of a pack: its layout.json and every NAME.layout.json beside it, merged into one
// (several helpers or areas may each keep their own file in a shared pack). A symbol name may
// appear in one file only; references may cross files.
inline constexpr const char *kLayoutFileName = "layout.json";
inline constexpr const char *kLayoutFilePattern = "*.layout.json";

// Format version of the data file and of the atlas descriptor.
inline constexpr int kPackFormat = 1;

} // namespace qxpack

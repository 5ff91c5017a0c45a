#pragma once

#include <QString>
#include <QStringList>

namespace qxpack {

// The two folders every pack is built for: the scale of the drawing and the folder name.
struct OutputScale
{
    double scale;
    const char *folder;
};
inline constexpr OutputScale kOutputScales[] = {{1.0, "x2"}, {0.5, "x1"}};

// Builds the pack in `sourceDir` into <resDir>/x2/<pack>/ and <resDir>/x1/<pack>/: atlas
// pages <pack>-<n>.png, the atlas descriptor <pack>.atlas and the data file <pack>.dat.
// Nothing is written when the sources are bad; `errors` then says why.
bool buildPack(const QString &sourceDir, const QString &resDir, QStringList *errors);

} // namespace qxpack

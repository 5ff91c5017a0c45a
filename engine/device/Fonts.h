#pragma once

#include <QString>
#include <QStringList>

namespace engine::device {

// The bundled CJK font: registered at start so that every text has glyphs, also on a machine
// (or the offscreen platform) with no system CJK font. The families the app and its templates
// name, "黑体", "simhei" and the rounded "方正粗圆简体", resolve to it.
class Fonts
{
public:
    static constexpr const char *kFileName = "wqy-microhei.ttc";

    // Registers fonts/<kFileName> of `appDir` (empty: the app folder, see appDir()). Safe to call
    // more than once. Returns false when the file is missing or unreadable.
    static bool registerBundled(const QString &appDir = {});
    // The family of the bundled font (empty before registration).
    static QString bundledFamily();
    // The families that are made to resolve to the bundled font.
    static QStringList aliases();
    // The app's installation folder: the QX_APP_DIR environment variable, or the app-root
    // folder next to the binary's folder, or the binary's folder.
    static QString appDir();
};

} // namespace engine::device

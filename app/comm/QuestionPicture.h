#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace engine::media {
class PictureLoader;
}

// The picture rule of a question's `Question` and `analysis`: a text holding ".png" anywhere is
// the path of a picture on the main API server (the base address followed by the text without its
// first two characters); any other text is the picture inline, Base64 after its first
// "data:image/png;base64," is removed.
struct QuestionPicture
{
    static inline const QString DATA_PREFIX = QStringLiteral("data:image/png;base64,");

    static bool isPath(const QString &text) { return text.contains(QStringLiteral(".png")); }
    // The picture's address; empty when the text would lead off the main API server.
    static QString address(const QString &text);
    // The picture's bytes; nothing when the text is not strict Base64.
    static std::optional<QByteArray> inlineBytes(const QString &text);
    // Loads the picture by the rule; the loader reports as it always does (an error for a text that
    // follows neither form).
    static void load(engine::media::PictureLoader &loader, const QString &text);
};

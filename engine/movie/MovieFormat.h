#pragma once

#include "engine/movie/MovieDocument.h"

#include <QByteArrayView>

#include <memory>

namespace engine::movie {

// The movie file: "QXMV", u16 format version, u16 zero, u32 body size, then one zlib (RFC 1950)
// stream holding the body. Everything little-endian.
namespace format {
inline constexpr char kMagic[4] = {'Q', 'X', 'M', 'V'};
inline constexpr quint16 kVersion = 1;
inline constexpr int kHeaderSize = 12;

// Limits for files from outside: a file over any of them is refused, never half loaded.
inline constexpr qsizetype kMaxBodyBytes = 64 * 1024 * 1024;
inline constexpr int kMaxPictureSide = 8192;
inline constexpr qint64 kMaxPicturePixels = 16 * 1024 * 1024;
inline constexpr qint64 kMaxMoviePixels = 64 * 1024 * 1024; // all pictures of a movie, decoded
inline constexpr int kMaxFrames = 100000;
inline constexpr int kMaxSymbols = 65536;
inline constexpr qint64 kMaxPlacements = 400000;
inline constexpr qint64 kMaxTreeSize = 100000; // display objects one symbol may expand to
inline constexpr int kMaxNesting = 64;         // symbols inside symbols: the player recurses per level
inline constexpr int kMaxPlacementsPerFrame = 4096;
inline constexpr int kMaxLabels = 4096;
inline constexpr int kMaxActionsPerFrame = 256;
inline constexpr qint64 kMaxShapeElements = 200000;
inline constexpr int kMaxStringBytes = 1024 * 1024;
inline constexpr int kMaxPropertyDepth = 8;
inline constexpr double kMaxStageSide = 10000;
inline constexpr double kMaxFrameRate = 120;
inline constexpr double kMaxFilterBlur = 255; // pixels; filters allocate layers by their reach
inline constexpr double kMaxFilterDistance = 1000;
inline constexpr double kMaxCoordinate = 1e6;    // positions and shape points, design units
inline constexpr double kMaxMatrixScale = 1000;  // each of a, b, c, d
inline constexpr double kMaxColourValue = 10000; // colour transforms and colour matrices
// Shape segments that one symbol may draw, each placement counted (a setting of the loader).
inline constexpr qint64 kDefaultMaxDrawnSegments = 1000000;
} // namespace format

struct ParseResult
{
    std::shared_ptr<const MovieDocument> document;
    QString error; // set when document is null

    explicit operator bool() const { return document != nullptr; }
};

// Encodes a document (compiler and fixtures); the document is expected to be valid.
QByteArray writeMovie(const MovieDocument &doc, int compressionLevel = 6);

// Reads untrusted bytes: every damage is a ParseResult with an error, never a crash.
ParseResult readMovie(QByteArrayView bytes, qint64 maxDrawnSegments = format::kDefaultMaxDrawnSegments);

// Checks references, ranges and sizes of a document (also used on what the compiler builds).
QString validateMovie(const MovieDocument &doc, qint64 maxDrawnSegments = format::kDefaultMaxDrawnSegments);

// Width and height of a PNG from its header; false when it is no PNG.
bool pngSize(QByteArrayView png, int &width, int &height);

} // namespace engine::movie

#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

namespace qxtest {

// The whole file, or nothing when it cannot be read.
QByteArray readFile(const QString &path);
// Writes the whole file, making its folder first; false when it cannot be written.
bool writeFile(const QString &path, const QByteArray &bytes);

// A PNG of one colour, and a silent mono 16-bit WAV of `samples` at `rate`.
QByteArray pngBytes(int width, int height, QRgb colour = 0xffff0000);
QByteArray wavBytes(int samples, int rate = 8000);

} // namespace qxtest

/*
 * Reads and writes whole files for tests and builds small PNG and WAV data in memory.
 */
#include "Files.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace qxtest {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // The result is not checked, as a missing folder makes open() fail below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A short write counts as failure too.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray pngBytes(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

QByteArray wavBytes(int samples, int rate)
{
    QByteArray file;
    QDataStream h(&file, QIODevice::WriteOnly);
    // WAV numbers are little-endian, while QDataStream defaults to big-endian.
    h.setByteOrder(QDataStream::LittleEndian);
    h.writeRawData("RIFF", 4);
    // Bytes after this field: 100 samples give 200 data bytes and a size of 236.
    h << quint32(36 + samples * 2);
    h.writeRawData("WAVEfmt ", 8);
    h << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2)
      << quint16(16);
    h.writeRawData("data", 4);
    h << quint32(samples * 2);
    // Zero is silence in signed 16-bit samples.
    return file + QByteArray(samples * 2, '\0');
}

} // namespace qxtest

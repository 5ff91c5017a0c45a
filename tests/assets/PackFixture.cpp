/*
 * Gives a test a temporary folder in which to write a pack's sources and build them into a sibling
 * res folder. The constructor makes the pack's source folder, the write methods fill it, and
 * build() passes both folders to the packer, which reports into the stored message list.
 */
#include "PackFixture.h"

#include "PackWriter.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

PackFixture::PackFixture(const QString &pack) : m_pack(pack)
{
    // mkpath also creates the missing src parent. write() opens files but makes no folders, so
    // this has to come first.
    QDir(m_dir.path()).mkpath("src/" + pack);
}

QString PackFixture::sourceDir() const
{
    return m_dir.filePath("src/" + m_pack);
}

QString PackFixture::resDir() const
{
    return m_dir.filePath("res");
}

QString PackFixture::outDir(int scale) const
{
    return QString("%1/x%2/%3").arg(resDir()).arg(scale).arg(m_pack);
}

void PackFixture::write(const QString &file, const QByteArray &bytes)
{
    QFile f(QDir(sourceDir()).filePath(file));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

void PackFixture::writeBeside(const QString &pack, const QString &file, const QByteArray &bytes)
{
    QDir(m_dir.path()).mkpath("src/" + pack);
    QFile f(m_dir.filePath("src/" + pack + "/" + file));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

void PackFixture::writeSvg(const QString &name, int w, int h, int margin, const char *colour)
{
    write(name + ".svg", svg(w, h, margin, colour));
}

QByteArray PackFixture::svg(int w, int h, int margin, const char *colour)
{
    // For w 60, h 40 and margin 5, the rect starts at (5, 5) and measures 50 x 30.
    return QString("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                   "viewBox=\"0 0 %1 %2\"><rect x=\"%3\" y=\"%3\" width=\"%4\" height=\"%5\" "
                   "fill=\"%6\"/></svg>")
        .arg(w)
        .arg(h)
        .arg(margin)
        .arg(w - 2 * margin)
        .arg(h - 2 * margin)
        .arg(colour)
        .toUtf8();
}

bool PackFixture::build()
{
    return qxpack::buildPack(sourceDir(), resDir(), &m_errors);
}

QString demoSourceDir()
{
    return QStringLiteral(QX_SOURCE_DIR "/assets/packs/demo");
}

QString buildResDir()
{
    return qxtest::appDir() + "/res";
}

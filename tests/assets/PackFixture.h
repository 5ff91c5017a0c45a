#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A pack source folder written by a test, and a res folder to build it into.
class PackFixture
{
public:
    explicit PackFixture(const QString &pack = "pk");

    QString pack() const { return m_pack; }
    QString sourceDir() const;
    QString resDir() const;
    QString outDir(int scale) const; // res/x<scale>/<pack>

    void write(const QString &file, const QByteArray &bytes);
    void writeLayout(const QByteArray &json) { write("layout.json", json); }
    // A file of another pack folder beside this one (a pack this one uses).
    void writeBeside(const QString &pack, const QString &file, const QByteArray &bytes);
    // A plain SVG square of `w` x `h` design units, with a transparent border of `margin`.
    void writeSvg(const QString &name, int w, int h, int margin = 0, const char *colour = "#ff8800");
    static QByteArray svg(int w, int h, int margin = 0, const char *colour = "#ff8800");

    // Runs the packer; the messages are in errors().
    bool build();
    const QStringList &errors() const { return m_errors; }

private:
    QTemporaryDir m_dir;
    QString m_pack;
    QStringList m_errors;
};

// The source of the demo pack and the res folder of the build tree.
QString demoSourceDir();
QString buildResDir();

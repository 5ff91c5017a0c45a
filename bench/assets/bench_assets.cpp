// Load time of a pack of four 2048 x 2048 atlas pages, from enqueue to completion, against the
// bare cost of decoding the same PNG files and inflating the same data file in a loop.
#include "PackWriter.h"
#include "engine/assets/AssetManager.h"
#include "engine/base/Zlib.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThreadPool>

#include <algorithm>

namespace {

// A photo-like picture: soft gradients with a little grain, so that PNG decoding costs what
// real art costs (neither flat colour nor pure noise).
QImage picture(int side, int seed)
{
    QImage img(side, side, QImage::Format_ARGB32);
    QRandomGenerator rng(seed);
    for (int y = 0; y < side; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const int grain = int(rng.bounded(9)) - 4;
            row[x] = qRgba(std::clamp((x * 255) / side + grain, 0, 255),
                           std::clamp((y * 255) / side + grain, 0, 255),
                           std::clamp(((x + y + seed * 97) % side) * 255 / side + grain, 0, 255), 255);
        }
    }
    return img;
}

QString makePack(const QTemporaryDir &tmp)
{
    const QString src = tmp.filePath("src/bench");
    QDir().mkpath(src);
    // 16 pictures of 1023 px: four per 2048 page with the padding, four full pages.
    QJsonArray symbols;
    for (int i = 0; i < 16; ++i) {
        const QString name = QString("pic%1").arg(i);
        picture(1023, i).save(src + "/" + name + ".png");
        symbols.append(QJsonObject{{"name", "img_" + name}, {"type", "image"}, {"texture", name}});
    }
    QFile layout(src + "/layout.json");
    layout.open(QIODevice::WriteOnly);
    layout.write(QJsonDocument(QJsonObject{{"symbols", symbols}}).toJson());
    layout.close();
    QStringList errors;
    if (!qxpack::buildPack(src, tmp.filePath("res"), &errors))
        qFatal("%s", qPrintable(errors.join('\n')));
    return tmp.filePath("res/x2/bench");
}

double managedLoad(const QString &folder)
{
    engine::assets::AssetManager m(2);
    QEventLoop loop;
    QObject::connect(&m, &engine::assets::AssetManager::completed, &loop, &QEventLoop::quit);
    QElapsedTimer t;
    t.start();
    m.enqueue(folder);
    m.loadQueue();
    loop.exec();
    const double ms = t.nsecsElapsed() / 1e6;
    if (!m.texture("pic15"))
        qFatal("the pack did not load");
    return ms;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    QTextStream out(stdout);
    out << "building the pack..." << Qt::endl;
    const QString folder = makePack(tmp);
    const QStringList pages = QDir(folder).entryList({"*.png"}, QDir::Files, QDir::Name);
    out << "pages: " << pages.size();
    for (const QString &p : pages)
        out << " " << QImage(folder + "/" + p).size().width() << "x"
            << QImage(folder + "/" + p).size().height();
    out << Qt::endl;

    const int rounds = 7;
    QList<double> managed, bare;
    for (int r = 0; r < rounds; ++r) {
        managed << managedLoad(folder);
        {
            QElapsedTimer t;
            t.start();
            for (const QString &p : pages) {
                QImage img(folder + "/" + p);
                if (img.isNull())
                    qFatal("cannot decode %s", qPrintable(p));
            }
            QFile f(folder + "/bench.dat");
            f.open(QIODevice::ReadOnly);
            QByteArray json;
            QString error;
            engine::base::zlibInflate(f.readAll(), 64 * 1024 * 1024, json, error);
            if (QJsonDocument::fromJson(json).isNull())
                qFatal("bad data file");
            bare << t.nsecsElapsed() / 1e6;
        }
    }
    // The same load with a single worker thread: the manager's own overhead, without the gain
    // of decoding pages side by side.
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QList<double> serial;
    for (int r = 0; r < rounds; ++r)
        serial << managedLoad(folder);
    QThreadPool::globalInstance()->setMaxThreadCount(threads);

    const double m = median(managed), b = median(bare), s = median(serial);
    out << QString("asset manager, enqueue to completion: %1 ms (median of %2)").arg(m, 0, 'f', 1).arg(rounds)
        << Qt::endl;
    out << QString("bare decode + inflate loop:          %1 ms").arg(b, 0, 'f', 1) << Qt::endl;
    out << QString("ratio: %1 (goal <= 1.3)").arg(m / b, 0, 'f', 2) << Qt::endl;
    out << QString("asset manager, one worker thread:     %1 ms, ratio %2")
               .arg(s, 0, 'f', 1)
               .arg(s / b, 0, 'f', 2)
        << Qt::endl;
    return 0;
}

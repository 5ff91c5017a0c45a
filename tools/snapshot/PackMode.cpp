// --pack P --symbol S [--scale 1|2] OUT.png: one symbol of an asset pack, as the builder makes it.
#include "SnapshotMode.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/assets/AssetBuilder.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Renderer.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QPainter>
#include <QTextStream>
#include <QTimer>

#include <cmath>
#include <memory>

using namespace engine;

namespace {

QString appFolder()
{
    const QString env = qEnvironmentVariable("QX_APP_DIR");
    if (!env.isEmpty())
        return env;
    // The build tree keeps the app folder beside bin/.
    const QString beside = QCoreApplication::applicationDirPath() + "/../app-root";
    return QDir(beside).exists() ? QDir(beside).absolutePath() : QCoreApplication::applicationDirPath();
}

int runPack(const QStringList &args)
{
    QTextStream err(stderr);
    const QString pack = qxsnapshot::optionValue(args, "--pack");
    const QString symbol = qxsnapshot::optionValue(args, "--symbol");
    const int scale = qxsnapshot::optionValue(args, "--scale", "2") == "1" ? 1 : 2;
    const QString out = qxsnapshot::outputPath(args, {"--pack", "--symbol", "--scale"});
    if (pack.isEmpty() || symbol.isEmpty()) {
        err << "qxsnapshot: --pack and --symbol are both needed\n";
        return 2;
    }

    anim::Clock clock(anim::Clock::Mode::Manual);
    anim::Juggler juggler(&clock);
    anim::Juggler::setMain(&juggler);

    assets::AssetManager manager(scale);
    QString error;
    QObject::connect(&manager, &assets::AssetManager::loadError,
                     [&](const QString &, const QString &message) { error = message; });
    QEventLoop loop;
    QObject::connect(&manager, &assets::AssetManager::completed, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    const QString folder = manager.packFolder(appFolder(), pack);
    manager.enqueue(folder);
    manager.loadQueue();
    loop.exec();
    if (!manager.hasData(pack)) {
        err << "qxsnapshot: cannot load " << folder << ": " << error << "\n";
        return 1;
    }

    assets::AssetBuilder builder(manager.data(pack), &manager);
    std::unique_ptr<display::DisplayObject> object(builder.create(symbol));
    if (!object) {
        err << "qxsnapshot: pack " << pack << " has no symbol " << symbol << "\n";
        return 1;
    }
    // One pixel per design unit at both scales, so that the two pictures compare side by side.
    const QRectF bounds = object->bounds(object.get());
    QImage image(std::max(1, int(std::ceil(bounds.width()))), std::max(1, int(std::ceil(bounds.height()))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(240, 240, 240));
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        display::Renderer::draw(object.get(), &painter, QTransform::fromTranslate(-bounds.x(), -bounds.y()));
    }
    anim::Juggler::setMain(nullptr);
    return qxsnapshot::savePng(image, out) ? 0 : 1;
}

} // namespace

QX_SNAPSHOT_MODE("--pack", "--pack PACK --symbol NAME [--scale 1|2] OUT.png", runPack);

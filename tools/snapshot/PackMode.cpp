// --pack P --symbol S [--scale 1|2] OUT.png: one symbol of an asset pack, as the builder makes it;
// --pack P --sheet: the pack's sample sheet (the UI pack's shows the app's visual language).
#include "SnapshotMode.h"

#include "CommandLine.h"

#include "engine/anim/Clock.h"
#include "engine/anim/Juggler.h"
#include "engine/assets/AssetBuilder.h"
#include "engine/assets/AssetManager.h"
#include "engine/device/Storage.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Renderer.h"

#include <QCommandLineParser>
#include <QEventLoop>
#include <QPainter>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimer>

#include <cmath>
#include <memory>

using namespace engine;

namespace {

int runPack(const QCommandLineParser &parser, const QString &out)
{
    QTextStream err(stderr);
    const QString pack = parser.value("pack");
    const bool sheet = parser.isSet("sheet");
    if (sheet && parser.isSet("symbol"))
        cli::fail("--sheet and --symbol both name what to draw; give one");
    // With --sheet the name stays empty for now: it can only be found among the pack's symbols
    // once the pack is loaded.
    QString symbol = sheet ? QString() : qxsnapshot::symbolOption(parser, "pack");
    // Picks which of the pack's asset scales is loaded. It does not change the size of the
    // picture.
    const int scale = cli::integer(parser, "scale", 1, 2, 2);
    if (pack.isEmpty())
        cli::fail("--pack needs the name of a pack");

    anim::Clock clock(anim::Clock::Mode::Manual);
    anim::Juggler juggler(&clock);
    anim::Juggler::setMain(&juggler);

    assets::AssetManager manager(scale);
    QString error;
    // The message is only kept here, and is printed below if the pack turns out to have no data.
    QObject::connect(&manager, &assets::AssetManager::loadError,
                     [&](const QString &, const QString &message) { error = message; });
    QEventLoop loop;
    QObject::connect(&manager, &assets::AssetManager::completed, &loop, &QEventLoop::quit);
    // Ends the wait after a minute, should the completed signal not arrive.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    const QString folder = manager.packFolder(device::Storage::defaultInstallDir(), pack);
    manager.enqueue(folder);
    manager.loadQueue();
    loop.exec();
    // The loop may have ended by completion or by the timer, so the data itself is the test. After
    // a timeout the error text can be empty.
    if (!manager.hasData(pack)) {
        err << "qxsnapshot: cannot load " << folder << ": " << error << "\n";
        return 1;
    }

    assets::AssetBuilder builder(manager.data(pack), &manager);
    if (sheet) {
        // The pattern is tied to the end of the name: UiSampleSheet would match, SampleSheetRow
        // would not. Exactly one match is required, because with several there would be no rule to
        // choose by.
        const QStringList sheets = builder.symbolNames().filter(QRegularExpression("SampleSheet$"));
        if (sheets.size() != 1)
            cli::fail(QStringLiteral("pack %1 has %2 sample sheets (symbols ending in SampleSheet), not one")
                          .arg(pack)
                          .arg(sheets.size()));
        symbol = sheets.constFirst();
    }
    // Asked before creating, so that a mistyped name is answered with the sorted list of names,
    // while a failed creation keeps its own message.
    if (!builder.hasSymbol(symbol)) {
        QStringList names = builder.symbolNames();
        names.sort();
        cli::fail(
            QStringLiteral("pack %1 has no symbol '%2'; it has: %3").arg(pack, symbol, names.join(", ")));
    }
    std::unique_ptr<display::DisplayObject> object(builder.create(symbol));
    if (!object) {
        err << "qxsnapshot: symbol " << symbol << " of pack " << pack << " could not be made\n";
        return 1;
    }
    // One pixel per design unit at both scales, so that the two pictures compare side by side.
    const QRectF bounds = object->bounds(object.get());
    // Sizes are rounded up, so 120.3 units take 121 pixels. The minimum of 1 keeps a symbol with
    // empty bounds from giving a null image, which could be neither painted nor saved.
    QImage image(std::max(1, int(std::ceil(bounds.width()))), std::max(1, int(std::ceil(bounds.height()))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(240, 240, 240));
    {
        // The painter lives in a block of its own so that it has finished with the image before
        // the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Moves the top left corner of the bounds to the image's origin. A symbol whose bounds
        // start at x = -15 is shifted 15 to the right; without this, its left part would fall
        // outside the picture.
        display::Renderer::draw(object.get(), &painter, QTransform::fromTranslate(-bounds.x(), -bounds.y()));
    }
    anim::Juggler::setMain(nullptr);
    return qxsnapshot::savePng(image, out) ? 0 : 1;
}

} // namespace

QX_SNAPSHOT_MODE("pack", "PACK",
                 "One symbol of an asset pack, as the builder makes it (--scale 1 or 2), or with --sheet the "
                 "pack's sample sheet.",
                 runPack, "symbol", "scale", "sheet");

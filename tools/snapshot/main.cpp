#include "SnapshotMode.h"

#include "engine/device/Fonts.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"

#include <QApplication>
#include <QTextStream>

namespace qxsnapshot {

namespace {
QList<Mode> &registry()
{
    static QList<Mode> all;
    return all;
}
} // namespace

bool registerMode(const QString &option, const QString &usage, ModeFunction run)
{
    registry().append({option, usage, std::move(run)});
    return true;
}

const QList<Mode> &modes()
{
    return registry();
}

QString optionValue(const QStringList &args, const QString &name, const QString &fallback)
{
    const int i = int(args.indexOf(name));
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : fallback;
}

QString outputPath(const QStringList &args, const QStringList &optionsWithValues)
{
    QString out;
    for (int i = 0; i < args.size(); ++i) {
        if (optionsWithValues.contains(args.at(i))) {
            ++i;
            continue;
        }
        if (!args.at(i).startsWith(u"--"_qs))
            out = args.at(i);
    }
    return out;
}

QImage renderAlone(engine::display::DisplayObject *object, QSize size, bool overlay, const QColor &background)
{
    if (!object)
        return {};
    if (size.isEmpty()) {
        const QRectF b = object->bounds(object->parentSprite());
        object->setPosition(object->x() - b.x(), object->y() - b.y());
        size = QSize(std::max(1, int(std::ceil(b.width()))), std::max(1, int(std::ceil(b.height()))));
    }
    engine::display::Stage stage(size);
    stage.setBackgroundColor(background);
    (overlay ? stage.overlayRoot() : stage.gpuRoot())->addChild(object);
    return stage.renderImage();
}

bool savePng(const QImage &image, const QString &path)
{
    if (path.isEmpty()) {
        QTextStream(stderr) << "qxsnapshot: no output file given\n";
        return false;
    }
    if (image.isNull() || !image.save(path, "PNG")) {
        QTextStream(stderr) << "qxsnapshot: could not write " << path << "\n";
        return false;
    }
    return true;
}

} // namespace qxsnapshot

int main(int argc, char *argv[])
{
    // No window: render offscreen unless the caller picked a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    engine::device::Fonts::registerBundled();
    const QStringList args = app.arguments().mid(1);
    for (const qxsnapshot::Mode &mode : qxsnapshot::modes()) {
        // "--mode farm" names an option and its value; other modes are one option.
        const QStringList words = mode.option.split(u' ');
        if (words.size() == 2 ? qxsnapshot::optionValue(args, words[0]) == words[1]
                              : args.contains(mode.option))
            return mode.run(args);
    }
    QTextStream err(stderr);
    err << "usage:\n";
    for (const qxsnapshot::Mode &mode : qxsnapshot::modes())
        err << "  qxsnapshot " << mode.usage << "\n";
    return 2;
}

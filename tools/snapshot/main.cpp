/*
 * Runs the qxsnapshot tool: it keeps the list of modes, turns the command line into one chosen
 * mode, and calls that mode with the services set up. Modes add themselves to the list during
 * static initialisation, so it is filled before main builds the parser and the help text from it.
 * main then picks the mode, rejects shared options the mode does not read, and returns its exit
 * code. The remaining functions are helpers for the modes: they read shared options, render a
 * single object and write the PNG.
 */
#include "SnapshotMode.h"

#include "AppInfo.h"
#include "CommandLine.h"

#include "engine/base/StartOptions.h"
#include "engine/device/Fonts.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/services/Services.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QRegularExpression>
#include <QTextStream>

#include <climits>

namespace qxsnapshot {

namespace {

// The list is a local static, built on first use, because registerMode is called from static
// initialisers in several source files whose relative order the language does not fix. A plain
// global could still be unconstructed at that point. For the same reason, the order of modes from
// different files is not something to rely on.
QList<Mode> &registry()
{
    static QList<Mode> all;
    return all;
}

// The options that several modes read; each mode names those it reads.
const QList<QCommandLineOption> &sharedOptions()
{
    // The first name of each option is the key that a mode's reads list must match exactly. An
    // entry without a value name is a flag, such as --sheet.
    static const QList<QCommandLineOption> options = {
        {QStringLiteral("symbol"), QStringLiteral("The symbol to draw."), QStringLiteral("NAME")},
        {QStringLiteral("file"), QStringLiteral("A library file to take the symbol from."),
         QStringLiteral("FILE")},
        {QStringLiteral("frame"), QStringLiteral("The frame to draw (from 1)."), QStringLiteral("N")},
        {QStringLiteral("scale"), QStringLiteral("The scale to draw at."), QStringLiteral("S")},
        {QStringLiteral("answer"), QStringLiteral("A kept answer to restore in the question."),
         QStringLiteral("TEXT")},
        {QStringLiteral("sheet"),
         QStringLiteral("The pack's sample sheet (its symbol ending in SampleSheet).")},
        {QStringLiteral("screen"),
         QStringLiteral("The screen size a screen of the app is drawn at (see the mode)."),
         QStringLiteral("WxH")},
        {QStringLiteral("popup"), QStringLiteral("The popup or panel of the screen to show (see the mode)."),
         QStringLiteral("NAME")},
        {QStringLiteral("friend"), QStringLiteral("The friend's farm, visited from the pupil's.")},
        {QStringLiteral("info"), QStringLiteral("The info box of a growing plot.")},
        {QStringLiteral("lesson"), QStringLiteral("The demo lesson to open."), QStringLiteral("NAME")},
        {QStringLiteral("tap"),
         QStringLiteral("Taps a child (or @X,Y, a point of the stage), in order with --advance."),
         QStringLiteral("PATH")},
        {QStringLiteral("advance"), QStringLiteral("Runs the clock for S seconds."), QStringLiteral("S")},
    };
    return options;
}

// Builds one usage line per mode from its registration, for example "--template CODE [--lesson
// NAME] [--tap PATH] [--advance S] OUT.png". A screen shows its own name in place of the value
// name, as in "--mode studyCircle". A name in reads that matches no shared option is left out of
// the line.
QString modeList()
{
    QString text;
    for (const Mode &mode : registry()) {
        text += QStringLiteral("\n  --") + mode.name;
        if (!mode.screen.isEmpty())
            text += QLatin1Char(' ') + mode.screen;
        else if (!mode.valueName.isEmpty())
            text += QLatin1Char(' ') + mode.valueName;
        for (const QString &option : mode.reads)
            for (const QCommandLineOption &shared : sharedOptions())
                if (shared.names().constFirst() == option)
                    text += shared.valueName().isEmpty()
                                ? QStringLiteral(" [--%1]").arg(option)
                                : QStringLiteral(" [--%1 %2]").arg(option, shared.valueName());
        text += QStringLiteral(" OUT.png");
    }
    return text;
}

// The screens that --mode draws, for its help and its errors.
QStringList screenNames()
{
    QStringList names;
    for (const Mode &mode : registry())
        if (!mode.screen.isEmpty())
            names << mode.screen;
    return names;
}

// What the command line picks: the one mode whose option is given (for --mode, the screen it names).
const Mode *chosenMode(const QCommandLineParser &parser)
{
    // This points into the registry's list, so it holds only while nothing more is registered;
    // appending could move the entries.
    const Mode *chosen = nullptr;
    auto pick = [&](const Mode &mode) {
        if (chosen)
            cli::fail(QStringLiteral("--%1 and --%2 are two modes; pick one").arg(chosen->name, mode.name));
        chosen = &mode;
    };
    // Screens are skipped here because they all carry the name "mode": a single --mode would
    // otherwise match every one of them and be reported as two modes.
    for (const Mode &mode : registry())
        if (mode.screen.isEmpty() && parser.isSet(mode.name))
            pick(mode);
    if (parser.isSet(QStringLiteral("mode"))) {
        const QString screen = parser.value(QStringLiteral("mode"));
        const Mode *drawn = nullptr;
        for (const Mode &mode : registry())
            if (!mode.screen.isEmpty() && mode.screen == screen)
                drawn = &mode;
        if (!drawn)
            cli::fail(
                QStringLiteral("--mode %1: the screens drawn are %2").arg(screen, screenNames().join(", ")));
        // Going through pick as well makes --mode clash with any ordinary mode given beside it.
        // The dereference relies on cli::fail not returning.
        pick(*drawn);
    }
    if (!chosen)
        cli::fail(QStringLiteral("no mode given (see --help)"));
    return chosen;
}

} // namespace

// The result is always true and carries no news; it gives the registration macros a value to
// initialise a static with, which is what makes the call happen before main.
bool registerMode(Mode mode)
{
    registry().append(std::move(mode));
    return true;
}

const QList<Mode> &modes()
{
    return registry();
}

int frameOption(const QCommandLineParser &parser)
{
    return cli::integer(parser, QStringLiteral("frame"), 1, INT_MAX, 1);
}

QString symbolOption(const QCommandLineParser &parser, const QString &mode)
{
    // An option that is not given reads as an empty string, so a missing --symbol and an empty one
    // fail alike.
    const QString symbol = parser.value(QStringLiteral("symbol"));
    if (symbol.isEmpty())
        cli::fail(QStringLiteral("--%1 needs --symbol NAME").arg(mode));
    return symbol;
}

QSize screenOption(const QCommandLineParser &parser, QSize fallback)
{
    const QString name = QStringLiteral("screen");
    if (!parser.isSet(name))
        return fallback;
    // Five digits at most keep toInt within range. Text that does not match leaves an invalid
    // QSize of -1 by -1, which the range check below rejects together with sizes such as 99x500.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
    const QRegularExpressionMatch m = form.match(parser.value(name).trimmed());
    const QSize size = m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
    if (size.width() < 100 || size.height() < 100 || size.width() > 8192 || size.height() > 8192)
        cli::fail(
            QStringLiteral("--screen needs WxH from 100x100 to 8192x8192 (for example 2340x1080), not '%1'")
                .arg(parser.value(name)));
    return size;
}

QImage renderAlone(engine::display::DisplayObject *object, QSize size, bool overlay, const QColor &background)
{
    // A null object gives a null image, which savePng reports as a failure to write.
    if (!object)
        return {};
    if (size.isEmpty()) {
        // The bounds are taken in the parent's coordinates, the same ones the position uses. An
        // object at x 30 whose bounds start at 18 moves to 12, so its left edge lands on 0. Sizes
        // round up, 100.2 to 101, so no edge is cut, and the minimum of 1 keeps the stage from
        // being empty.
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
    // The format is named explicitly, so the file is a PNG whatever the extension of the path.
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
    // The platform plugin is chosen while QApplication is constructed, so the environment variable
    // has to be set before this line.
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qxsnapshot"));

    return cli::run([&] {
        using qxsnapshot::Mode;
        QCommandLineParser parser;
        parser.setApplicationDescription(
            QStringLiteral("Draws a scene of the app into a PNG file, without a window. "
                           "One mode at a time:") +
            qxsnapshot::modeList());
        cli::addStandardOptions(parser);
        // All screens share the single --mode option, since a parser takes an option name only
        // once; their descriptions are gathered into its help text.
        QString screens;
        for (const Mode &mode : qxsnapshot::modes()) {
            if (mode.screen.isEmpty())
                parser.addOption(QCommandLineOption(mode.name, mode.description, mode.valueName));
            else
                screens += QStringLiteral(" %1: %2").arg(mode.screen, mode.description);
        }
        if (!screens.isEmpty())
            parser.addOption(QCommandLineOption(
                QStringLiteral("mode"), QStringLiteral("A screen of the app with demo data.") + screens,
                QStringLiteral("NAME")));
        parser.addOptions(qxsnapshot::sharedOptions());
        parser.addPositionalArgument(QStringLiteral("OUT.png"), QStringLiteral("The picture to write."));
        // Exactly one positional argument is demanded, which the constFirst call at the end
        // depends on.
        cli::parse(parser, 1, 1);

        const Mode *chosen = qxsnapshot::chosenMode(parser);
        // The parser accepts every shared option for every mode, so misuse is caught here:
        // --template with --popup ends in "--popup does not apply to --template".
        for (const QCommandLineOption &option : qxsnapshot::sharedOptions()) {
            const QString name = option.names().constFirst();
            if (parser.isSet(name) && !chosen->reads.contains(name))
                cli::fail(QStringLiteral("--%1 does not apply to --%2")
                              .arg(name, chosen->screen.isEmpty() ? chosen->name : "mode " + chosen->screen));
        }
        engine::device::Fonts::registerBundled();
        // The app's own back ends, as the app installs them; a snapshot plays no sound. The
        // options above are the snapshot's own, none of them the app's start options.
        engine::base::StartOptions options;
        options.set(QStringLiteral("mute"), {});
        engine::services::Services::setUp(options, qx::kAppName);
        // The scope is a named local so that it lasts until the mode has returned; a temporary
        // would end before the mode ran.
        const engine::services::Services::Scope services;
        return chosen->run(parser, parser.positionalArguments().constFirst());
    });
}

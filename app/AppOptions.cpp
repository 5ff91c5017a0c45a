/*
 * Turns the command line into StartOptions, refusing bad values before any service sees them.
 * fromCommandLine() runs read() inside cli::run; read() declares the options, parses, then passes
 * each given value through checkValue() and stores it under the option's own name. A failed check
 * goes to cli::fail with one message shape. Values are stored as typed, so the checks accept or
 * refuse but convert nothing.
 */
#include "AppOptions.h"

#include "engine/device/Device.h"
#include "engine/net/ServerSettings.h"

#include "CommandLine.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kApi = QStringLiteral("api"), kFarm = QStringLiteral("farm"), kChat = QStringLiteral("chat"),
              kConfig = QStringLiteral("config"), kOs = QStringLiteral("os"),
              kScreen = QStringLiteral("screen"), kWindow = QStringLiteral("window"),
              kScale = QStringLiteral("scale"), kStorage = QStringLiteral("storage"),
              kAppDir = QStringLiteral("app-dir"), kMute = QStringLiteral("mute");

void check(bool good, const QString &option, const QString &needs, const QString &value)
{
    if (!good)
        cli::fail(QStringLiteral("--%1 needs %2, not '%3'").arg(option, needs, value));
}

// Every value is checked here, so that none is ignored later by the service that reads it.
void checkValue(const QString &name, const QString &value)
{
    if (name == kApi || name == kFarm) {
        check(!engine::net::ServerSettings::normalizedBase(value).isEmpty(), name,
              QStringLiteral("an http(s) address"), value);
    } else if (name == kChat) {
        // A throwaway object lends its parser for the check; the setting itself travels on as text
        // in StartOptions.
        engine::net::ServerSettings settings;
        check(settings.setChat(value), name, QStringLiteral("HOST:PORT"), value);
    } else if (name == kConfig) {
        check(QFileInfo(value).isFile(), name, QStringLiteral("a settings file that exists"), value);
    } else if (name == kOs) {
        // Blank text is refused, but surrounding spaces in an accepted name are kept, since only
        // the test trims.
        check(!value.trimmed().isEmpty(), name, QStringLiteral("the name of a system"), value);
    } else if (name == kScreen || name == kWindow) {
        check(engine::device::Device::parseSize(value).isValid(), name, QStringLiteral("a size WIDTHxHEIGHT"),
              value);
    } else if (name == kScale) {
        // The comparison is on the exact text, so "2.0" or " 2" is refused although it means the
        // same number.
        check(value == QLatin1String("1") || value == QLatin1String("2"), name, QStringLiteral("1 or 2"),
              value);
    } else if (name == kStorage) {
        // The private folder must be there before anything is kept in it.
        check(!value.isEmpty() && QDir().mkpath(value) && QFileInfo(value).isWritable(), name,
              QStringLiteral("a folder that can be made and written"), value);
    } else if (name == kAppDir) {
        check(QFileInfo(value).isDir(), name, QStringLiteral("the installation folder"), value);
    }
}

engine::base::StartOptions read()
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("学习乐园: the learning app."));
    cli::addStandardOptions(parser);
    // This list feeds both the parser and the loop below. A new option with a value needs an entry
    // here and a branch in checkValue(), which lets a name it does not know pass unchecked.
    const QList<QCommandLineOption> withValues = {
        {kApi, QStringLiteral("Base address of the main API server."), QStringLiteral("URL")},
        {kFarm, QStringLiteral("Base address of the farm server."), QStringLiteral("URL")},
        {kChat, QStringLiteral("The chat server."), QStringLiteral("HOST:PORT")},
        {kConfig, QStringLiteral("Server settings (INI: api=, farm=, chat=); options given here win."),
         QStringLiteral("FILE")},
        {kOs, QStringLiteral("The system the app takes itself to run on (ios, Android 13, ...)."),
         QStringLiteral("NAME")},
        {kScreen, QStringLiteral("The device's full-screen size in pixels."), QStringLiteral("WxH")},
        {kWindow, QStringLiteral("The app window's size in pixels."), QStringLiteral("WxH")},
        {kScale, QStringLiteral("Asset folder to draw from: res/x1 or res/x2."), QStringLiteral("1|2")},
        {kStorage, QStringLiteral("The app's private folder (made when missing)."), QStringLiteral("DIR")},
        {kAppDir, QStringLiteral("The installation folder (res/, sound/, swf/temp/)."),
         QStringLiteral("DIR")},
    };
    parser.addOptions(withValues);
    parser.addOption({kMute, QStringLiteral("Play no sound.")});
    cli::parse(parser);

    engine::base::StartOptions options;
    for (const QCommandLineOption &option : withValues) {
        const QString name = option.names().constFirst();
        if (!parser.isSet(name))
            continue;
        // For a repeated option Qt gives the last value: "--scale 1 --scale 2" stores "2", and the
        // "1" is not checked.
        const QString value = parser.value(name);
        checkValue(name, value);
        options.set(name, value);
    }
    // A flag has no value, so it is stored with an empty string and its presence alone carries the
    // meaning.
    if (parser.isSet(kMute))
        options.set(kMute, QString());
    return options;
}

} // namespace

std::optional<engine::base::StartOptions> AppOptions::fromCommandLine()
{
    // Assigned only when read() returns, so it stays empty whenever the run ends before that, as
    // with --help or a bad value.
    std::optional<engine::base::StartOptions> options;
    cli::run([&] {
        options = read();
        return 0;
    });
    return options;
}

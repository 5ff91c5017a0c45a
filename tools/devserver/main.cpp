#include "DevServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

bool readPort(const QCommandLineParser &parser, const QString &name, quint16 *port)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    const uint value = parser.value(name).toUInt(&ok);
    if (!ok || value > 65535) {
        std::fprintf(stderr, "qxdevserver: --%s needs a port number from 0 to 65535\n", qPrintable(name));
        return false;
    }
    *port = static_cast<quint16>(value);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qxdevserver"));
    qSetMessagePattern(QStringLiteral("[%{time hh:mm:ss}] %{message}"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Local stand-in servers for the app: main API, farm and chat, on loopback."));
    parser.addHelpOption();
    parser.addOptions({
        {"api-port", "Port of the main API server (0 picks a free one).", "N", "18080"},
        {"farm-port", "Port of the farm server (0 picks a free one).", "N", "18081"},
        {"chat-port", "Port of the chat server (0 picks a free one).", "N", "6002"},
        {"data", "Folder that keeps the accounts registered at run time.", "DIR"},
        {"log-requests", "Also write every decoded request as one JSON line to FILE.", "FILE"},
    });
    parser.process(app);

    devserver::Options options;
    if (!readPort(parser, "api-port", &options.apiPort) ||
        !readPort(parser, "farm-port", &options.farmPort) ||
        !readPort(parser, "chat-port", &options.chatPort))
        return 2;
    options.dataFolder = parser.value("data");
    options.requestLogFile = parser.value("log-requests");

    devserver::DevServer server(options);
    QString error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "qxdevserver: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("{\"api\":%u,\"farm\":%u,\"chat\":%u}\n", unsigned(server.apiPort()),
                unsigned(server.farmPort()), unsigned(server.chatPort()));
    std::fflush(stdout);
    return app.exec();
}

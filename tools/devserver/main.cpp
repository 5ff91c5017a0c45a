#include "CommandLine.h"
#include "DevServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

quint16 port(const QCommandLineParser &parser, const QString &name, quint16 fallback)
{
    return static_cast<quint16>(cli::integer(parser, name, 0, 65535, fallback));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qxdevserver"));
    qSetMessagePattern(QStringLiteral("[%{time hh:mm:ss}] %{message}"));

    return cli::run([&] {
        QCommandLineParser parser;
        parser.setApplicationDescription(
            QStringLiteral("Local stand-in servers for the app: main API, farm and chat, on loopback."));
        cli::addStandardOptions(parser);
        parser.addOptions({
            {"api-port", "Port of the main API server (0 picks a free one; default 18080).", "N"},
            {"farm-port", "Port of the farm server (0 picks a free one; default 18081).", "N"},
            {"chat-port", "Port of the chat server (0 picks a free one; default 6002).", "N"},
            {"data", "Folder that keeps the accounts registered at run time.", "DIR"},
            {"lessons", "Folder of the demo lessons' files (default: the app folder's devserver/).", "DIR"},
            {"log-requests", "Also write every decoded request as one JSON line to FILE.", "FILE"},
        });
        cli::parse(parser);

        devserver::Options options;
        options.apiPort = port(parser, "api-port", options.apiPort);
        options.farmPort = port(parser, "farm-port", options.farmPort);
        options.chatPort = port(parser, "chat-port", options.chatPort);
        options.dataFolder = parser.value("data");
        options.requestLogFile = parser.value("log-requests");
        if (parser.isSet("lessons"))
            options.lessonFolder = parser.value("lessons");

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
    });
}

#pragma once

#include <QString>
#include <QUrl>

namespace engine::base {
class StartOptions;
}

namespace engine::net {

// Where the app's three servers are. Defaults point at the local stand-in servers.
// A config file (INI: api=, farm=, chat=HOST:PORT) and start options (--api URL, --farm URL,
// --chat HOST:PORT, --config FILE) override them, options last.
struct ServerSettings
{
    QString apiBase = QStringLiteral("http://127.0.0.1:18080/");
    QString farmBase = QStringLiteral("http://127.0.0.1:18081/");
    QString chatHost = QStringLiteral("127.0.0.1");
    quint16 chatPort = 6002;

    // Reads the config file (--config FILE, else `defaultConfigFile` when it exists), then the options.
    // Values that are not a proper http(s) base address or HOST:PORT are ignored with a warning.
    static ServerSettings fromOptions(const engine::base::StartOptions &options,
                                      const QString &defaultConfigFile = {});

    bool setApiBase(const QString &address);
    bool setFarmBase(const QString &address);
    bool setChat(const QString &hostAndPort);

    // An http(s) address with a host, ending in "/", or an empty text.
    static QString normalizedBase(const QString &address);
};

} // namespace engine::net

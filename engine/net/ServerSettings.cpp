/*
 * Builds the server addresses in layers: the struct's defaults, then a config file, then the start
 * options. Every value passes through a setter that checks it completely before storing it, so a
 * refused value leaves the one from the layer below in place.
 */
#include "engine/net/ServerSettings.h"

#include "engine/base/Log.h"
#include "engine/base/StartOptions.h"

#include <QFileInfo>
#include <QSettings>

namespace engine::net {

QString ServerSettings::normalizedBase(const QString &address)
{
    QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.hasQuery() ||
        url.hasFragment())
        return {};
    QString text = url.toString();
    if (!text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    return text;
}

bool ServerSettings::setApiBase(const QString &address)
{
    const QString base = normalizedBase(address);
    if (base.isEmpty())
        return false;
    apiBase = base;
    return true;
}

bool ServerSettings::setFarmBase(const QString &address)
{
    const QString base = normalizedBase(address);
    if (base.isEmpty())
        return false;
    farmBase = base;
    return true;
}

bool ServerSettings::setChat(const QString &hostAndPort)
{
    const QString text = hostAndPort.trimmed();
    // The last colon is the separator because an IPv6 host has colons of its own: "[::1]:6002"
    // gives port 6002 and, without its brackets, host "::1".
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return false;
    bool ok = false;
    const uint port = text.mid(colon + 1).toUInt(&ok);
    QString host = text.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    // The range must be checked before the cast to quint16, which would turn 65537 into port 1.
    if (!ok || port == 0 || port > 65535 || host.isEmpty() || host.contains(QLatin1Char('/')))
        return false;
    chatHost = host;
    chatPort = quint16(port);
    return true;
}

ServerSettings ServerSettings::fromOptions(const engine::base::StartOptions &options,
                                           const QString &defaultConfigFile)
{
    ServerSettings settings;
    auto apply = [&settings](const char *name, const QString &value) {
        // An empty value means "not given" and is skipped without a warning.
        if (value.isEmpty())
            return;
        bool ok = false;
        if (qstrcmp(name, "api") == 0)
            ok = settings.setApiBase(value);
        else if (qstrcmp(name, "farm") == 0)
            ok = settings.setFarmBase(value);
        else
            ok = settings.setChat(value);
        if (!ok)
            qCWarning(lcEngine) << "ignored a bad server setting:" << name;
    };

    const QString file =
        options.has(QStringLiteral("config")) ? options.value(QStringLiteral("config")) : defaultConfigFile;
    if (!file.isEmpty() && QFileInfo::exists(file)) {
        QSettings ini(file, QSettings::IniFormat);
        for (const char *name : {"api", "farm", "chat"}) {
            QString value = ini.value(QString::fromLatin1(name)).toString();
            // A key at the top of the file wins over the same key in its [servers] section.
            if (value.isEmpty())
                value = ini.value(QStringLiteral("servers/") + QString::fromLatin1(name)).toString();
            apply(name, value);
        }
    } else if (options.has(QStringLiteral("config"))) {
        qCWarning(lcEngine) << "config file not found";
    }
    // This runs after the file, so an option replaces the file's value for that name only.
    for (const char *name : {"api", "farm", "chat"})
        apply(name, options.value(QString::fromLatin1(name)));
    return settings;
}

} // namespace engine::net

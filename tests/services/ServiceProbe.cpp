// service_probe NAME [--after-teardown]: touches one service of engine::services::Services without
// installing it (or after installing and tearing everything down), for the test that the program
// then stops with a message naming the service. Exits 3 on that message, 0 if the accessor returned.
#include "engine/device/Device.h"
#include "engine/device/SecretStore.h"
#include "engine/device/Storage.h"
#include "engine/media/MediaDevices.h"
#include "engine/media/SoundSystem.h"
#include "engine/net/ServerSettings.h"
#include "engine/net/Transport.h"
#include "engine/services/Services.h"

#include <QCoreApplication>
#include <QHash>

#include <cstdio>
#include <cstdlib>
#include <functional>

using engine::services::Services;

int main(int argc, char **argv)
{
    // Print the fatal message and leave without a core dump.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        if (type == QtFatalMsg)
            std::_Exit(3);
    });
    QCoreApplication app(argc, argv);
    const QHash<QString, std::function<void()>> touch{
        {QStringLiteral("transport"), [] { Services::transport(); }},
        {QStringLiteral("device"), [] { Services::device(); }},
        {QStringLiteral("storage"), [] { Services::storage(); }},
        {QStringLiteral("secrets"), [] { Services::secrets(); }},
        {QStringLiteral("sound"), [] { Services::sound(); }},
        {QStringLiteral("servers"), [] { Services::servers(); }},
        {QStringLiteral("media"), [] { Services::mediaDevices(); }},
    };
    const QStringList args = app.arguments();
    const auto it = touch.constFind(args.value(1));
    if (it == touch.constEnd()) {
        std::fprintf(stderr, "usage: service_probe transport|device|storage|secrets|sound|servers|media "
                             "[--after-teardown]\n");
        return 2;
    }
    if (args.contains(QStringLiteral("--after-teardown"))) {
        Services::setServers(engine::net::ServerSettings());
        Services::setStorage(std::make_unique<engine::device::Storage>());
        Services::tearDown();
    }
    it.value()();
    return 0;
}

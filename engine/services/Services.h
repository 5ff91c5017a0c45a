#pragma once

#include "engine/net/ServerSettings.h"

#include <memory>

namespace engine::net {
class Transport;
}
namespace engine::device {
class Device;
class Storage;
class SecretStore;
} // namespace engine::device
namespace engine::media {
class SoundSystem;
}
namespace engine::base {
class StartOptions;
}

namespace engine::services {

// The one place that holds the app's service instances. The app sets it up once at start with the
// Qt back ends; tests install fakes (each set* replaces and destroys the previous instance).
// Everything is torn down with tearDown(), or at the latest when the application object goes.
class Services
{
public:
    // Qt back ends for everything not installed yet, configured from the start options.
    // `appName` names the keychain service.
    static void setUp(const base::StartOptions &options, const QString &appName);
    static void tearDown();

    // Each accessor creates the Qt back end on first use when nothing was installed.
    static net::Transport &transport();
    static device::Device &device();
    static device::Storage &storage();
    static device::SecretStore &secrets();
    static media::SoundSystem &sound();
    static net::ServerSettings &servers();

    static void setTransport(std::unique_ptr<net::Transport> transport);
    static void setDevice(std::unique_ptr<device::Device> device);
    static void setStorage(std::unique_ptr<device::Storage> storage);
    static void setSecrets(std::unique_ptr<device::SecretStore> secrets);
    static void setSound(std::unique_ptr<media::SoundSystem> sound);
    static void setServers(const net::ServerSettings &servers);

    // Tears down when destroyed (tests).
    struct Scope
    {
        Scope() = default;
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;
        ~Scope() { tearDown(); }
    };
};

} // namespace engine::services

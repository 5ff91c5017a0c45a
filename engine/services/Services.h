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
class MediaDevices;
class SoundSystem;
} // namespace engine::media
namespace engine::base {
class StartOptions;
}

namespace engine::services {

// The one place that holds the app's service instances. Nothing is made on demand: the app installs
// the Qt back ends at start with setUp(), tests install fakes or their own (each set* replaces and
// destroys the previous instance). Everything is torn down with tearDown(), or at the latest when
// the application object goes.
class Services
{
public:
    // Installs the Qt back ends of everything not installed yet, configured from the start options.
    // `appName` names the keychain service.
    static void setUp(const base::StartOptions &options, const QString &appName);
    static void tearDown();

    // The installed service. With nothing installed the program stops with a message naming the
    // service (in every build).
    static net::Transport &transport();
    static device::Device &device();
    static device::Storage &storage();
    static device::SecretStore &secrets();
    static media::SoundSystem &sound();
    static net::ServerSettings &servers();
    // Microphone, camera, photo library and file picker.
    static media::MediaDevices &mediaDevices();

    static void setTransport(std::unique_ptr<net::Transport> transport);
    static void setDevice(std::unique_ptr<device::Device> device);
    static void setStorage(std::unique_ptr<device::Storage> storage);
    static void setSecrets(std::unique_ptr<device::SecretStore> secrets);
    static void setSound(std::unique_ptr<media::SoundSystem> sound);
    static void setServers(const net::ServerSettings &servers);
    static void setMediaDevices(std::unique_ptr<media::MediaDevices> devices);

    // Tears down when destroyed.
    struct Scope
    {
        Scope() = default;
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;
        ~Scope() { tearDown(); }
    };
};

} // namespace engine::services

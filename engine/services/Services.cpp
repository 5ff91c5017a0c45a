/*
 * Keeps one instance of each service in a single static holder and hands out references to them.
 * setUp() fills only the empty places, the set functions replace a single one, and the getters
 * stop the program when a place is empty. Teardown empties the holder, and a routine registered
 * with the application does so at the latest when that object is destroyed.
 */
#include "engine/services/Services.h"

#include "engine/base/StartOptions.h"
#include "engine/device/Device.h"
#include "engine/device/SecretStore.h"
#include "engine/device/Storage.h"
#include "engine/media/MediaDevices.h"
#include "engine/media/QtSoundSystem.h"
#include "engine/net/QtTransport.h"

#include <QCoreApplication>

namespace engine::services {

namespace {

struct Holder
{
    // Destroyed in reverse order of declaration: the transport (which may still hold transfers) first.
    std::unique_ptr<device::Storage> storage;
    std::unique_ptr<net::ServerSettings> servers;
    std::unique_ptr<device::Device> device;
    std::unique_ptr<device::SecretStore> secrets;
    std::unique_ptr<media::SoundSystem> sound;
    std::unique_ptr<media::MediaDevices> mediaDevices;
    std::unique_ptr<net::Transport> transport;
    bool cleanupRegistered = false;
};

Holder &holder()
{
    static Holder h;
    return h;
}

void registerCleanup()
{
    Holder &h = holder();
    // Without an application object the flag stays false, so a later call can still register. With
    // the flag set, repeated calls add no second routine.
    if (h.cleanupRegistered || !QCoreApplication::instance())
        return;
    h.cleanupRegistered = true;
    // QObjects must go while the application object still exists.
    qAddPostRoutine([] {
        Services::tearDown();
        // The routine has been used up by now. Clearing the flag lets the next application object
        // in the same process register its own.
        holder().cleanupRegistered = false;
    });
}

// Nothing is made on demand: a caller that forgot to install a service must not reach the real
// network or keychain, in any build.
template <typename Service> Service &installed(const std::unique_ptr<Service> &service, const char *name)
{
    // qFatal() does not return, so the dereference below is reached only with an instance.
    if (!service)
        qFatal("Services: no %s installed (the app installs its back ends with Services::setUp() at "
               "start; a test installs fakes or its own)",
               name);
    return *service;
}

} // namespace

void Services::setUp(const base::StartOptions &options, const QString &appName)
{
    Holder &h = holder();
    registerCleanup();
    // Storage comes first because the server settings and the transport below ask it for the
    // installation folder. One that was installed earlier keeps its own settings, as the options
    // are applied only to an instance made here.
    if (!h.storage) {
        h.storage = std::make_unique<device::Storage>();
        h.storage->applyOptions(options);
    }
    if (!h.servers)
        h.servers = std::make_unique<net::ServerSettings>(
            net::ServerSettings::fromOptions(options, h.storage->installPath(QStringLiteral("servers.ini"))));
    if (!h.device) {
        h.device = std::make_unique<device::Device>();
        h.device->applyOptions(options);
    }
    if (!h.secrets)
        h.secrets = std::make_unique<device::KeychainSecretStore>(appName);
    // The mere presence of "mute" counts, whatever its value.
    if (!h.sound)
        h.sound = std::make_unique<media::QtSoundSystem>(nullptr, options.has(QStringLiteral("mute")));
    if (!h.mediaDevices)
        h.mediaDevices = media::MediaDevices::createQt();
    if (!h.transport) {
        h.transport = std::make_unique<net::QtTransport>();
        // Only a transport made here gets its root from storage; one installed through
        // setTransport() keeps the root it came with.
        h.transport->setLocalRoot(h.storage->installDir());
    }
}

void Services::tearDown()
{
    // The order repeats the holder's reverse order of declaration, transport first and storage
    // last. Resetting an empty pointer does nothing, so a second teardown, say by a Scope and then
    // by the application's end, is harmless.
    Holder &h = holder();
    h.transport.reset();
    h.mediaDevices.reset();
    h.sound.reset();
    h.secrets.reset();
    h.device.reset();
    h.servers.reset();
    h.storage.reset();
}

// The reference is good until the transport is replaced or torn down, so fetch it anew rather than
// keep it across either. The same goes for the other getters.
net::Transport &Services::transport()
{
    return installed(holder().transport, "transport");
}

device::Device &Services::device()
{
    return installed(holder().device, "device");
}

device::Storage &Services::storage()
{
    return installed(holder().storage, "storage");
}

device::SecretStore &Services::secrets()
{
    return installed(holder().secrets, "secret store");
}

media::SoundSystem &Services::sound()
{
    return installed(holder().sound, "sound system");
}

net::ServerSettings &Services::servers()
{
    return installed(holder().servers, "server settings");
}

media::MediaDevices &Services::mediaDevices()
{
    return installed(holder().mediaDevices, "media devices");
}

void Services::setTransport(std::unique_ptr<net::Transport> transport)
{
    registerCleanup();
    holder().transport = std::move(transport);
}

void Services::setDevice(std::unique_ptr<device::Device> device)
{
    registerCleanup();
    holder().device = std::move(device);
}

void Services::setStorage(std::unique_ptr<device::Storage> storage)
{
    holder().storage = std::move(storage);
}

void Services::setSecrets(std::unique_ptr<device::SecretStore> secrets)
{
    registerCleanup();
    holder().secrets = std::move(secrets);
}

void Services::setSound(std::unique_ptr<media::SoundSystem> sound)
{
    registerCleanup();
    holder().sound = std::move(sound);
}

void Services::setServers(const net::ServerSettings &servers)
{
    // The settings are copied, so later changes to the caller's object do not reach the service.
    // Changes go through servers().
    holder().servers = std::make_unique<net::ServerSettings>(servers);
}

void Services::setMediaDevices(std::unique_ptr<media::MediaDevices> devices)
{
    registerCleanup();
    holder().mediaDevices = std::move(devices);
}

} // namespace engine::services

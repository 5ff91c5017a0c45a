/*
 * Fills the slots of Services for a test and hands the fakes back under their concrete types. The
 * accessors ask Services on each call and keep no pointer here, so they follow whatever is
 * installed at that moment.
 */
#include "Fakes.h"

#include "FakeMediaDevices.h"
#include "FakeSecretStore.h"
#include "FakeSoundSystem.h"
#include "FakeTransport.h"

#include "engine/device/Device.h"
#include "engine/device/Storage.h"
#include "engine/media/MediaDevices.h"
#include "engine/net/ServerSettings.h"
#include "engine/services/Services.h"

#include <memory>

using engine::services::Services;

namespace qxtest {

void installFakes(const QString &privateDir)
{
    auto storage = std::make_unique<engine::device::Storage>();
    storage->setPrivateDir(privateDir);
    // Read before the move below empties the local pointer; the transport needs this folder as its
    // local root.
    const QString installDir = storage->installDir();
    Services::setStorage(std::move(storage));
    Services::setServers(engine::net::ServerSettings());
    Services::setDevice(std::make_unique<engine::device::Device>());
    Services::setSecrets(std::make_unique<FakeSecretStore>());
    Services::setSound(std::make_unique<FakeSoundSystem>());
    Services::setMediaDevices(makeFakeMediaDevices());
    auto transport = std::make_unique<FakeTransport>();
    transport->setLocalRoot(installDir);
    Services::setTransport(std::move(transport));
}

// A fake that is not installed is a fault of the test: dynamic_cast of a reference says so.
FakeTransport &fakeTransport()
{
    // Throws std::bad_cast when the installed transport is of another type.
    return dynamic_cast<FakeTransport &>(Services::transport());
}

FakeSecretStore &fakeSecrets()
{
    return dynamic_cast<FakeSecretStore &>(Services::secrets());
}

FakeSoundSystem &fakeSound()
{
    return dynamic_cast<FakeSoundSystem &>(Services::sound());
}

} // namespace qxtest

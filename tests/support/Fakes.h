#pragma once

#include <QString>

namespace qxtest {

class FakeTransport;
class FakeSecretStore;
class FakeSoundSystem;

// Installs the fakes of every service (FakeTransport, FakeSecretStore, FakeSoundSystem, the media
// devices of FakeMediaDevices.h), a Device with its detected facts, default server settings and a
// Storage on `privateDir`. Tear them down with engine::services::Services::tearDown() (or a
// Services::Scope).
void installFakes(const QString &privateDir);

// The installed fakes (installFakes first).
FakeTransport &fakeTransport();
FakeSecretStore &fakeSecrets();
FakeSoundSystem &fakeSound();

} // namespace qxtest

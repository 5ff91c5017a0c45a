#pragma once

#include "engine/device/SecretStore.h"

namespace qxtest {

// Blocking forms of the secret store's operations, for tests: each waits in a local event loop for
// the answer, at most the store's timeout(); no answer by then reads as "not available".
engine::device::SecretStore::ReadResult readNow(engine::device::SecretStore &store, const QString &key);
engine::device::SecretStore::Status writeNow(engine::device::SecretStore &store, const QString &key,
                                             const QString &value);
engine::device::SecretStore::Status removeNow(engine::device::SecretStore &store, const QString &key);

} // namespace qxtest

#pragma once

#include "engine/device/SecretStore.h"

#include <QHash>

namespace qxtest {

// In-memory store for tests; can play "not available", in which case nothing is kept.
class FakeSecretStore : public engine::device::SecretStore
{
    Q_OBJECT
public:
    using engine::device::SecretStore::SecretStore;

    void read(const QString &key, QObject *context, ReadDone done) override;
    void write(const QString &key, const QString &value, QObject *context, Done done) override;
    void remove(const QString &key, QObject *context, Done done) override;

    void setAvailable(bool available) { m_available = available; }
    const QHash<QString, QString> &contents() const { return m_values; }

private:
    bool m_available = true;
    QHash<QString, QString> m_values;
};

} // namespace qxtest

#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace QKeychain {
class Job;
}

namespace engine::device {

// Protected storage for the app's secrets (the platform's keychain). When it is not available the
// value is simply not kept: never in a plain file, never in a fallback.
class SecretStore : public QObject
{
    Q_OBJECT
public:
    enum class Status
    {
        Ok,
        NotFound,
        NotAvailable
    };
    struct ReadResult
    {
        Status status = Status::NotAvailable;
        QString value;
    };
    using ReadDone = std::function<void(const ReadResult &)>;
    using Done = std::function<void(Status)>;

    explicit SecretStore(QObject *parent = nullptr) : QObject(parent) {}

    // Asynchronous forms: `done` runs once, later, on this thread, unless `context` is gone by then.
    virtual void read(const QString &key, QObject *context, ReadDone done) = 0;
    virtual void write(const QString &key, const QString &value, QObject *context, Done done) = 0;
    virtual void remove(const QString &key, QObject *context, Done done) = 0;

    // Upper bound of every operation; a job that takes longer counts as "not available".
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    int timeout() const { return m_timeoutMs; }

private:
    int m_timeoutMs = 3000;
};

// The platform keychain through QtKeychain. Any error makes an operation report NotAvailable;
// a time-out also marks the store unavailable for the rest of the run, so later calls answer at once.
class KeychainSecretStore : public SecretStore
{
    Q_OBJECT
public:
    explicit KeychainSecretStore(const QString &service, QObject *parent = nullptr);

    void read(const QString &key, QObject *context, ReadDone done) override;
    void write(const QString &key, const QString &value, QObject *context, Done done) override;
    void remove(const QString &key, QObject *context, Done done) override;

    bool isMarkedUnavailable() const { return m_unavailable; }

private:
    // Gets the job that ended in time, or nullptr when the store is unavailable or the deadline came first.
    using Settle = std::function<void(QKeychain::Job *)>;
    // Starts the job on `key` with the store's deadline; `settle` runs once, later. `late` sees a job
    // that ended after its deadline.
    void run(QKeychain::Job *job, const QString &key, Settle settle, Settle late = {});

    QString m_service;
    bool m_unavailable = false;
};

} // namespace engine::device

/*
 * Reads, writes and removes keychain entries through asynchronous QtKeychain jobs, each with a
 * deadline. The three operations build a job and pass it to run(), which settles it once: with the
 * finished job, or with nullptr when the deadline passes or the store is already marked
 * unavailable. That mark is shared by all operations and is not cleared here.
 */
#include "engine/device/SecretStore.h"

#include <QPointer>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <memory>
#include <utility>

namespace engine::device {

namespace {

// `done` wrapped so that it runs only while `context` (when one was given) is alive.
template <typename Done> auto guarded(QObject *context, Done done)
{
    QPointer<QObject> guard(context);
    // A QPointer is null both for a context that was destroyed and for one that was never given;
    // this flag tells them apart.
    const bool hadContext = context != nullptr;
    return [guard, hadContext, done = std::move(done)](const auto &result) {
        if (!hadContext || guard)
            done(result);
    };
}

// A job that ended in time, or none (store unavailable, deadline passed): what the caller is told.
SecretStore::Status statusOf(const QKeychain::Job *job)
{
    if (!job)
        return SecretStore::Status::NotAvailable;
    switch (job->error()) {
    case QKeychain::NoError:
        return SecretStore::Status::Ok;
    case QKeychain::EntryNotFound:
        return SecretStore::Status::NotFound;
    default:
        return SecretStore::Status::NotAvailable;
    }
}

bool meansNoBackend(QKeychain::Error error)
{
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented;
}

void prepare(QKeychain::Job *job, const QString &key)
{
    // The job deletes itself after it has finished, so callbacks may use it just while they run
    // and must not keep the pointer.
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
}

} // namespace

KeychainSecretStore::KeychainSecretStore(const QString &service, QObject *parent)
    : SecretStore(parent), m_service(service)
{}

void KeychainSecretStore::run(QKeychain::Job *job, const QString &key, Settle settle, Settle late)
{
    if (m_unavailable) {
        // This job is not started, so its auto-delete would not come into play.
        delete job;
        // Answered from the event loop, so that the callback never runs inside the caller's own
        // read(), write() or remove().
        QTimer::singleShot(0, this, [settle] { settle(nullptr); });
        return;
    }
    prepare(job, key);
    // Whichever comes first, the job's end or the deadline, settles it.
    auto settled = std::make_shared<bool>(false);
    // The job is the timer's context: once it is deleted after a timely end, the timer is dropped
    // with it. A deadline does not stop the job, which may still finish and reach the handler
    // below.
    QTimer::singleShot(timeout(), job, [this, settled, settle] {
        if (std::exchange(*settled, true))
            return;
        // Marked before settling, so an operation started from the callback is already answered at
        // once.
        m_unavailable = true;
        settle(nullptr);
    });
    connect(job, &QKeychain::Job::finished, this, [this, settled, settle, late](QKeychain::Job *j) {
        if (std::exchange(*settled, true)) {
            if (late)
                late(j);
            return;
        }
        if (meansNoBackend(j->error()))
            m_unavailable = true;
        settle(j);
    });
    job->start();
}

void KeychainSecretStore::read(const QString &key, QObject *context, ReadDone done)
{
    run(new QKeychain::ReadPasswordJob(m_service, this), key,
        [deliver = guarded(context, std::move(done))](QKeychain::Job *job) {
            const Status status = statusOf(job);
            const auto *readJob = static_cast<QKeychain::ReadPasswordJob *>(job);
            // The null job of a timed-out read has status NotAvailable, so readJob is dereferenced
            // just for Ok.
            deliver(ReadResult{status, status == Status::Ok ? readJob->textData() : QString()});
        });
}

void KeychainSecretStore::write(const QString &key, const QString &value, QObject *context, Done done)
{
    auto *job = new QKeychain::WritePasswordJob(m_service, this);
    job->setTextData(value);
    run(
        job, key,
        [deliver = guarded(context, std::move(done))](QKeychain::Job *j) {
            const Status status = statusOf(j);
            // A write has no use for "not found", so its callers get Ok or NotAvailable.
            deliver(status == Status::NotFound ? Status::NotAvailable : status);
        },
        [this, key](QKeychain::Job *j) {
            // The caller was told it is not kept; a late success must not leave it behind.
            if (j->error() != QKeychain::NoError)
                return;
            // Started directly, because the deadline has marked the store unavailable and run()
            // would discard the job.
            auto *undo = new QKeychain::DeletePasswordJob(m_service, this);
            prepare(undo, key);
            undo->start();
        });
}

void KeychainSecretStore::remove(const QString &key, QObject *context, Done done)
{
    run(new QKeychain::DeletePasswordJob(m_service, this), key,
        [deliver = guarded(context, std::move(done))](QKeychain::Job *j) { deliver(statusOf(j)); });
}

} // namespace engine::device

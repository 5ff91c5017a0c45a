#include "engine/device/SecretStore.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <memory>

namespace engine::device {

namespace {

// Runs `fn` on the next turn of the event loop unless `context` (when one was given) is gone.
void later(QObject *context, std::function<void()> fn)
{
    QPointer<QObject> guard(context);
    const bool hadContext = context != nullptr;
    QTimer::singleShot(0, [guard, hadContext, fn = std::move(fn)] {
        if (!hadContext || guard)
            fn();
    });
}

template <typename Result, typename Start> Result waitFor(int timeoutMs, Result fallback, Start start)
{
    Result result = fallback;
    bool done = false;
    QEventLoop loop;
    start(&loop, [&](const Result &r) {
        result = r;
        done = true;
        loop.quit();
    });
    if (!done) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return done ? result : fallback;
}

} // namespace

SecretStore::ReadResult SecretStore::readNow(const QString &key)
{
    return waitFor<ReadResult>(m_timeoutMs, ReadResult{}, [&](QObject *ctx, auto done) {
        read(key, ctx, [done](const ReadResult &r) { done(r); });
    });
}

SecretStore::Status SecretStore::writeNow(const QString &key, const QString &value)
{
    return waitFor<Status>(m_timeoutMs, Status::NotAvailable, [&](QObject *ctx, auto done) {
        write(key, value, ctx, [done](Status s) { done(s); });
    });
}

SecretStore::Status SecretStore::removeNow(const QString &key)
{
    return waitFor<Status>(m_timeoutMs, Status::NotAvailable,
                           [&](QObject *ctx, auto done) { remove(key, ctx, [done](Status s) { done(s); }); });
}

// --- keychain ---

namespace {

SecretStore::Status statusOf(QKeychain::Error error)
{
    switch (error) {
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

// One job with a deadline: whichever comes first, the job's end or the deadline, settles it.
struct Settle
{
    bool settled = false;
};

} // namespace

KeychainSecretStore::KeychainSecretStore(const QString &service, QObject *parent)
    : SecretStore(parent), m_service(service)
{}

void KeychainSecretStore::read(const QString &key, QObject *context, ReadDone done)
{
    if (m_unavailable) {
        later(context, [done] { done({Status::NotAvailable, {}}); });
        return;
    }
    QPointer<QObject> guard(context);
    const bool hadContext = context != nullptr;
    auto deliver = [guard, hadContext, done](const ReadResult &r) {
        if (!hadContext || guard)
            done(r);
    };
    auto *job = new QKeychain::ReadPasswordJob(m_service, this);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    auto settle = std::make_shared<Settle>();
    QTimer::singleShot(timeout(), job, [this, settle, deliver] {
        if (settle->settled)
            return;
        settle->settled = true;
        m_unavailable = true;
        deliver({Status::NotAvailable, {}});
    });
    connect(job, &QKeychain::Job::finished, this, [this, settle, deliver](QKeychain::Job *j) {
        if (settle->settled)
            return;
        settle->settled = true;
        if (meansNoBackend(j->error()))
            m_unavailable = true;
        const Status status = statusOf(j->error());
        auto *readJob = static_cast<QKeychain::ReadPasswordJob *>(j);
        deliver({status, status == Status::Ok ? readJob->textData() : QString()});
    });
    job->start();
}

void KeychainSecretStore::write(const QString &key, const QString &value, QObject *context, Done done)
{
    if (m_unavailable) {
        later(context, [done] { done(Status::NotAvailable); });
        return;
    }
    QPointer<QObject> guard(context);
    const bool hadContext = context != nullptr;
    auto deliver = [guard, hadContext, done](Status s) {
        if (!hadContext || guard)
            done(s);
    };
    auto *job = new QKeychain::WritePasswordJob(m_service, this);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setTextData(value);
    auto settle = std::make_shared<Settle>();
    QTimer::singleShot(timeout(), job, [this, settle, deliver] {
        if (settle->settled)
            return;
        settle->settled = true;
        m_unavailable = true;
        deliver(Status::NotAvailable);
    });
    connect(job, &QKeychain::Job::finished, this, [this, settle, deliver, key](QKeychain::Job *j) {
        if (settle->settled) {
            // The caller was told it is not kept; a late success must not leave it behind.
            if (j->error() == QKeychain::NoError) {
                auto *undo = new QKeychain::DeletePasswordJob(m_service, this);
                undo->setAutoDelete(true);
                undo->setInsecureFallback(false);
                undo->setKey(key);
                undo->start();
            }
            return;
        }
        settle->settled = true;
        if (meansNoBackend(j->error()))
            m_unavailable = true;
        const Status status = statusOf(j->error());
        deliver(status == Status::NotFound ? Status::NotAvailable : status);
    });
    job->start();
}

void KeychainSecretStore::remove(const QString &key, QObject *context, Done done)
{
    if (m_unavailable) {
        later(context, [done] { done(Status::NotAvailable); });
        return;
    }
    QPointer<QObject> guard(context);
    const bool hadContext = context != nullptr;
    auto deliver = [guard, hadContext, done](Status s) {
        if (!hadContext || guard)
            done(s);
    };
    auto *job = new QKeychain::DeletePasswordJob(m_service, this);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    auto settle = std::make_shared<Settle>();
    QTimer::singleShot(timeout(), job, [this, settle, deliver] {
        if (settle->settled)
            return;
        settle->settled = true;
        m_unavailable = true;
        deliver(Status::NotAvailable);
    });
    connect(job, &QKeychain::Job::finished, this, [this, settle, deliver](QKeychain::Job *j) {
        if (settle->settled)
            return;
        settle->settled = true;
        if (meansNoBackend(j->error()))
            m_unavailable = true;
        deliver(statusOf(j->error()));
    });
    job->start();
}

// --- in memory ---

void FakeSecretStore::read(const QString &key, QObject *context, ReadDone done)
{
    ReadResult result;
    if (!m_available)
        result = {Status::NotAvailable, {}};
    else if (m_values.contains(key))
        result = {Status::Ok, m_values.value(key)};
    else
        result = {Status::NotFound, {}};
    later(context, [done, result] { done(result); });
}

void FakeSecretStore::write(const QString &key, const QString &value, QObject *context, Done done)
{
    const Status status = m_available ? Status::Ok : Status::NotAvailable;
    if (m_available)
        m_values.insert(key, value);
    later(context, [done, status] { done(status); });
}

void FakeSecretStore::remove(const QString &key, QObject *context, Done done)
{
    Status status = Status::NotAvailable;
    if (m_available)
        status = m_values.remove(key) ? Status::Ok : Status::NotFound;
    later(context, [done, status] { done(status); });
}

} // namespace engine::device

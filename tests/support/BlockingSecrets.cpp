/*
 * Turns the store's callback operations into plain return values. Each function starts its
 * operation with a local event loop as the context, and the callback keeps the answer and quits
 * that loop. Other events, except user input, still run during the wait, so code elsewhere can run
 * before the call returns.
 */
#include "BlockingSecrets.h"

#include <QEventLoop>
#include <QTimer>

namespace qxtest {

using engine::device::SecretStore;

namespace {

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
    // A store may answer inside start(). Calling quit() on a loop that is not yet running has no
    // effect, so exec() would then sit out the whole timeout.
    if (!done) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return done ? result : fallback;
}

} // namespace

SecretStore::ReadResult readNow(SecretStore &store, const QString &key)
{
    // Result is spelled out because {} gives the compiler nothing to deduce it from.
    return waitFor<SecretStore::ReadResult>(store.timeout(), {}, [&](QObject *ctx, auto done) {
        store.read(key, ctx, [done](const SecretStore::ReadResult &r) { done(r); });
    });
}

SecretStore::Status writeNow(SecretStore &store, const QString &key, const QString &value)
{
    return waitFor(store.timeout(), SecretStore::Status::NotAvailable, [&](QObject *ctx, auto done) {
        store.write(key, value, ctx, [done](SecretStore::Status s) { done(s); });
    });
}

SecretStore::Status removeNow(SecretStore &store, const QString &key)
{
    return waitFor(store.timeout(), SecretStore::Status::NotAvailable, [&](QObject *ctx, auto done) {
        store.remove(key, ctx, [done](SecretStore::Status s) { done(s); });
    });
}

} // namespace qxtest

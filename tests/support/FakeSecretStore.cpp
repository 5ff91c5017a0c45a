/*
 * Keeps secrets in a hash and works out the outcome during the call itself; just the callback
 * waits for the event loop. A read right after a write therefore finds the new value, even before
 * the write has been answered. A context destroyed in between silences the answer but does not
 * undo the change.
 */
#include "FakeSecretStore.h"

#include <QTimer>

namespace qxtest {

namespace {

// Answers on the next turn of the event loop, unless `context` (when one was given) is gone by then.
template <typename Done, typename Result> void answerLater(QObject *context, Done done, Result result)
{
    if (context)
        QTimer::singleShot(0, context, [done = std::move(done), result] { done(result); });
    else
        QTimer::singleShot(0, [done = std::move(done), result] { done(result); });
}

} // namespace

void FakeSecretStore::read(const QString &key, QObject *context, ReadDone done)
{
    ReadResult result;
    // The key's presence decides, not its value, so an empty stored value still reads as Ok.
    if (!m_available)
        result = {Status::NotAvailable, {}};
    else if (m_values.contains(key))
        result = {Status::Ok, m_values.value(key)};
    else
        result = {Status::NotFound, {}};
    answerLater(context, std::move(done), result);
}

void FakeSecretStore::write(const QString &key, const QString &value, QObject *context, Done done)
{
    const Status status = m_available ? Status::Ok : Status::NotAvailable;
    if (m_available)
        m_values.insert(key, value);
    answerLater(context, std::move(done), status);
}

void FakeSecretStore::remove(const QString &key, QObject *context, Done done)
{
    Status status = Status::NotAvailable;
    // The hash reports whether the key was there, so removing it twice gives Ok, then NotFound.
    if (m_available)
        status = m_values.remove(key) ? Status::Ok : Status::NotFound;
    answerLater(context, std::move(done), status);
}

} // namespace qxtest

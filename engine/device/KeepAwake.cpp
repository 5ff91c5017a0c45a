/*
 * Asks the session's screen saver service to hold off blanking, and withdraws that request later.
 * Switching on sends an asynchronous Inhibit call; the cookie in its reply is stored and later
 * handed back with UnInhibit. m_enabled holds what the caller wants, while m_pending and m_cookie
 * tell how far the request has got, so the two may disagree until the reply arrives.
 */
#include "engine/device/KeepAwake.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QtGlobal>

#if defined(Q_OS_LINUX)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

namespace engine::device {

namespace {
#if defined(Q_OS_LINUX)
constexpr int kCallTimeoutMs = 2000;
const char *const kService = "org.freedesktop.ScreenSaver";
const char *const kPath = "/org/freedesktop/ScreenSaver";
#endif
} // namespace

KeepAwake::KeepAwake(QObject *parent) : QObject(parent) {}

KeepAwake::~KeepAwake()
{
    release();
}

bool KeepAwake::hasSessionBus()
{
#if defined(Q_OS_LINUX)
    // Only a bus that is there: connecting without one would make libdbus try to start a daemon.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists();
#else
    return false;
#endif
}

bool KeepAwake::setEnabled(bool on)
{
    if (on == m_enabled)
        return true;
    if (!on) {
        m_enabled = false;
        // While the Inhibit call is still pending there is no cookie and this does nothing; the
        // reply handler releases it instead.
        release();
        return true;
    }
#if defined(Q_OS_LINUX)
    if (!hasSessionBus())
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    m_enabled = true;
    // On, off and on again before the reply: the call under way serves the new request too. A
    // second call would bring a second cookie that overwrites the first, which could then never be
    // released.
    if (m_pending || m_cookie)
        return true;
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                       QString::fromLatin1(kService), QStringLiteral("Inhibit"));
    call << QCoreApplication::applicationName() << QStringLiteral("in use");
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kCallTimeoutMs), this);
    m_pending = true;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        m_pending = false;
        QDBusPendingReply<quint32> reply = *w;
        if (reply.isError())
            return;
        m_cookie = reply.value();
        if (!m_enabled)
            release(); // switched off while the call was under way
    });
    // True means that the request was sent, not that the service granted it.
    return true;
#else
    return false;
#endif
}

void KeepAwake::release()
{
#if defined(Q_OS_LINUX)
    if (!m_cookie)
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                       QString::fromLatin1(kService), QStringLiteral("UnInhibit"));
    call << m_cookie;
    // Cleared at once, so a repeated release() sends nothing.
    m_cookie = 0;
    QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
#endif
}

} // namespace engine::device

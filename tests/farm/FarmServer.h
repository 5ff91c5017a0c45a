#pragma once

#include "DevServer.h"

#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class FarmFixture;
namespace engine::net {
class QtTransport;
}

// The stand-in servers on loopback for a farm test: the app's real transport pointed at them,
// the demo pupil 10001 signed in, and the farm's clock at a fixed moment that a test may move.
class FarmServer
{
public:
    static inline const QString CARD = QStringLiteral("10001");

    FarmServer();
    ~FarmServer();

    // Starts the servers; false with the reason in `error`.
    bool start(QString *error);
    devserver::DevServer &server() { return *m_server; }
    // The farm server's clock in seconds since the epoch.
    qint64 now = 1767225600;

    // The bank's lettered choice questions of `grade` in 数学, whose right answers a test can read.
    QStringList mathChoices(const QString &grade) const;
    // The next "SelQ" answers these ids.
    void batch(const QStringList &ids);

    // Lets answers from loopback in for a moment.
    static void waitForNetwork();
    // Runs the network and `f`'s clock until `done`, the clock at most ten times as fast as the
    // network is waited for and never further than `maxClock` seconds (short of the plots' minute
    // tick).
    static bool until(FarmFixture &f, const std::function<bool()> &done, double maxClock = 30);

private:
    QTemporaryDir m_data;
    engine::net::QtTransport *m_transport = nullptr;
    std::unique_ptr<devserver::DevServer> m_server;
};

#pragma once

#include "engine/net/Transport.h"

class QNetworkAccessManager;

namespace engine::net {

// Transport on QNetworkAccessManager; relative addresses are read from the local root.
class QtTransport : public Transport
{
    Q_OBJECT
public:
    explicit QtTransport(QObject *parent = nullptr);
    ~QtTransport() override;

    Request *fetchText(const HttpRequest &request) override;
    Request *download(const HttpRequest &request, QByteArray *buffer = nullptr) override;

    // Drops idle keep-alive connections (tests call it before stopping a loopback server).
    void clearConnectionCache();
    QNetworkAccessManager *networkManager() const { return m_manager; }

private:
    Request *start(const HttpRequest &request, bool streamed, QByteArray *buffer);
    void readLocal(Request *request, const HttpRequest &what, bool streamed, QByteArray *buffer);

    QNetworkAccessManager *m_manager;
};

} // namespace engine::net

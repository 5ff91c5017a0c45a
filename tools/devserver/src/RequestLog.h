#pragma once

#include "Request.h"

#include <QFile>
#include <QJsonObject>
#include <QList>
#include <QLoggingCategory>
#include <QString>

#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcDevServer)

namespace devserver {

// One request as the server took it, secrets masked.
struct LoggedRequest
{
    Server server = Server::Api;
    QString method;   // "GET", "POST"; for the chat server "FRAME"
    QString page;     // the page; for the chat server the kind of frame
    QString selector; // `Fun` or `type` of the record
    bool hasValue = false;
    QJsonObject record; // masked
    int status = 0;
    QString sid;  // SID of a JSON answer, when it has one
    QString note; // what the chat server did with a frame
};

// Keeps every request in memory, writes one line per request to the log category (never a
// password, a session id or a message), and optionally one JSON line per request to a file.
class RequestLog
{
public:
    bool openFile(const QString &path, QString *error);
    void add(const LoggedRequest &entry);
    QList<LoggedRequest> entries() const { return m_entries; }
    void clear() { m_entries.clear(); }

private:
    QList<LoggedRequest> m_entries;
    std::unique_ptr<QFile> m_file;
};

} // namespace devserver

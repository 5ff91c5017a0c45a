#pragma once

#include "Request.h"

#include <QFile>
#include <QJsonObject>
#include <QList>
#include <QLoggingCategory>
#include <QString>

#include <deque>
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

// Writes one line per request to the log category (never a password, a session id or a
// message), optionally one JSON line per request to a file, and keeps the most recent requests in
// memory for a test that reads them: none unless asked, and never more than asked.
class RequestLog
{
public:
    static constexpr qint64 kDefaultKeptBytes = 64 * 1024 * 1024;

    bool openFile(const QString &path, QString *error);
    void add(const LoggedRequest &entry);

    // Keeps the last `most` requests, as long as they hold no more than `bytes` in all (0: none).
    void setKept(int most, qint64 bytes = kDefaultKeptBytes);
    QList<LoggedRequest> entries() const;
    void clear();

private:
    struct Kept
    {
        LoggedRequest entry;
        qint64 bytes;
    };
    std::deque<Kept> m_kept;
    qint64 m_keptBytes = 0;
    int m_most = 0;
    qint64 m_mostBytes = 0;
    std::unique_ptr<QFile> m_file;
};

} // namespace devserver

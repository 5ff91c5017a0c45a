#include "RequestLog.h"

#include <QDateTime>
#include <QJsonDocument>

Q_LOGGING_CATEGORY(lcDevServer, "qx.devserver", QtInfoMsg)

namespace devserver {

bool RequestLog::openFile(const QString &path, QString *error)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append)) {
        *error = QStringLiteral("cannot write the request log %1: %2").arg(path, file->errorString());
        return false;
    }
    m_file = std::move(file);
    return true;
}

void RequestLog::add(const LoggedRequest &entry)
{
    m_entries.append(entry);

    QString line = serverName(entry.server) + QLatin1Char(' ') + entry.method + QLatin1Char(' ') + entry.page;
    if (!entry.selector.isEmpty())
        line += QStringLiteral(" [%1]").arg(entry.selector);
    if (entry.status != 0)
        line += QStringLiteral(" -> %1").arg(entry.status);
    if (!entry.sid.isEmpty())
        line += QStringLiteral(" SID %1").arg(entry.sid);
    if (!entry.note.isEmpty())
        line += QStringLiteral(" (%1)").arg(entry.note);
    qCInfo(lcDevServer).noquote() << line;

    if (!m_file)
        return;
    QJsonObject json{{"time", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
                     {"server", serverName(entry.server)},
                     {"method", entry.method},
                     {"page", entry.page},
                     {"hasValue", entry.hasValue},
                     {"record", entry.record}};
    if (entry.status != 0)
        json.insert("status", entry.status);
    if (!entry.sid.isEmpty())
        json.insert("sid", entry.sid);
    if (!entry.note.isEmpty())
        json.insert("note", entry.note);
    m_file->write(QJsonDocument(json).toJson(QJsonDocument::Compact) + '\n');
    m_file->flush();
}

} // namespace devserver

/*
 * Records a request in up to three places: a capped list in memory, the log category and a file of
 * JSON lines. add() expects an entry that is already masked, since it writes the record to the
 * file as it stands. m_keptBytes is the sum of the size estimates in m_kept, so whatever changes
 * one has to change the other. The file gets lines only after openFile() has succeeded.
 */
#include "RequestLog.h"

#include <QDateTime>
#include <QJsonDocument>

Q_LOGGING_CATEGORY(lcDevServer, "qx.devserver", QtInfoMsg)

namespace devserver {

bool RequestLog::openFile(const QString &path, QString *error)
{
    // Replaces m_file only once it is open, so a failed call leaves an earlier log file in use.
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append)) {
        *error = QStringLiteral("cannot write the request log %1: %2").arg(path, file->errorString());
        return false;
    }
    m_file = std::move(file);
    return true;
}

namespace {

// Roughly what a kept record holds in memory.
qint64 sizeOf(const QJsonValue &value)
{
    // An estimate, not a measurement: {"a":"bc"} counts 16 for the object, 2 for the key and 16 +
    // 4 for the text, 38 in all.
    qint64 bytes = 16;
    if (value.isString()) {
        bytes += 2 * value.toString().size();
    } else if (value.isArray()) {
        for (const QJsonValue &v : value.toArray())
            bytes += sizeOf(v);
    } else if (value.isObject()) {
        const QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            bytes += 2 * it.key().size() + sizeOf(it.value());
    }
    return bytes;
}

} // namespace

void RequestLog::setKept(int most, qint64 bytes)
{
    // Negative limits become 0, and lowering a limit drops the oldest entries at once.
    m_most = std::max(0, most);
    m_mostBytes = std::max<qint64>(0, bytes);
    while (!m_kept.empty() && (int(m_kept.size()) > m_most || m_keptBytes > m_mostBytes)) {
        m_keptBytes -= m_kept.front().bytes;
        m_kept.pop_front();
    }
}

QList<LoggedRequest> RequestLog::entries() const
{
    QList<LoggedRequest> list;
    list.reserve(qsizetype(m_kept.size()));
    for (const Kept &k : m_kept)
        list.append(k.entry);
    return list;
}

void RequestLog::clear()
{
    m_kept.clear();
    m_keptBytes = 0;
}

void RequestLog::add(const LoggedRequest &entry)
{
    if (m_most > 0) {
        const qint64 bytes = 256 + sizeOf(entry.record) + 2 * (entry.page.size() + entry.note.size());
        // An entry larger than the whole limit is skipped, as pushing it would drop the others and
        // then itself. The test also lets the loop below do without a check for an empty list: the
        // newest entry alone fits both limits.
        if (bytes <= m_mostBytes) {
            m_kept.push_back(Kept{entry, bytes});
            m_keptBytes += bytes;
            while (int(m_kept.size()) > m_most || m_keptBytes > m_mostBytes) {
                m_keptBytes -= m_kept.front().bytes;
                m_kept.pop_front();
            }
        }
    }

    QString line = serverName(entry.server) + QLatin1Char(' ') + entry.method + QLatin1Char(' ') + entry.page;
    if (!entry.selector.isEmpty())
        line += QStringLiteral(" [%1]").arg(entry.selector);
    // A status of 0 means that the entry has none, so it is left out here and in the JSON line.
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
    // Flushed after each line, so that a reader of the file sees a request as soon as it is
    // logged.
    m_file->write(QJsonDocument(json).toJson(QJsonDocument::Compact) + '\n');
    m_file->flush();
}

} // namespace devserver

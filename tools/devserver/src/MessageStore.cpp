/*
 * Keeps chat messages in one list, oldest first, and rewrites messages.json after each change. New
 * messages go through add(), which moves long texts into files of their own; keepWaiting() and
 * relayed() first ask pendingMatch() for a stored copy and mark that instead of adding another.
 * Readers that want the newest first walk the list backwards, so its order matters. load() must
 * run before the rest, since it sets the folder, the data file and the next id.
 */
#include "MessageStore.h"

#include "DataFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

namespace devserver {

namespace {

// Stays in the record when the text moves to a file, so a message can be recognised without
// reading that file.
QString digestOf(const QString &content)
{
    return QString::fromLatin1(QCryptographicHash::hash(content.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// Local time without leading zeros, such as 2024/5/6 7:8:9.
QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy/M/d H:m:s"));
}

// Writes either the text or the file path, never both; an empty path is what marks a text kept
// inline.
QJsonObject toJson(const ChatMessage &m)
{
    QJsonObject o{{"id", m.id},         {"from", m.from},         {"to", m.to},
                  {"digest", m.digest}, {"dateTime", m.dateTime}, {"waiting", m.waiting},
                  {"live", m.live}};
    if (m.file.isEmpty())
        o.insert("content", m.content);
    else
        o.insert("file", m.file);
    return o;
}

ChatMessage fromJson(const QJsonObject &o)
{
    ChatMessage m;
    m.id = o.value("id").toInt();
    m.from = o.value("from").toString();
    m.to = o.value("to").toString();
    m.content = o.value("content").toString();
    m.file = o.value("file").toString();
    m.digest = o.value("digest").toString();
    m.dateTime = o.value("dateTime").toString();
    m.waiting = o.value("waiting").toBool();
    m.live = o.value("live").toBool();
    return m;
}

// The result of the write needs no check here: QSaveFile remembers a failure, and commit() then
// returns false and leaves an earlier file as it was. The permissions are set before the text goes
// in.
bool saveFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(bytes);
    return file.commit();
}

} // namespace

bool MessageStore::isFilePath(const QString &path)
{
    // Letters, digits, "_", "-" and "/" only: no way up or out of the folder.
    static const QRegularExpression safe(QStringLiteral("^File/[A-Za-z0-9_/-]+\\.txt$"));
    return safe.match(path).hasMatch() && !path.contains(QLatin1String("//"));
}

bool MessageStore::load(const QString &dataFolder, const QJsonObject &demoChat, QString *error)
{
    m_folder = dataFolder;
    m_dataFile.clear();
    m_messages.clear();
    m_nextId = 1;
    m_teachers = demoChat.value("teachers").toArray();
    QJsonValue kept;
    if (!readDataFile(dataFolder, "messages.json", "messages", QJsonValue::Array, &m_dataFile, &kept, error))
        return false;
    if (kept.isUndefined()) {
        // The demo's texts as the app writes them: the Base64 of their UTF-8 bytes.
        for (const QString &key : {QStringLiteral("history"), QStringLiteral("waiting")}) {
            // History goes in before the waiting messages, so the waiting ones count as more
            // recent in the backward walks.
            for (const QJsonValue &v : demoChat.value(key).toArray()) {
                const QJsonObject d = v.toObject();
                add(d.value("from").toString(), d.value("to").toString(),
                    QString::fromLatin1(d.value("text").toString().toUtf8().toBase64()),
                    key == QLatin1String("waiting"), d.value("dateTime").toString());
            }
        }
        return true;
    }
    for (const QJsonValue &v : kept.toArray()) {
        ChatMessage m = fromJson(v.toObject());
        // One above the highest id kept: ids 3 and 7 give 8. A reused id could overwrite the file
        // of an older message.
        m_nextId = qMax(m_nextId, m.id + 1);
        m_messages.append(m);
    }
    return true;
}

std::optional<ChatMessage> MessageStore::keep(const QString &from, const QString &to, const QString &content)
{
    return add(from, to, content, false);
}

std::optional<ChatMessage> MessageStore::keepWaiting(const QString &from, const QString &to,
                                                     const QString &content)
{
    if (ChatMessage *same = pendingMatch(from, to, content)) {
        same->waiting = true;
        const ChatMessage kept = *same;
        if (!write())
            return std::nullopt;
        return kept;
    }
    return add(from, to, content, true);
}

void MessageStore::relayed(const QString &from, const QString &to, const QString &msg, bool delivered)
{
    // Either mark takes the message out of later matching, so a second identical text finds the
    // next unmarked copy. A delivered message with no stored copy is not recorded.
    if (ChatMessage *same = pendingMatch(from, to, msg)) {
        (delivered ? same->live : same->waiting) = true;
        write();
    } else if (!delivered) {
        // Sent live without being stored first: it still reaches its receiver later.
        add(from, to, msg, true);
    }
}

// The two parts are joined without a separator, so the base has to end with its own slash.
QString MessageStore::msgOf(const ChatMessage &m) const
{
    return m.file.isEmpty() ? m.content : m_farmBase + m.file;
}

QList<ChatMessage> MessageStore::waitingFor(const QString &to) const
{
    QList<ChatMessage> found;
    for (const ChatMessage &m : m_messages)
        if (m.waiting && m.to == to)
            found.append(m);
    return found;
}

QList<ChatMessage> MessageStore::conversation(const QString &a, const QString &b, int most) const
{
    QList<ChatMessage> found;
    for (auto it = m_messages.crbegin(); it != m_messages.crend() && found.size() < most; ++it)
        if ((it->from == a && it->to == b) || (it->from == b && it->to == a))
            found.append(*it);
    return found;
}

bool MessageStore::stopWaiting(const QString &from, const QString &to)
{
    bool changed = false;
    for (ChatMessage &m : m_messages) {
        if (m.waiting && m.from == from && m.to == to) {
            m.waiting = false;
            changed = true;
        }
    }
    // With nothing changed there is nothing to write, and that counts as success.
    return !changed || write();
}

QStringList MessageStore::partnersOf(const QString &cardNo, int most) const
{
    QStringList partners;
    for (auto it = m_messages.crbegin(); it != m_messages.crend() && partners.size() < most; ++it) {
        // The other side of the message, or empty when cardNo has no part in it. From oldest to
        // newest, A to B, C to A, A to B gives B, C for A: each partner stands where the latest
        // message puts it.
        const QString other = it->from == cardNo ? it->to : it->to == cardNo ? it->from : QString();
        if (!other.isEmpty() && !partners.contains(other))
            partners.append(other);
    }
    return partners;
}

QJsonObject MessageStore::teacher(const QString &cardNo) const
{
    for (const QJsonValue &v : m_teachers)
        if (v.toObject().value("CardNo").toString() == cardNo)
            return v.toObject();
    return {};
}

std::optional<QByteArray> MessageStore::file(const QString &path) const
{
    // Without a folder the path would be looked up in the working directory.
    if (!isFilePath(path) || m_folder.isEmpty())
        return std::nullopt;
    QFile f(QDir(m_folder).filePath(path));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

// The text file is written before the list that names it, so messages.json does not point to a
// file that failed to save. The id moves on only after that step.
std::optional<ChatMessage> MessageStore::add(const QString &from, const QString &to, const QString &content,
                                             bool waiting, const QString &dateTime)
{
    ChatMessage m;
    m.id = m_nextId;
    m.from = from;
    m.to = to;
    m.digest = digestOf(content);
    m.dateTime = dateTime.isEmpty() ? now() : dateTime;
    m.waiting = waiting;
    // Strictly longer: with the default limit 65536 characters stay inline and 65537 go to a file.
    if (content.size() > m_fileAbove) {
        m.file = QStringLiteral("File/%1/m%2.txt").arg(QDate::currentDate().toString("yyyyMMdd")).arg(m.id);
        const QString path = QDir(m_folder).filePath(m.file);
        if (!QDir().mkpath(QFileInfo(path).path()) || !saveFile(path, content.toUtf8()))
            return std::nullopt;
    } else {
        m.content = content;
    }
    ++m_nextId;
    m_messages.append(m);
    if (!write()) {
        m_messages.removeLast();
        return std::nullopt;
    }
    return m;
}

// The pointer leads into m_messages and holds only until the list is next changed.
ChatMessage *MessageStore::pendingMatch(const QString &from, const QString &to, const QString &msg)
{
    // A message is sent on within moments of being stored, so only the pair's latest few count.
    constexpr int kRecent = 20;
    const QString digest = digestOf(msg);
    int seen = 0;
    for (auto it = m_messages.rbegin(); it != m_messages.rend() && seen < kRecent; ++it) {
        if (it->from != from || it->to != to)
            continue;
        // Counts messages of this direction only, including those already waiting or live; other
        // pairs do not use up the limit.
        ++seen;
        // A large message may come back as its file's address, whose digest differs from that of
        // the text, so the address is compared as well.
        const bool same = it->digest == digest || (!it->file.isEmpty() && msgOf(*it) == msg);
        if (same && !it->waiting && !it->live)
            return &*it;
    }
    return nullptr;
}

// No data file means the messages live in memory only, which counts as written.
bool MessageStore::write()
{
    if (m_dataFile.isEmpty())
        return true;
    QJsonArray list;
    for (const ChatMessage &m : std::as_const(m_messages))
        list.append(toJson(m));
    QString error;
    return writeDataFile(m_dataFile, QJsonObject{{"version", 1}, {"messages", list}}, &error);
}

} // namespace devserver

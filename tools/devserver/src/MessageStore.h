#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace devserver {

struct ChatMessage
{
    int id = 0;
    QString from;
    QString to;
    QString content;      // empty when the message is kept as a file
    QString file;         // "File/<day>/m<id>.txt" for a large message
    QString digest;       // SHA-1 of the content, to know the same message again
    QString dateTime;     // as the app shows it: "2024/5/6 7:08:09"
    bool waiting = false; // for an offline receiver ("Offlien" lists it)
    bool live = false;    // the chat server carried it to the receiver
};

// The farm server's chat messages: the history of each pair, those waiting for an offline receiver,
// and large ones as text files under File/. Kept in <data>/messages.json and <data>/File/, both
// written atomically; a damaged messages.json stops the start.
//
// A message stored for the history and then, because the sender's connection was down, stored again
// as waiting is one message, not two: it is kept once and marked waiting.
class MessageStore
{
public:
    static constexpr qsizetype kDefaultFileAbove = 64 * 1024;

    // Reads the data file; at the first start the demo's messages are put in (content/chat.json:
    // `waiting` for an offline receiver, `history` of the demo's pairs). The teachers of the demo
    // are taken each time.
    bool load(const QString &dataFolder, const QJsonObject &demoChat, QString *error);
    // The farm server's base address, which the address of a stored file begins with.
    void setFarmBase(const QString &base) { m_farmBase = base; }
    QString farmBase() const { return m_farmBase; }
    // Messages longer than this are kept as files.
    void setFileAbove(qsizetype bytes) { m_fileAbove = bytes; }

    // "LS": a message of the history. Nothing when it cannot be written.
    std::optional<ChatMessage> keep(const QString &from, const QString &to, const QString &content);
    // "LX": a message waiting for its receiver.
    std::optional<ChatMessage> keepWaiting(const QString &from, const QString &to, const QString &content);
    // A live message as the chat server handled it: carried to the receiver, or not (offline),
    // in which case it waits.
    void relayed(const QString &from, const QString &to, const QString &msg, bool delivered);

    // `Msg` as the app reads it: the content, or the address of its file.
    QString msgOf(const ChatMessage &m) const;
    QList<ChatMessage> waitingFor(const QString &to) const;
    // The conversation of two pupils in both directions, newest first, at most `most` messages.
    QList<ChatMessage> conversation(const QString &a, const QString &b, int most) const;
    // The messages from `from` to `to` no longer wait. False when it cannot be written.
    bool stopWaiting(const QString &from, const QString &to);
    // The card numbers `cardNo` has chatted with, the most recent first.
    QStringList partnersOf(const QString &cardNo, int most) const;

    // The teacher accounts {CardNo, Name, avatarid}, in the demo's order.
    const QJsonArray &teachers() const { return m_teachers; }
    QJsonObject teacher(const QString &cardNo) const;
    const QList<ChatMessage> &messages() const { return m_messages; }
    // The body of a stored file by its path ("File/..."); nothing for any other path.
    std::optional<QByteArray> file(const QString &path) const;
    static bool isFilePath(const QString &path);

private:
    std::optional<ChatMessage> add(const QString &from, const QString &to, const QString &content,
                                   bool waiting, const QString &dateTime = {});
    // The newest of the latest messages from `from` to `to` that is `msg` (its content or its
    // file's address) and that neither waits nor was carried live.
    ChatMessage *pendingMatch(const QString &from, const QString &to, const QString &msg);
    bool write();

    QString m_folder;
    QString m_dataFile;
    QString m_farmBase;
    qsizetype m_fileAbove = kDefaultFileAbove;
    QList<ChatMessage> m_messages;
    QJsonArray m_teachers;
    int m_nextId = 1;
};

} // namespace devserver

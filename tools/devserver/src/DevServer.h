#pragma once

#include "AccountStore.h"
#include "Answer.h"
#include "AnswerHistory.h"
#include "Content.h"
#include "FriendStore.h"
#include "FriendshipStore.h"
#include "HttpFrontend.h"
#include "MessageStore.h"
#include "QuestionBank.h"
#include "Request.h"
#include "RequestLog.h"
#include "ResourceRoutes.h"

#include <QList>
#include <QObject>
#include <QUrl>

#include <memory>

namespace devserver {

class ApiRoutes;
class ChatServer;
class ExerciseRoutes;
class FarmRoutes;

struct Options
{
    quint16 apiPort = 18080; // 0 picks a free port
    quint16 farmPort = 18081;
    quint16 chatPort = 6002;
    QString dataFolder; // registered accounts are kept here
    QString contentFolder = Content::builtInFolder();
    QString requestLogFile; // one JSON line per request when set
    // The farm's clock in seconds since the epoch (crops grow by it); the real time when unset.
    std::function<qint64()> farmClock;
    QString lessonFolder; // the demo lessons; empty: ResourceRoutes::defaultLessonFolder()
};

// Which requests a scripted answer or a hold applies to: a server, a page (case-insensitive)
// and, when not empty, the record's `Fun` or `type`.
struct RequestMatch
{
    Server server = Server::Api;
    QString page;
    QString selector;

    bool matches(const Request &request) const;
};

// The three stand-in servers on loopback: main API, farm and chat. The program qxdevserver
// runs one; tests embed one on port 0 and script it.
class DevServer : public QObject
{
    Q_OBJECT
public:
    explicit DevServer(Options options, QObject *parent = nullptr);
    ~DevServer() override;

    bool start(QString *error = nullptr);
    void stop();

    quint16 apiPort() const;
    quint16 farmPort() const;
    quint16 chatPort() const;
    QUrl apiBase() const;  // "http://127.0.0.1:<port>/"
    QUrl farmBase() const; // likewise

    AccountStore &accounts() { return m_accounts; }
    MessageStore &messages() { return m_messages; }
    FriendStore &friends() { return m_friends; }
    const Content &content() const { return m_content; }
    const QuestionBank &bank() const { return m_bank; }
    const AnswerHistory &history() const { return m_history; }
    const ResourceRoutes &resources() const { return m_resources; }
    // Card numbers announced on the chat server.
    QStringList chatOnline() const;

    // The next matching request gets this answer instead of the route's; nothing changes.
    void scriptAnswer(const RequestMatch &match, const Answer &answer);
    // The next matching request is handled, but its answer is kept back until release().
    int holdAnswer(const RequestMatch &match);
    // Whether a request arrived for the hold and waits for release().
    bool isHolding(int holdId) const;
    bool release(int holdId);

    // The most recent requests, for a test that reads them: nothing is kept until it asks for
    // some with keepRequests(), and never more than it asked for.
    void keepRequests(int most, qint64 bytes = RequestLog::kDefaultKeptBytes) { m_log.setKept(most, bytes); }
    QList<LoggedRequest> requestLog() const { return m_log.entries(); }
    void clearRequestLog() { m_log.clear(); }

signals:
    void requestLogged(const devserver::LoggedRequest &entry);
    void answerHeld(int holdId);

private:
    struct Scripted
    {
        RequestMatch match;
        Answer answer;
    };
    struct Hold
    {
        RequestMatch match;
        int id = 0;
    };

    HttpFrontend::Outcome dispatch(const Request &request);
    void log(LoggedRequest entry, const Answer &answer);
    HttpFrontend *frontendFor(int holdId) const;

    Options m_options;
    Content m_content;
    AccountStore m_accounts;
    MessageStore m_messages;
    FriendStore m_friends;
    FriendshipStore m_friendships;
    QuestionBank m_bank;
    AnswerHistory m_history;
    RequestLog m_log;
    std::unique_ptr<ApiRoutes> m_api;
    std::unique_ptr<ExerciseRoutes> m_exercises;
    ResourceRoutes m_resources;
    std::unique_ptr<FarmRoutes> m_farm;
    std::unique_ptr<HttpFrontend> m_apiServer;
    std::unique_ptr<HttpFrontend> m_farmServer;
    std::unique_ptr<ChatServer> m_chat;
    QList<Scripted> m_scripted;
    QList<Hold> m_holds;
    QHash<int, Server> m_heldOn;
    int m_nextHold = 1;
};

} // namespace devserver

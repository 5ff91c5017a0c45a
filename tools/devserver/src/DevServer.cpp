/*
 * Runs two HTTP front ends and a chat server over one shared set of stores. start() loads the
 * stores, builds the routes on top of them and then listens; stop() takes the servers down before
 * the routes. Each HTTP request passes through dispatch(), which takes a scripted answer or asks a
 * route, attaches a hold if one matches, and logs the result. A held answer stays with its front
 * end, and m_heldOn remembers which one that is.
 */
#include "DevServer.h"

#include "ApiRoutes.h"
#include "ChatServer.h"
#include "ExerciseRoutes.h"
#include "FarmRoutes.h"
#include "RequestDecoding.h"

#include <QDir>
#include <QJsonDocument>
#include <QStandardPaths>

namespace devserver {

namespace {

QUrl baseOf(quint16 port)
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
}

// The SID may be a text or a number: both {"SID":"1"} and {"SID":1} give "1". A body that is not
// JSON, such as a picture, gives an empty string.
QString sidOf(const Answer &answer)
{
    const QJsonDocument doc = QJsonDocument::fromJson(answer.body);
    const QJsonValue sid = doc.object().value("SID");
    if (sid.isString())
        return sid.toString();
    if (sid.isDouble())
        return QString::number(sid.toDouble());
    return QString();
}

} // namespace

// The page is compared without regard to case, the selector exactly.
bool RequestMatch::matches(const Request &request) const
{
    return request.server == server && request.page.compare(page, Qt::CaseInsensitive) == 0 &&
           (selector.isEmpty() || request.selector() == selector);
}

// An empty data folder is replaced once, here, so every later start() uses the same folder.
DevServer::DevServer(Options options, QObject *parent) : QObject(parent), m_options(std::move(options))
{
    if (m_options.dataFolder.isEmpty())
        m_options.dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

DevServer::~DevServer()
{
    stop();
}

bool DevServer::start(QString *error)
{
    QString problem;
    // The caller may pass null, but the calls below need somewhere to write their reason.
    QString *err = error ? error : &problem;
    // A repeated start() first gives up the running servers, so that their ports are free to be
    // taken again.
    stop();
    // The content comes first because the demo accounts, chat and history handed to the stores are
    // taken from it. Loading ends at the first failure, before any server exists.
    if (!m_content.load(m_options.contentFolder, err) ||
        !m_accounts.load(m_content.demoAccounts(), m_options.dataFolder, err) ||
        !m_messages.load(m_options.dataFolder, m_content.demoChat(), err) ||
        !m_friends.load(m_options.dataFolder, m_content.demoChat(), err) ||
        !m_bank.load(m_options.contentFolder, err) ||
        !m_history.load(m_options.dataFolder, m_content.demoHistory(), err) ||
        !m_resources.load(m_options.contentFolder,
                          m_options.lessonFolder.isEmpty() ? ResourceRoutes::defaultLessonFolder()
                                                           : m_options.lessonFolder,
                          err))
        return false;
    if (!m_options.requestLogFile.isEmpty() && !m_log.openFile(m_options.requestLogFile, err))
        return false;

    // The routes are built on the stores held as members here, so they must not outlive this
    // object.
    m_api = std::make_unique<ApiRoutes>(m_content, m_accounts);
    m_exercises = std::make_unique<ExerciseRoutes>(m_bank, m_accounts, m_history);
    m_farm = std::make_unique<FarmRoutes>(
        ChatStoreRoutes(m_messages, m_accounts), FriendRoutes(m_friends, m_accounts),
        FarmLandRoutes(m_content, m_accounts, m_options.farmClock, &m_friends));
    // Both front ends share this function; dispatch() tells their requests apart by
    // request.server.
    auto dispatcher = [this](const Request &request) { return dispatch(request); };
    m_apiServer = std::make_unique<HttpFrontend>(Server::Api, dispatcher);
    m_farmServer = std::make_unique<HttpFrontend>(Server::Farm, dispatcher);
    connect(m_apiServer.get(), &HttpFrontend::held, this, &DevServer::answerHeld);
    connect(m_farmServer.get(), &HttpFrontend::held, this, &DevServer::answerHeld);
    m_chat = std::make_unique<ChatServer>(
        m_log, [this](const QString &cardNo) { return m_accounts.isSignedIn(cardNo); },
        [this](const QString &from, const QString &to, const QString &msg, bool delivered) {
            m_messages.relayed(from, to, msg, delivered);
        });

    // Loopback only: these servers keep no secret safe enough for a network.
    QString reason;
    // listen() returns the port it got, so 0 means failure even when the option asked for port 0.
    if (m_apiServer->listen(m_options.apiPort, &reason) == 0) {
        *err =
            QStringLiteral("main API server cannot listen on port %1: %2").arg(m_options.apiPort).arg(reason);
        stop();
        return false;
    }
    if (m_farmServer->listen(m_options.farmPort, &reason) == 0) {
        *err = QStringLiteral("farm server cannot listen on port %1: %2").arg(m_options.farmPort).arg(reason);
        stop();
        return false;
    }
    // Only now are the real ports known. With farmPort 0 the option cannot tell the address, so
    // farmBase() asks the listening server.
    m_messages.setFarmBase(farmBase().toString());
    m_resources.setPublicBase(apiBase().toString());
    if (!m_chat->listen(m_options.chatPort, err)) {
        stop();
        return false;
    }
    return true;
}

// The servers go before the routes because their dispatcher calls into them. The held answers
// vanish with their front ends, so m_heldOn is emptied; scripts and holds that no request has
// matched yet stay registered for the next start().
void DevServer::stop()
{
    m_chat.reset();
    m_apiServer.reset();
    m_farmServer.reset();
    m_api.reset();
    m_exercises.reset();
    m_farm.reset();
    m_heldOn.clear();
}

quint16 DevServer::apiPort() const
{
    // Gives 0 while the server is not listening, otherwise the port really in use, which differs
    // from the option when that was 0.
    return m_apiServer && !m_apiServer->serverPorts().isEmpty() ? m_apiServer->serverPorts().first() : 0;
}

quint16 DevServer::farmPort() const
{
    return m_farmServer && !m_farmServer->serverPorts().isEmpty() ? m_farmServer->serverPorts().first() : 0;
}

quint16 DevServer::chatPort() const
{
    return m_chat ? m_chat->port() : 0;
}

QUrl DevServer::apiBase() const
{
    return baseOf(apiPort());
}

QUrl DevServer::farmBase() const
{
    return baseOf(farmPort());
}

QStringList DevServer::chatOnline() const
{
    return m_chat ? m_chat->online() : QStringList();
}

void DevServer::scriptAnswer(const RequestMatch &match, const Answer &answer)
{
    m_scripted.append(Scripted{match, answer});
}

int DevServer::holdAnswer(const RequestMatch &match)
{
    // Ids count up from 1, which leaves 0 free to mean "no hold" in an outcome.
    const int id = m_nextHold++;
    m_holds.append(Hold{match, id});
    return id;
}

bool DevServer::isHolding(int holdId) const
{
    const HttpFrontend *frontend = frontendFor(holdId);
    return frontend && frontend->isHolding(holdId);
}

bool DevServer::release(int holdId)
{
    // Looked up before the entry is removed, since frontendFor() reads m_heldOn. A second release
    // of the same id finds no front end and returns false.
    HttpFrontend *frontend = frontendFor(holdId);
    m_heldOn.remove(holdId);
    return frontend && frontend->release(holdId);
}

HttpFrontend *DevServer::frontendFor(int holdId) const
{
    // A hold that no request has matched yet belongs to no front end.
    if (!m_heldOn.contains(holdId))
        return nullptr;
    return m_heldOn.value(holdId) == Server::Api ? m_apiServer.get() : m_farmServer.get();
}

HttpFrontend::Outcome DevServer::dispatch(const Request &request)
{
    HttpFrontend::Outcome outcome;
    bool scripted = false;
    // Scripts are tried in the order they were added and each is used up by one request: two
    // scripts for the same page answer the first and the second request to it.
    for (qsizetype i = 0; i < m_scripted.size(); ++i) {
        if (m_scripted[i].match.matches(request)) {
            outcome.answer = m_scripted.takeAt(i).answer;
            scripted = true;
            break;
        }
    }
    if (!scripted) {
        // Farm requests all go to the farm routes. Of the API requests, exercises and resources
        // are picked out first and the main API routes get the rest.
        Reply reply = request.server == Server::Farm    ? Reply(m_farm->handle(request))
                      : ExerciseRoutes::serves(request) ? Reply(m_exercises->handle(request))
                      : ResourceRoutes::serves(request) ? Reply(m_resources.handle(request))
                                                        : m_api->handle(request);
        outcome.answer = std::move(reply.now);
        outcome.later = std::move(reply.later);
    }

    // A request takes at most one hold, the oldest that matches. Holds apply to scripted answers
    // as well, so a test can combine the two.
    for (qsizetype i = 0; i < m_holds.size(); ++i) {
        if (m_holds[i].match.matches(request)) {
            outcome.holdId = m_holds.takeAt(i).id;
            m_heldOn.insert(outcome.holdId, request.server);
            break;
        }
    }

    LoggedRequest entry;
    entry.server = request.server;
    entry.method = request.method;
    entry.page = request.page;
    entry.selector = request.selector();
    entry.hasValue = request.hasValue;
    if (request.record)
        entry.record = maskedRecord(*request.record);
    if (scripted)
        entry.note = QStringLiteral("scripted");
    // A request that was both scripted and held gets the note "scripted, held".
    if (outcome.holdId != 0)
        entry.note += entry.note.isEmpty() ? QStringLiteral("held") : QStringLiteral(", held");
    if (outcome.later) {
        // Logged with its answer, when that is ready.
        outcome.later = outcome.later->then(this, [this, entry](const Answer &answer) {
            // The entry was captured by value because the request may be gone by now. The answer
            // is passed on unchanged, so logging does not alter what is sent.
            log(entry, answer);
            return answer;
        });
    } else {
        log(entry, outcome.answer);
    }
    return outcome;
}

// Takes the entry by value and completes that copy with the status and SID. It goes into the log
// before the signal, so a receiver that reads the log finds it up to date.
void DevServer::log(LoggedRequest entry, const Answer &answer)
{
    entry.status = answer.status;
    entry.sid = sidOf(answer);
    m_log.add(entry);
    emit requestLogged(entry);
}

} // namespace devserver

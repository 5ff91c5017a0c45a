#include "FarmServer.h"

#include "FarmFixture.h"
#include "Global.h"

#include "engine/net/QtTransport.h"
#include "engine/services/Services.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTimer>

FarmServer::FarmServer() = default;

FarmServer::~FarmServer()
{
    // Keep-alive connections to a stopped server would hold the teardown for seconds.
    if (m_transport)
        m_transport->clearConnectionCache();
    m_server.reset();
}

bool FarmServer::start(QString *error)
{
    // The next line hands ownership to Services. m_transport stays a plain pointer for the
    // destructor's use, valid only while Services holds this transport.
    m_transport = new engine::net::QtTransport;
    engine::services::Services::setTransport(std::unique_ptr<engine::net::Transport>(m_transport));
    devserver::Options options{0, 0, 0, m_data.path(), devserver::Content::builtInFolder(), {}};
    // Reads `now` at each call, so a test that moves it changes the farm's time without a restart.
    options.farmClock = [this] { return now; };
    m_server = std::make_unique<devserver::DevServer>(options);
    if (!m_server->start(error))
        return false;
    engine::services::Services::servers().apiBase = m_server->apiBase().toString();
    engine::services::Services::servers().farmBase = m_server->farmBase().toString();
    m_server->accounts().openSession(CARD);
    Global::cardNo = CARD;
    return true;
}

QStringList FarmServer::mathChoices(const QString &grade) const
{
    // Lettered options only, so that another letter is a wrong answer.
    static const QRegularExpression letters(QStringLiteral("^[A-Z](\\|qxanswer\\|[A-Z])*$"));
    QStringList ids;
    // A key such as "A|qxanswer|C" passes the pattern, while "12" does not.
    for (const devserver::BankQuestion &q : m_server->bank().questions())
        if (q.subject == QLatin1String("math") && q.type == QLatin1String("choose") && !q.withdrawn &&
            q.grade == grade && letters.match(q.key).hasMatch())
            ids << q.id;
    return ids;
}

void FarmServer::batch(const QStringList &ids)
{
    m_server->scriptAnswer(
        {devserver::Server::Api, QStringLiteral("GetExercises.aspx"), QStringLiteral("SelQ")},
        devserver::Answer::json(QJsonObject{{"QueId", ids.join(QLatin1Char('|'))}}));
}

void FarmServer::waitForNetwork()
{
    QEventLoop loop;
    QTimer::singleShot(2, &loop, &QEventLoop::quit);
    loop.exec();
}

bool FarmServer::until(FarmFixture &f, const std::function<bool()> &done, double maxClock)
{
    // This limit is in real time and holds even when the manual clock has stopped at maxClock.
    QDeadlineTimer deadline(30000);
    double ran = 0;
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        waitForNetwork();
        // Each turn waits about 2 ms and moves the clock 20 ms. With maxClock at 30 that makes
        // about 1500 steps, after which only the network is waited for.
        if (ran < maxClock) {
            f.advance(0.02);
            ran += 0.02;
        }
    }
    return true;
}

/*
 * Builds a complete surrounding for one lesson template: fake services, a stage with a manual
 * clock, and either a local server or files held in memory. open() loads the movie, places it in
 * the box and hands over its data; close() undoes that, and the destructor takes the rest down in
 * a fixed order. Network answers come in only while advance() or waitUntil() runs, or at once
 * through releaseHeld(). Pointer methods turn a child's path into a stage point and pass it to the
 * stage.
 */
#include "TemplateFixture.h"

#include "DevServer.h"
#include "QuestionBank.h"

#include "support/FakeSoundSystem.h"
#include "support/FakeTransport.h"
#include "support/Fakes.h"

#include "overlay/OverlayLibrary.h"
#include "templates/LessonAddress.h"
#include "templates/LessonLoads.h"
#include "templates/TemplateClasses.h"

#include "engine/device/Storage.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/movie/ClassRegistry.h"
#include "engine/movie/MovieLoader.h"
#include "engine/movie/MovieRuntime.h"
#include "engine/movie/Timeline.h"
#include "engine/net/QtTransport.h"
#include "engine/net/ServerSettings.h"
#include "engine/services/Services.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

using engine::services::Services;

namespace qxtest {

namespace {

constexpr double kBoxWidth = 960, kBoxHeight = 480;

} // namespace

TemplateFixture::TemplateFixture(Lessons lessons, QSize stageSize)
    : m_mode(lessons), m_dir(std::make_unique<QTemporaryDir>())
{
    registerTemplateClasses();
    // The fakes come before the rest of the setup because sound() below hands out the fake sound
    // system, which then runs on the stage's clock.
    installFakes(m_dir->path());
    m_stage = std::make_unique<StageFixture>(stageSize);
    m_stage->stage()->setCursorSurface(&m_cursor);
    sound().driveWith(m_stage->juggler());
    if (m_mode == Lessons::Fake)
        return;

    // From here on only DevServer mode is left: this transport replaces the one in place, and the
    // services get the addresses of a running server.
    auto transport = std::make_unique<engine::net::QtTransport>();
    transport->setLocalRoot(Services::storage().installDir());
    Services::setTransport(std::move(transport));
    devserver::Options options;
    // Port 0 lets the system pick free ports, so the base addresses can be read only after start()
    // has succeeded.
    options.apiPort = options.farmPort = options.chatPort = 0;
    options.dataFolder = m_dir->filePath(QStringLiteral("server"));
    m_server = std::make_unique<devserver::DevServer>(options);
    QString error;
    if (!m_server->start(&error))
        qFatal("the stand-in server does not start: %s", qPrintable(error));
    m_server->keepRequests(1000); // asked() reads what arrived
    engine::net::ServerSettings servers;
    servers.apiBase = m_server->apiBase().toString();
    servers.farmBase = m_server->farmBase().toString();
    Services::setServers(servers);
}

TemplateFixture::~TemplateFixture()
{
    // The template goes first, while its stage, server and services still exist. Cached
    // connections are dropped before the server stops, and the services are torn down last because
    // the steps before may still use them.
    close();
    if (auto *qt = dynamic_cast<engine::net::QtTransport *>(&Services::transport()))
        qt->clearConnectionCache();
    if (m_server)
        m_server->stop();
    m_server.reset();
    m_stage->stage()->setCursorSurface(nullptr);
    m_stage.reset();
    // No event loop may be running here, so objects queued with deleteLater() are deleted by hand
    // before the services go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    OverlayLibrary::reset(); // the question components' symbols ran on this fixture's clock
    Services::tearDown();
}

FakeSoundSystem &TemplateFixture::sound()
{
    return fakeSound();
}

namespace {

// The path of a lesson-file request, from the Base64 of its value; of a request without one
// (a question picture), its address below the main API server's base.
QString pathOf(const engine::net::HttpRequest &request)
{
    if (!request.value) {
        const QString base = Services::servers().apiBase;
        return request.address.startsWith(base) ? request.address.mid(base.size()) : request.address;
    }
    // Decoding is strict: a value that is not valid Base64 gives an empty path, and so does JSON
    // without a "path" string.
    const auto json =
        QByteArray::fromBase64Encoding(request.value->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return json ? QJsonDocument::fromJson(*json).object().value(QStringLiteral("path")).toString()
                : QString();
}

} // namespace

void TemplateFixture::serve(const QString &path, const QByteArray &bytes)
{
    // Serving a path again replaces its bytes. They are looked up when a request is answered, so a
    // file may be served after it was asked for.
    m_files.insert(path, bytes);
}

void TemplateFixture::hold(const QString &path)
{
    // Affects requests that are still unanswered; one that already has its answer is not called
    // back.
    m_held.insert(path);
}

void TemplateFixture::releaseHeld(const QString &path)
{
    // Answers at once, without waiting for the next advance(). Requests for other held paths go on
    // waiting.
    m_held.remove(path);
    answerFakeRequests();
}

QStringList TemplateFixture::asked() const
{
    QStringList out;
    // Held and failed requests are listed too, since this reads what was sent and not what was
    // answered.
    if (m_mode == Lessons::Fake) {
        for (const FakeTransport::Sent &s : fakeTransport().sent())
            out << pathOf(s.request);
        return out;
    }
    // Only lesson files and question pictures are listed; requests for other pages are passed
    // over.
    for (const devserver::LoggedRequest &r : m_server->requestLog())
        if (r.page.compare(QLatin1String("GetResource.aspx"), Qt::CaseInsensitive) == 0)
            out << r.record.value(QStringLiteral("path")).toString();
        else if (devserver::QuestionBank::isPicturePage(r.page))
            out << r.page;
    return out;
}

void TemplateFixture::answerFakeRequests()
{
    if (m_mode != Lessons::Fake)
        return;
    FakeTransport &transport = fakeTransport();
    // Requests are known by their index in sent(), and m_seen is the first index not yet taken
    // over. This way each request enters the waiting list once.
    for (; m_seen < transport.sent().size(); ++m_seen)
        m_unanswered.append(m_seen);
    // The list is emptied before the loop, so held requests can be put back while it runs. With
    // requests 0, 1 and 2 waiting and the path of 1 held, 0 and 2 are answered and m_unanswered
    // ends as {1}.
    const QList<int> waiting = std::exchange(m_unanswered, {});
    for (int i : waiting) {
        const QString path = pathOf(transport.sent().at(i).request);
        if (m_held.contains(path)) {
            m_unanswered.append(i);
            continue;
        }
        // The answer has to fit the way the request was sent: raw bytes for a streamed one, UTF-8
        // text for the others, and a 404 for a path not served.
        auto it = m_files.find(path);
        const bool streamed = transport.sent().at(i).streamed;
        transport.answer(i, it == m_files.end() ? FakeTransport::Answer::failure(404)
                            : streamed          ? FakeTransport::Answer::bytes(*it)
                                                : FakeTransport::Answer::text(QString::fromUtf8(*it)));
    }
}

std::optional<QJsonObject> TemplateFixture::lessonRow(const QString &nameOrPath) const
{
    // Fake mode has no server and so no catalogue; catalogueData() then gives nothing and
    // openLesson() null.
    if (!m_server)
        return std::nullopt;
    return m_server->resources().row(nameOrPath);
}

QString TemplateFixture::lessonData(const QString &path, const QString &title)
{
    const QJsonObject data{{QStringLiteral("title"), title},
                           {QStringLiteral("url"), LessonAddress::encode(path)}};
    return QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact));
}

engine::movie::Timeline *TemplateFixture::open(const QString &code, const QString &data)
{
    // Only one template is open at a time, so pointers into the previous one are invalid after
    // this call.
    close();
    m_loader = std::make_unique<engine::movie::MovieLoader>(engine::movie::MovieContext{
        m_stage->juggler(), Services::storage().installDir(), &Services::sound()});
    bool complete = false;
    QObject::connect(m_loader.get(), &engine::movie::MovieLoader::complete, [&complete] { complete = true; });
    if (!m_loader->loadFile(QStringLiteral("swf/temp/%1.swf").arg(code)) ||
        !waitUntil([&] { return complete; }))
        return nullptr;
    engine::movie::Timeline *root = m_loader->content();
    // as the media classroom places it: the file's stage height fills the box's, centred
    const double scale = kBoxHeight / std::max(1.0, m_loader->stageHeight());
    root->setScale(scale);
    root->setX((kBoxWidth - m_loader->stageWidth() * scale) / 2);
    root->setY(0);
    // The root is scaled, placed and on the stage before initFlash() runs, so the template's own
    // code starts in its final position. A root that is no TemplateRoot is shown without data.
    m_stage->overlay()->addChild(root);
    if (engine::movie::TemplateRoot *t = m_loader->templateRoot())
        t->initFlash(data);
    return root;
}

QJsonArray TemplateFixture::questionsOf(const QJsonObject &row) const
{
    QJsonArray topics;
    if (!m_server)
        return topics;
    // The ids are joined by '|', and the records keep their order. For "4|7|9" with 7 withdrawn or
    // unknown, the result holds 4 and 9.
    for (const QString &id : row.value(QStringLiteral("data")).toString().split(QLatin1Char('|'))) {
        const devserver::BankQuestion *q = m_server->bank().find(id);
        if (q && !q->withdrawn)
            topics.append(q->record);
    }
    return topics;
}

QString TemplateFixture::quizData(const QString &path, const QJsonArray &topics, const QString &title)
{
    const QJsonObject data{{QStringLiteral("title"), title},
                           {QStringLiteral("url"), LessonAddress::encode(path)},
                           {QStringLiteral("topicArr"), topics}};
    return QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact));
}

std::optional<QString> TemplateFixture::catalogueData(const QString &code, const QString &lesson) const
{
    // The lesson has to have a row of its own for every template code, even for YWXSZ, which then
    // uses the chapter's list instead.
    const std::optional<QJsonObject> row = lessonRow(lesson);
    if (!row)
        return std::nullopt;
    const QString path = row->value(QStringLiteral("Path")).toString();
    const QString name = row->value(QStringLiteral("Name")).toString();
    // the new characters get their chapter's whole list, its other rows left out
    if (code == QLatin1String("YWXSZ")) {
        QJsonArray list;
        // A chapter without a list gives an empty "list" array, not a missing result.
        for (const QJsonValue &v : m_server->resources().listOf(lesson).value_or(QJsonArray())) {
            const QString n = v.toObject().value(QStringLiteral("Name")).toString();
            if (n != QStringLiteral("生字库") && n != QStringLiteral("趣味练习"))
                list.append(v);
        }
        return QString::fromUtf8(
            QJsonDocument(QJsonObject{{QStringLiteral("list"), list}}).toJson(QJsonDocument::Compact));
    }
    // a lesson with questions gets them as the catalogue fetches them
    if (row->contains(QStringLiteral("data")))
        return quizData(path, questionsOf(*row), name);
    // a word list: its Path is the XML itself, handed over as the catalogue does
    if (path.startsWith(QLatin1Char('<')))
        return QString(path).replace(QStringLiteral("&quot"), QStringLiteral("\""));
    // What is left is a plain lesson: no character list, no "data" key and a Path that is not XML.
    return lessonData(path, name);
}

engine::movie::Timeline *TemplateFixture::openLesson(const QString &code, const QString &lesson)
{
    const std::optional<QString> data = catalogueData(code, lesson);
    // When the lesson is unknown, open() is not called and a template already open stays open.
    return data ? open(code, *data) : nullptr;
}

void TemplateFixture::close()
{
    if (!m_loader)
        return;
    // disMe() needs the live root, so it has to run before the unload. A second close() does
    // nothing, because unload() leaves m_loader null.
    if (engine::movie::TemplateRoot *t = m_loader->templateRoot(); t && t->hasDisMe())
        t->disMe();
    unload();
}

void TemplateFixture::unload()
{
    if (!m_loader)
        return;
    m_loader->unloadAndStop();
    m_loader.reset();
    // Runs pending deleteLater() calls now, so that leftovers of this template do not live on into
    // the next one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

engine::movie::Timeline *TemplateFixture::root() const
{
    return m_loader ? m_loader->content() : nullptr;
}

engine::display::DisplayObject *TemplateFixture::find(const QString &path) const
{
    engine::movie::Timeline *r = root();
    return r ? r->getChildByName(path) : nullptr;
}

QPointF TemplateFixture::pointOf(const QString &path) const
{
    engine::display::DisplayObject *o = find(path);
    // A misspelt path ends the whole test process here; use find() where the child may be missing.
    if (!o)
        qFatal("the template has no child '%s'", qPrintable(path));
    return m_stage->centreOf(o);
}

void TemplateFixture::tap(const QString &path)
{
    m_stage->tap(pointOf(path));
}

void TemplateFixture::press(const QString &path)
{
    m_stage->press(pointOf(path));
}

void TemplateFixture::release(const QString &path)
{
    m_stage->release(pointOf(path));
}

void TemplateFixture::hover(const QString &path)
{
    m_stage->hover(pointOf(path));
}

void TemplateFixture::drag(const QString &path, QPointF delta, int steps, std::optional<QPointF> releaseAt)
{
    // Measured once before the press, so the path stays straight even if the template moves the
    // child along with the pointer.
    const QPointF from = pointOf(path);
    m_stage->press(from);
    // At least one step, which also keeps the division below from dividing by zero.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        // Each move comes one frame of 1/60 s after the last, so the default six steps take 0.1 s.
        // With a delta of 60 they land at 10, 20 and so on up to 60. This is the stage's own clock
        // call, so no network answers are taken in during a drag.
        m_stage->advance(1.0 / 60);
        m_stage->move(from + delta * (double(i) / steps));
    }
    const QPointF end = releaseAt.value_or(from + delta);
    // The pointer moves to the release point first, with no clock step in between, so that the
    // release does not come from a place it never visited.
    if (releaseAt)
        m_stage->move(end);
    m_stage->release(end);
}

void TemplateFixture::advance(double seconds)
{
    // in steps, so that answers that arrive meanwhile are taken in between
    const double step = 0.1;
    // 0.25 s runs as 0.1, 0.1 and 0.05. The tolerance absorbs rounding: eight additions of 0.1 end
    // just below 0.8 and would otherwise cause a ninth, almost empty step.
    for (double done = 0; done < seconds - 1e-9; done += step) {
        QCoreApplication::processEvents();
        answerFakeRequests();
        m_stage->advance(std::min(step, seconds - done));
    }
    // One more round, so that requests sent during the last step are seen before this returns.
    QCoreApplication::processEvents();
    answerFakeRequests();
}

bool TemplateFixture::waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // timeout of 0. The manual clock stands still here: anything that waits for frames or timers
    // of the stage needs advance().
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        answerFakeRequests();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents() leaves deleteLater() objects alone when no event loop is running, so
        // they are deleted here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}

bool TemplateFixture::settle(int timeoutMs)
{
    return waitUntil(
        [this] {
            // The root and its loads are looked up anew on each poll, so loads started by an
            // earlier answer count as well. With no template open there is nothing to wait for.
            engine::movie::Timeline *r = root();
            if (!r)
                return true;
            for (LessonLoad *load : r->findChildren<LessonLoad *>())
                if (load->isPending())
                    return false;
            return true;
        },
        timeoutMs);
}

int TemplateFixture::playingSounds() const
{
    return int(fakeSound().playing().size());
}

QImage TemplateFixture::render() const
{
    return m_stage->render();
}

} // namespace qxtest

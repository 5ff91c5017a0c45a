/*
 * Sets up and tears down the global state that farm code runs on, and lets a test drive it. The
 * constructor resets the global hubs before it puts the fakes in, and the destructor takes things
 * down in an order that respects who points at whom. Requests are found in the fake transport's
 * list of sent entries, which records, answer and pending search by a part of the address. Bus
 * events reach m_raised through m_listener, and raised filters them by name. The farmtest helpers
 * at the end build the JSON for scripted answers.
 */
#include "FarmFixture.h"

#include "Global.h"
#include "comm/Comm.h"
#include "game/farm/FarmGlobal.h"
#include "game/farm/UI/controls/LandSprite.h"

#include "support/FakeTransport.h"
#include "support/Fakes.h"
#include "support/TestEnv.h"

#include "engine/assets/AssetBuilder.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Stage.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>

FarmFixture::FarmFixture()
{
    Global::reset();
    Comm::reset();
    FarmGlobal::reset();
    qxtest::installFakes(m_dir.path());
    m_services = std::make_unique<engine::services::Services::Scope>();
    Global::setOverlayBackend(&overlay); // the reset above took it out of the hub
    m_stage = std::make_unique<qxtest::StageFixture>(QSize(1920, 960));
    Global::stage = m_stage->stage();
}

FarmFixture::~FarmFixture()
{
    // m_listening holds just the names whose registration succeeded, so each removal here matches
    // a listener that was added.
    for (const QString &name : std::as_const(m_listening))
        Global::removeEventListener(name, &m_listener);
    Comm::reset();
    FarmGlobal::reset();
    if (Global::FARM_SWF)
        Global::FARM_SWF->dispose();
    // The builder was made with a plain pointer to m_manager, so it has to go before the manager
    // is reset below. Deleting null does nothing, which covers a test that loaded no pack.
    delete Global::FARM_SWF.data();
    m_stage.reset();
    m_manager.reset();
    Global::reset();
    m_services.reset();
}

qxtest::FakeTransport &FarmFixture::transport()
{
    return qxtest::fakeTransport();
}

// Blocks until the manager reports completion or 30 seconds pass. The result rests on hasData and
// not on `done`, so a timeout and a completion without the farm data both give false; the former
// builder is gone by then.
bool FarmFixture::loadPack()
{
    // The former builder points at the former manager, which the next line destroys, so it is
    // deleted first.
    delete Global::FARM_SWF.data();
    m_manager = std::make_unique<engine::assets::AssetManager>(1);
    bool done = false;
    QObject::connect(m_manager.get(), &engine::assets::AssetManager::completed, [&] { done = true; });
    m_manager->enqueue(m_manager->packFolder(qxtest::appDir(), QStringLiteral("farm")));
    m_manager->loadQueue();
    QDeadlineTimer deadline(30000);
    while (!done && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!m_manager->hasData(QStringLiteral("farm")))
        return false;
    Global::FARM_SWF =
        new engine::assets::AssetBuilder(m_manager->data(QStringLiteral("farm")), m_manager.get());
    return true;
}

void FarmFixture::pump()
{
    // Several turns, so that work which one event queues for a later turn gets its chance to run
    // as well.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    // Called outside a running event loop, processEvents leaves deleteLater objects alive, so
    // their deletion is sent explicitly; null stands for every receiver.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void FarmFixture::advance(double seconds)
{
    m_stage->advance(seconds);
}

void FarmFixture::listen(const QStringList &names)
{
    for (const QString &name : names) {
        // `name` is captured by value because the record is written long after the caller's list
        // may be gone.
        if (Global::addEventListener(name, &m_listener, [this, name](const ObjEvent &e) {
                m_raised.append({name, e.obj});
            }))
            m_listening << name;
    }
}

QList<FarmFixture::Raised> FarmFixture::raised(const QString &name) const
{
    QList<Raised> out;
    for (const Raised &r : m_raised)
        if (r.name == name)
            out << r;
    return out;
}

// A request without a body, or with one that is not a JSON object, still adds an empty object, so
// the size of the result equals the number of requests sent to the page.
QList<QJsonObject> FarmFixture::records(const QString &page) const
{
    QList<QJsonObject> out;
    auto &t = const_cast<FarmFixture *>(this)->transport();
    for (const auto &sent : t.sent())
        if (sent.request.address.contains(page))
            out << QJsonDocument::fromJson(sent.request.value.value_or(QString()).toUtf8()).object();
    return out;
}

bool FarmFixture::answer(const QString &page, const QString &text)
{
    auto &t = transport();
    // The index is signed, so an empty list starts at -1 and the loop is skipped. With three
    // requests to a page and the last one finished, the second is answered.
    for (qsizetype i = t.sent().size() - 1; i >= 0; --i) {
        const auto &sent = t.sent().at(i);
        if (sent.request.address.contains(page) && sent.handle && !sent.handle->isFinished()) {
            t.answer(int(i), qxtest::FakeTransport::Answer::text(text));
            return true;
        }
    }
    return false;
}

bool FarmFixture::answer(const QString &page, const QJsonObject &json)
{
    return answer(page, farmtest::text(json));
}

// Counts by the same three conditions that answer uses, so a result above 0 means that answer
// would find a request for this page.
int FarmFixture::pending(const QString &page) const
{
    int n = 0;
    for (const auto &sent : const_cast<FarmFixture *>(this)->transport().sent())
        if (sent.request.address.contains(page) && sent.handle && !sent.handle->isFinished())
            ++n;
    return n;
}

void FarmFixture::tapAt(QPointF gpuPoint)
{
    // The stage fixture taps in scene coordinates, so the layer's point is converted first.
    const QPointF scene = m_stage->stage()->layerToScene(engine::display::Stage::Layer::Gpu, gpuPoint);
    m_stage->tap(scene);
}

void FarmFixture::tapPlot(const LandSprite *land)
{
    // A point of the plot's soil (or its own crop) that nothing in front of it covers, as a
    // pupil would pick.
    static const QPointF points[] = {{0, 48}, {0, 24}, {-40, 48}, {40, 48}, {0, 72}, {-64, 50}, {64, 46}};
    for (const QPointF &p : points) {
        const QPointF at = land->localToGlobal(p);
        // The point counts when what is hit there belongs to the plot; a neighbour or a window in
        // front sends the search on to the next point.
        const engine::display::DisplayObject *hit = m_stage->gpu()->hitTest(at);
        if (hit && land->contains(hit)) {
            tapAt(at);
            return;
        }
    }
    // With all the points covered the first one is tapped anyway, so the tap goes to whatever lies
    // in front.
    tapAt(land->localToGlobal(points[0]));
}

namespace farmtest {

// Starts from an empty plot and lays `fields` over it. insert replaces an existing key, so a
// caller can override any default, landNum and UserID included.
QJsonObject plot(int landNum, const QString &owner, const QJsonObject &fields)
{
    QJsonObject r{{"state", "0"},  {"grassNum", 0},   {"insectNum", 0},       {"seedID", ""},
                  {"fruitNum", 0}, {"UserID", owner}, {"isDrought", "False"}, {"landNum", landNum},
                  {"ripeTime", 0}, {"difference", 0}, {"Remova", "1"}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        r.insert(it.key(), it.value());
    return r;
}

// Works in three layers: `more` over the crop's fields over plot's defaults. crop(4, "u", "1", 2,
// 60) gives state "1", ripeTime 2, difference 60 and fruitNum 12, while grassNum stays 0; passing
// {"state", "2"} in `more` replaces the "1".
QJsonObject crop(int landNum, const QString &owner, const QString &seed, int hours, int left,
                 const QJsonObject &more)
{
    QJsonObject fields{
        {"state", "1"}, {"seedID", seed}, {"ripeTime", hours}, {"difference", left}, {"fruitNum", 12}};
    for (auto it = more.begin(); it != more.end(); ++it)
        fields.insert(it.key(), it.value());
    return plot(landNum, owner, fields);
}

QJsonObject list(const QJsonArray &plots)
{
    return {{"LandLists", plots}};
}

QString text(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

} // namespace farmtest

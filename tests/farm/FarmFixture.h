#pragma once

#include "support/StageFixture.h"
#include "support/app/RecordingOverlay.h"

#include "engine/services/Services.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

namespace engine::assets {
class AssetManager;
}
namespace qxtest {
class FakeTransport;
}
class LandSprite;

// The farm's world for a test: a stage whose GPU layer is 1920 x 960 (the design size, so the
// scene fits at scale 1), the manual clock, fake services with a scriptable transport, a
// recording notice box and the farm pack loaded into Global::FARM_SWF.
class FarmFixture
{
public:
    FarmFixture();
    ~FarmFixture();

    qxtest::StageFixture &stage() { return *m_stage; }
    qxtest::FakeTransport &transport();
    // Loads the farm pack (again: the farm screen's destroy disposes it) into FARM_SWF.
    bool loadPack();
    // Lets queued events through (scripted answers arrive on the next turn).
    static void pump();
    void advance(double seconds);

    // What the bus carried, for the names a test listens to.
    struct Raised
    {
        QString name;
        QVariant obj;
    };
    void listen(const QStringList &names);
    QList<Raised> raised(const QString &name) const;
    void clearRaised() { m_raised.clear(); }

    // The JSON records sent to a page ("LandInfo.aspx"), oldest first.
    QList<QJsonObject> records(const QString &page) const;
    // Answers the newest request to `page` that still waits.
    bool answer(const QString &page, const QString &text);
    bool answer(const QString &page, const QJsonObject &json);
    int pending(const QString &page) const;

    // Taps at a point of the GPU stage, or in the middle of a plot's soil.
    void tapAt(QPointF gpuPoint);
    void tapPlot(const LandSprite *land);

    qxtest::RecordingOverlay overlay;

private:
    QTemporaryDir m_dir;
    // The services faked on m_dir for the fixture's life.
    std::unique_ptr<engine::services::Services::Scope> m_services;
    std::unique_ptr<qxtest::StageFixture> m_stage;
    std::unique_ptr<engine::assets::AssetManager> m_manager;
    QObject m_listener;
    QStringList m_listening;
    QList<Raised> m_raised;
};

// Plot records as the farm server sends them.
namespace farmtest {
QJsonObject plot(int landNum, const QString &owner, const QJsonObject &fields = {});
// A growing crop: seed, growing hours and minutes left.
QJsonObject crop(int landNum, const QString &owner, const QString &seed, int hours, int left,
                 const QJsonObject &more = {});
QJsonObject list(const QJsonArray &plots);
QString text(const QJsonObject &o);
} // namespace farmtest

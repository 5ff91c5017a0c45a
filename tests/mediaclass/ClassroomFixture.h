#pragma once

#include "support/StageFixture.h"
#include "support/app/RecordingOverlay.h"

#include "engine/movie/ClassRegistry.h"
#include "engine/movie/Timeline.h"

#include <QByteArray>
#include <QJsonObject>
#include <QSize>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class MediaClass;

namespace engine::movie {
class MovieLoader;
}

// The classroom's world: the stage at a screen size on a manual clock, faked services with the
// build's app folder (its overlay library), a recording overlay and a clean hub.
struct ClassroomFixture
{
    explicit ClassroomFixture(QSize screen = {1280, 720});
    ~ClassroomFixture();

    // A player on the overlay, started (its entry tween and the catalogue's showing still to run).
    MediaClass *makePlayer();
    // A loader holding a movie built for the test.
    engine::movie::MovieLoader *loaderWith(const QByteArray &bytes, const QString &appPath = {});
    // Runs the event loop (and, with `clockStep`, the manual clock) until `done`.
    bool waitFor(const std::function<bool()> &done, double clockStep = 0, int ms = 10000);
    // Runs `seconds` of the clock in small steps, with the event loop (answers, sound loads) between.
    void run(double seconds);

    // A signed-in demo pupil's record (grade 三年级, 人教版 and the others).
    static QJsonObject demoPupil();

    std::unique_ptr<qxtest::StageFixture> stage;
    QTemporaryDir dir;
    qxtest::RecordingOverlay overlay;
    std::unique_ptr<engine::movie::MovieLoader> ownLoader;
};

// Movies built in code: a root of `rootFrames` frames declared w x h, with child clips by name
// and frame count, naming `rootClass` when given.
struct MovieSpec
{
    double width = 960, height = 480, fps = 24;
    bool scriptable = true;
    QString rootClass;
    int rootFrames = 1;
    QList<QPair<QString, int>> children;
};
QByteArray movieBytes(const MovieSpec &spec);

// A template module of the test: records its calls in a shared log.
class FakeModule : public engine::movie::Timeline, public engine::movie::TemplateRoot
{
    Q_OBJECT
public:
    static QStringList &calls();
    void initFlash(const QString &data) override { calls() << QStringLiteral("initFlash:") + data; }
    bool hasDisMe() const override { return true; }
    void disMe() override { calls() << QStringLiteral("disMe"); }
};

// The same without disMe.
class FakeModuleWithoutDisMe : public engine::movie::Timeline, public engine::movie::TemplateRoot
{
    Q_OBJECT
public:
    void initFlash(const QString &data) override
    {
        FakeModule::calls() << QStringLiteral("initFlash:") + data;
    }
};
